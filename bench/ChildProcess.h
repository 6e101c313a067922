#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A program the benchmark starts: its standard input on /dev/null, its
// standard output and error on the descriptors given (or /dev/null). It is
// asked to end, killed if it does not, and reaped when the object goes, so
// that no run leaves a process behind. It stays in the benchmark's process
// group: an interrupt at the terminal ends it along with the benchmark.
class ChildProcess {
  public:
    // `arguments[0]` is looked up on PATH unless it holds a '/';
    // `environment` is the whole environment, NAME=value. Throws
    // std::runtime_error when the program cannot be started.
    ChildProcess(const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment, int outputFd = -1, int errorFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }

    // Nanoseconds on the monotonic clock, taken just before the process was made.
    int64_t StartedAt() const { return startedAt_; }

    // Its exit status (128 + the signal when a signal ended it) once it has
    // ended, waiting up to `timeout` for that; nothing while it runs.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

    // Asks it to end (SIGTERM) and kills it when it has not within `grace`.
    void Stop(std::chrono::milliseconds grace = std::chrono::seconds(2));

  private:
    pid_t pid_ = -1;
    int64_t startedAt_ = 0;
    std::optional<int> exitStatus_;
};

// This process's environment without the settings that begin with one of
// `dropped` ("NAME=" or a prefix of names), followed by `added`.
std::vector<std::string> InheritedEnvironment(const std::vector<std::string>& dropped,
                                              const std::vector<std::string>& added);
