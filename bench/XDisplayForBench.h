#pragma once

#include <optional>
#include <string>

#include "support/ChildProcess.h"
#include "support/ScratchHome.h"

// An X server for the benchmark's runs on the xcb platform: the user's
// ($DISPLAY) when it answers; else, where Xvfb and openbox are installed, a
// private Xvfb on a free display from :20 with openbox managing its windows,
// both stopped when the object goes; else none, with the reason. Everything
// on it is driven with xdotool, which is needed either way.
class XDisplayForBench {
  public:
    XDisplayForBench();
    ~XDisplayForBench();
    XDisplayForBench(const XDisplayForBench&) = delete;
    XDisplayForBench& operator=(const XDisplayForBench&) = delete;

    bool Available() const { return !display_.empty(); }

    // ":5"; empty when there is none.
    const std::string& Display() const { return display_; }

    // Which server it is, or why there is none.
    const std::string& Description() const { return description_; }

  private:
    bool StartPrivateServer();

    ScratchHome windowManagerHome_{
        ScratchHome::Folders::Made,
        ScratchHome::Scope::OtherProcessesOnly};  // what openbox reads and writes
    std::optional<ChildProcess> server_;
    std::optional<ChildProcess> windowManager_;
    std::string display_;
    std::string description_;
};
