#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

// A program started (see ChildProcess) with its standard error on a pipe
// that this process reads as it comes: a trace, a log, what a run said. Its
// other streams are on /dev/null. The program is killed and reaped, and the
// pipe closed, when the object goes.
class ChildWithErrorPipe {
  public:
    // Throws std::runtime_error when the program cannot be started.
    ChildWithErrorPipe(const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment);
    ~ChildWithErrorPipe();
    ChildWithErrorPipe(const ChildWithErrorPipe&) = delete;
    ChildWithErrorPipe& operator=(const ChildWithErrorPipe&) = delete;

    ChildProcess& Process() { return process_; }
    const ChildProcess& Process() const { return process_; }

    enum class Reading { Some, NothingYet, Ended };
    // Appends to `text` what its standard error brings, waiting for that
    // until `deadline`: some, nothing by then, or the stream's end (every
    // writer has closed it).
    Reading ReadError(std::chrono::steady_clock::time_point deadline, std::string& text);
    // Appends what is waiting in the pipe now: a descendant that holds the
    // pipe open cannot hold this up.
    void TakeWaitingError(std::string& text);

  private:
    // Made before the process, which is given its write end.
    struct Pipe {
        Pipe();
        ~Pipe();
        int readEnd = -1;
        int writeEnd = -1;
    } pipe_;
    ChildProcess process_;
};
