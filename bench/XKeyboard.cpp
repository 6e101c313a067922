/*
 * Drives an X display by running xdotool with DISPLAY set to display_, each command limited to
 * five seconds. FocusWindowOf searches the visible windows of a process and takes the first window
 * id listed. If that window is already active it stops; otherwise it tries windowactivate, then
 * windowfocus. Press sends one key.
 */
#include "XKeyboard.h"

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "support/ChildProcess.h"
#include "support/CommandOutput.h"

namespace {

constexpr std::chrono::seconds kCommandTimeout{5};

std::string FirstLine(const std::string& text) {
    // Without a newline, find returns npos and the whole text is kept.
    return text.substr(0, text.find('\n'));
}

}  // namespace

XKeyboard::XKeyboard(std::string display) : display_(std::move(display)) {}

bool XKeyboard::FocusWindowOf(pid_t pid) const {
    const std::vector<std::string> environment =
        InheritedEnvironment({"DISPLAY="}, {"DISPLAY=" + display_});
    const std::optional<std::string> windows =
        CommandOutput({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)},
                      environment, kCommandTimeout);
    // A process with no visible window yet gives no output.
    if (!windows || windows->empty()) return false;
    const std::string window = FirstLine(*windows);
    const std::optional<std::string> active =
        CommandOutput({"xdotool", "getactivewindow"}, environment, kCommandTimeout);
    // Window ids are compared as xdotool prints them, as decimal text.
    if (active && FirstLine(*active) == window) return true;
    // Activated through the window manager; without one, focused directly.
    return CommandOutput({"xdotool", "windowactivate", "--sync", window}, environment,
                         kCommandTimeout) ||
           CommandOutput({"xdotool", "windowfocus", "--sync", window}, environment,
                         kCommandTimeout);
}

bool XKeyboard::Press(const std::string& key) const {
    return CommandOutput({"xdotool", "key", key},
                         InheritedEnvironment({"DISPLAY="}, {"DISPLAY=" + display_}),
                         kCommandTimeout)
        .has_value();
}
