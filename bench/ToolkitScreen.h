#pragma once

#include <string>
#include <vector>

// Where a started program shows its windows: the toolkit's platform plugin
// ("offscreen", or "xcb" on an X server) and, for an X server, its display.
struct ToolkitScreen {
    std::string platform;
    std::string display;  // ":5"; empty off screen

    // The settings that put a program on this screen: the platform, the
    // display and, since the program runs with a home of its own, where the
    // user's X authority is.
    std::vector<std::string> Environment() const;

    // The beginnings of the inherited settings that Environment() replaces.
    static std::vector<std::string> Replaced();
};
