#pragma once

// Inside the platform layer only: how the program fits the desktop session
// it runs in, decided before the toolkit starts.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What the session says of itself, and which of the toolkit's platform theme
// plugins are installed.
struct DesktopEnvironment {
    std::string platform;         // QT_QPA_PLATFORM: the user's choice of display platform
    std::string platformTheme;    // QT_QPA_PLATFORMTHEME: the user's choice of theme
    std::string currentDesktop;   // XDG_CURRENT_DESKTOP, such as "GNOME" or "ubuntu:GNOME"
    bool waylandDisplay = false;  // WAYLAND_DISPLAY set
    bool xDisplay = false;        // DISPLAY set: an X server, or the desktop's XWayland
    std::function<bool(std::string_view theme)> themeInstalled;

    // This process's environment and the toolkit's installed plugins.
    static DesktopEnvironment OfThisProcess();
};

// The toolkit's display platform and theme for the session, where the user
// chose none. Empty strings leave the toolkit's own choice.
struct DesktopChoice {
    std::string platform;
    std::string platformTheme;

    static DesktopChoice For(const DesktopEnvironment& environment);

    // The command-line options that give the toolkit these choices.
    std::vector<std::string> ToolkitArguments() const;
};
