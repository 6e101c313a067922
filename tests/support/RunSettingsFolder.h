#pragma once

#include <string>

// A settings folder for one run of a test program, made fresh under the
// given $XDG_CONFIG_HOME (or the temporary folder) and named by
// $XDG_CONFIG_HOME while the object lives, then removed: a window closed by
// one test would otherwise come back in another test's placement, and test
// programs running at once would share a file.
class RunSettingsFolder {
  public:
    RunSettingsFolder();
    ~RunSettingsFolder();
    RunSettingsFolder(const RunSettingsFolder&) = delete;
    RunSettingsFolder& operator=(const RunSettingsFolder&) = delete;

  private:
    std::string path_;
};
