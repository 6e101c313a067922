#include "framework/qt/DesktopSession.h"

#include <QDir>
#include <QLibraryInfo>
#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// XDG_CURRENT_DESKTOP is a colon-separated list, most specific first.
bool SessionIs(const std::string& currentDesktop, std::string_view desktop) {
    size_t start = 0;
    while (start <= currentDesktop.size()) {
        size_t end = currentDesktop.find(':', start);
        if (end == std::string::npos) end = currentDesktop.size();
        std::string name = currentDesktop.substr(start, end - start);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name == desktop) return true;
        start = end + 1;
    }
    return false;
}

// A display platform on a screen the user sees: the offscreen platform the
// tests use, and any other, is left alone.
bool OnTheDesktop(const std::string& platform) {
    return platform.empty() || platform == "xcb" || platform.starts_with("wayland");
}

}  // namespace

DesktopEnvironment DesktopEnvironment::OfThisProcess() {
    DesktopEnvironment environment;
    environment.platform = Variable("QT_QPA_PLATFORM");
    environment.platformTheme = Variable("QT_QPA_PLATFORMTHEME");
    environment.currentDesktop = Variable("XDG_CURRENT_DESKTOP");
    environment.waylandDisplay = !Variable("WAYLAND_DISPLAY").empty();
    environment.xDisplay = !Variable("DISPLAY").empty();
    environment.themeInstalled = [](std::string_view theme) {
        const QDir themes(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platformthemes");
        return !themes
                    .entryList({"libq" + QString::fromUtf8(theme.data(), theme.size()) + ".so"},
                               QDir::Files)
                    .isEmpty();
    };
    return environment;
}

DesktopChoice DesktopChoice::For(const DesktopEnvironment& environment) {
    DesktopChoice choice;
    if (!OnTheDesktop(environment.platform)) return choice;
    const bool gnome = SessionIs(environment.currentDesktop, "gnome");
    const bool kde = SessionIs(environment.currentDesktop, "kde");
    // GNOME draws no title bar for a native Wayland window of this toolkit,
    // which then draws a grey one of its own; through the session's XWayland
    // the window gets GNOME's own title bar and its place on the screen.
    if (gnome && environment.platform.empty() && environment.waylandDisplay && environment.xDisplay)
        choice.platform = "xcb";
    if (!environment.platformTheme.empty()) return choice;
    const auto installed = [&](std::string_view theme) {
        return environment.themeInstalled && environment.themeInstalled(theme);
    };
    // On GNOME, GTK's own dialogs; on KDE, where this toolkit version has no
    // theme of KDE's own, the portal's, which KDE answers with its dialog.
    if (gnome && installed("gtk3"))
        choice.platformTheme = "gtk3";
    else if ((gnome || (kde && !installed("kde"))) && installed("xdgdesktopportal"))
        choice.platformTheme = "xdgdesktopportal";
    return choice;
}

std::vector<std::string> DesktopChoice::ToolkitArguments() const {
    std::vector<std::string> arguments;
    if (!platform.empty()) arguments.insert(arguments.end(), {"-platform", platform});
    if (!platformTheme.empty())
        arguments.insert(arguments.end(), {"-platformtheme", platformTheme});
    return arguments;
}
