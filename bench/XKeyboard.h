#pragma once

#include <sys/types.h>

#include <string>

// Keys pressed on an X display as a user presses them (XTest, through
// xdotool), into the window that has the focus.
class XKeyboard {
  public:
    explicit XKeyboard(std::string display);

    // Gives the focus to the visible window of the process `pid`, through
    // the window manager when there is one; whether it has it.
    bool FocusWindowOf(pid_t pid) const;

    // Presses and releases `key` (an X key name: "Right"); whether it was sent.
    bool Press(const std::string& key) const;

  private:
    std::string display_;
};
