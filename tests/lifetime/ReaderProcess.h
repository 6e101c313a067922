#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "support/ChildWithErrorPipe.h"
#include "support/ScratchHome.h"

// The built reader started on a comic as a user starts it, but on the
// offscreen platform, in a scratch home (the one given, or one of its own)
// and with its trace and debug channels on, its standard error read here.
// Whatever is still running when the object goes is killed and reaped.
class ReaderProcess {
  public:
    // Throws std::runtime_error when the program cannot be started.
    ReaderProcess(const std::string& comic, const ScratchHome& home);
    explicit ReaderProcess(const std::string& comic);
    ~ReaderProcess() = default;
    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    pid_t Pid() const { return reader_->Process().Pid(); }
    const ScratchHome& Home() const { return home_; }

    // Reads standard error until a trace line names `event`; false when the
    // program ended first or a minute passed.
    bool WaitForTrace(std::string_view event);

    // Sends the signal, then waits for the end (a minute at most) and gives
    // the wait status; -1 when the program did not end.
    int SignalAndWait(int signal);

    // Everything read from standard error so far.
    const std::string& Output() const { return output_; }

  private:
    void Start(const std::string& comic);

    std::unique_ptr<ScratchHome> ownHome_;
    const ScratchHome& home_;
    std::optional<ChildWithErrorPipe> reader_;
    std::string output_;
};
