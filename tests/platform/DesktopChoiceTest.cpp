// The toolkit's display platform and theme for the desktop session, where
// the user chose none: GNOME's Wayland session through its XWayland (for
// GNOME's own title bar), GTK's dialogs on GNOME, the portal's on KDE, and
// nothing at all where the user chose, the tests' offscreen platform runs,
// or the desktop is another.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/qt/DesktopSession.h"

namespace {

// The user's settings (empty: unset), which displays exist, which theme plugins are installed, and
// the expected choice (empty: none).
struct ChoiceCase {
    const char* name;
    const char* platform;
    const char* platformTheme;
    const char* currentDesktop;
    bool wayland;
    bool x;
    std::set<std::string> installedThemes;
    const char* chosenPlatform;
    const char* chosenTheme;
};

class DesktopChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(DesktopChoiceTest, ChoosesOnlyWhatTheUserLeftOpen) {
    const ChoiceCase& row = GetParam();
    DesktopEnvironment environment;
    environment.platform = row.platform;
    environment.platformTheme = row.platformTheme;
    environment.currentDesktop = row.currentDesktop;
    environment.waylandDisplay = row.wayland;
    environment.xDisplay = row.x;
    // Answered from the row's set, so no real plugins are looked up.
    environment.themeInstalled = [&](std::string_view theme) {
        return row.installedThemes.count(std::string(theme)) > 0;
    };
    const DesktopChoice choice = DesktopChoice::For(environment);
    EXPECT_EQ(choice.platform, row.chosenPlatform);
    EXPECT_EQ(choice.platformTheme, row.chosenTheme);
}

const std::set<std::string> kBoth = {"gtk3", "xdgdesktopportal"};
const std::set<std::string> kPortalOnly = {"xdgdesktopportal"};

// Desktop names match among colon-separated entries and ignoring case; xcb is chosen only when
// both displays exist and the user set no platform, a user's theme still leaves xcb, GNOME falls
// back to the portal without gtk3, KDE's own theme leaves nothing chosen, and offscreen or minimal
// stops every choice.
INSTANTIATE_TEST_SUITE_P(
    Sessions, DesktopChoiceTest,
    testing::Values(
        ChoiceCase{"gnome_wayland", "", "", "GNOME", true, true, kBoth, "xcb", "gtk3"},
        ChoiceCase{"ubuntu_gnome", "", "", "ubuntu:GNOME", true, true, kBoth, "xcb", "gtk3"},
        ChoiceCase{"gnome_lower_case", "", "", "gnome", true, true, kBoth, "xcb", "gtk3"},
        ChoiceCase{"gnome_without_xwayland", "", "", "GNOME", true, false, kBoth, "", "gtk3"},
        ChoiceCase{"gnome_on_x", "", "", "GNOME", false, true, kBoth, "", "gtk3"},
        ChoiceCase{"gnome_user_chose_wayland", "wayland", "", "GNOME", true, true, kBoth, "",
                   "gtk3"},
        ChoiceCase{"gnome_user_chose_theme", "", "qt5ct", "GNOME", true, true, kBoth, "xcb", ""},
        ChoiceCase{"gnome_portal_only", "", "", "GNOME", true, true, kPortalOnly, "xcb",
                   "xdgdesktopportal"},
        ChoiceCase{"gnome_no_theme_installed", "", "", "GNOME", true, true, {}, "xcb", ""},
        ChoiceCase{"kde_portal", "", "", "KDE", true, true, kBoth, "", "xdgdesktopportal"},
        ChoiceCase{"kde_own_theme", "", "", "KDE", true, true, {"kde", "xdgdesktopportal"}, "", ""},
        ChoiceCase{"kde_nothing_installed", "", "", "KDE", true, true, {}, "", ""},
        ChoiceCase{"sway", "", "", "sway", true, true, kBoth, "", ""},
        ChoiceCase{"xfce", "", "", "XFCE", false, true, kBoth, "", ""},
        ChoiceCase{"no_desktop_named", "", "", "", false, true, kBoth, "", ""},
        ChoiceCase{"offscreen", "offscreen", "", "GNOME", true, true, kBoth, "", ""},
        ChoiceCase{"minimal", "minimal", "", "KDE", true, true, kBoth, "", ""}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST(DesktopChoiceArgumentsTest, AreTheToolkitsOwnOptions) {
    // Platform before theme; an empty entry adds no option, and an empty choice adds none at all.
    EXPECT_EQ((DesktopChoice{"xcb", "gtk3"}.ToolkitArguments()),
              (std::vector<std::string>{"-platform", "xcb", "-platformtheme", "gtk3"}));
    EXPECT_EQ((DesktopChoice{"", "xdgdesktopportal"}.ToolkitArguments()),
              (std::vector<std::string>{"-platformtheme", "xdgdesktopportal"}));
    EXPECT_TRUE(DesktopChoice{}.ToolkitArguments().empty());
}

}  // namespace
