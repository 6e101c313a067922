#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The one way the tests, their helper programs and the benchmarks start a
// program. It is made by posix_spawn, which runs nothing of this program
// between the fork and the new program: a fork of a program whose other
// threads may hold a lock (the allocator's, the toolkit's) could wait for
// ever for that lock. It starts with SIGTERM, SIGINT and SIGHUP at their
// default action and no signal blocked, as a desktop session starts a
// program, whatever this one was started with. It stays in this process's
// group: an interrupt at the terminal ends it too. Whatever still runs when
// the object goes is asked to end (SIGTERM), killed after a grace time, and
// reaped, so that no run leaves a process behind.
class ChildProcess {
  public:
    // What a standard stream of the child is: /dev/null, this process's own,
    // or a descriptor of this process (any other number).
    static constexpr int kNullStream = -1;
    static constexpr int kSameStream = -2;
    struct Streams {
        int input = kNullStream;
        int output = kNullStream;
        int error = kNullStream;
    };

    // `arguments[0]` is looked up on PATH unless it holds a '/';
    // `environment` is the whole environment, NAME=value; `folder` the
    // working folder, this process's when empty. Throws std::runtime_error
    // when the program cannot be started.
    ChildProcess(const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment, Streams streams,
                 const std::string& folder = {});
    // Its standard streams all on /dev/null.
    ChildProcess(const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }

    // Nanoseconds on the monotonic clock, taken just before the process was
    // made, and when its end was seen (0 while it runs). A process
    // descriptor tells of the end the moment it comes, so that runs of a few
    // milliseconds are timed to the microsecond.
    int64_t StartedAt() const { return startedAt_; }
    int64_t EndedAt() const { return endedAt_; }

    // Its exit status (128 + the signal when a signal ended it) once it has
    // ended, waiting up to `timeout` for that; nothing while it runs.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    // Its exit status, waiting as long as it runs.
    int Wait();
    // Its status as waitpid gives it (WIFSIGNALED and the like), once ended.
    std::optional<int> WaitStatus() const { return waitStatus_; }
    // The processor time it took, user and system, with that of the children
    // it waited for, once ended: what a busy machine's waits leave out.
    double CpuMs() const { return cpuMs_; }
    // Its peak resident memory in KiB, once ended.
    long PeakKib() const { return peakKib_; }

    void Signal(int signal) const;
    // Asks it to end (SIGTERM) and kills it when it has not within `grace`.
    void Stop(std::chrono::milliseconds grace = std::chrono::seconds(2));
    // Kills it at once (SIGKILL) and reaps it.
    void Kill();

  private:
    // Reaps it if it has ended (blocking: waits for the end); whether it has.
    bool Reap(bool blocking);

    pid_t pid_ = -1;
    int endDescriptor_ = -1;  // readable once the process has ended
    int64_t startedAt_ = 0;
    int64_t endedAt_ = 0;
    std::optional<int> waitStatus_;
    double cpuMs_ = 0;
    long peakKib_ = 0;
};

// An exit status as ChildProcess gives it, from a waitpid status.
int ExitStatusOf(int waitStatus);

// This process's environment without the settings that begin with one of
// `dropped` ("NAME=" or a prefix of names), followed by `added`.
std::vector<std::string> InheritedEnvironment(const std::vector<std::string>& dropped = {},
                                              const std::vector<std::string>& added = {});
