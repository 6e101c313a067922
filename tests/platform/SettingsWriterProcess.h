#pragma once

#include <optional>
#include <string>

#include "support/ChildProcess.h"

// A run of the settings writer tool (tests/platform/tools/settings_writer.cpp),
// started at construction, held at its start until Go, and killed and waited
// for when the object goes if it is still running.
class SettingsWriterProcess {
  public:
    // Writes `valueName` `count` times (0: until killed).
    SettingsWriterProcess(const std::string& valueName, int count);
    ~SettingsWriterProcess();
    SettingsWriterProcess(const SettingsWriterProcess&) = delete;
    SettingsWriterProcess& operator=(const SettingsWriterProcess&) = delete;

    bool Started() const { return process_.has_value(); }
    // Lets it start writing.
    void Go();
    // Blocks until its first write is done; false when it ended without one.
    bool WaitForFirstWrite();
    void Kill();
    // Its waitpid status, once it has ended.
    int Wait();

  private:
    std::optional<ChildProcess> process_;
    int channel_ = -1;  // our end of a socket that is the tool's standard input and output
};

// A waitpid status in words, for failure messages.
std::string ProcessStatusText(int status);
