#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A script run by the command interpreter (/bin/sh), or a program, with no terminal. Its
// standard output and error go into one pipe that the program drains; its
// standard input is a pipe at end-of-file, so a child that asks a question
// gets no answer and gives up instead of waiting for ever.
//
// The child never outlives the program, however the program ends: the system
// kills it when the thread that started it ends. So a child must be started
// from a thread that outlives it (the user-interface thread does); a script
// must hand its own process to the program it runs (`exec`), as the parent's
// end is not passed on to the script's children.
class HiddenProcess {
  public:
    enum class WaitResult { Ended, TimedOut, Failed };

    HiddenProcess() = default;
    // A child that was started and has not been waited for to the end is
    // killed with its whole session (it may be stuck at a question and deaf to
    // SIGTERM) and reaped, so destroying the object never blocks for long.
    ~HiddenProcess();
    HiddenProcess(const HiddenProcess&) = delete;
    HiddenProcess& operator=(const HiddenProcess&) = delete;

    // False when the child could not be started (also when the script is not
    // a readable file). One run per object.
    bool Start(const std::string& scriptPath);

    // The same for a program: `arguments` begins with the program's absolute
    // path, and no shell sees any of them. False when it could not be started
    // (also when the program is not an executable file).
    bool StartProgram(const std::vector<std::string>& arguments);

    // Waits at most `milliseconds`. Returns Ended as soon as the child has
    // ended; TimedOut when the time ran out or output is waiting to be read.
    // On the thread a termination close is registered on (TerminationSignals.h),
    // a termination signal that arrives meanwhile runs that close from here.
    WaitResult Wait(int milliseconds);

    // Reads what the child has written, up to `size` bytes, without ever
    // blocking. 0 when nothing is waiting (or the pipe is closed).
    size_t ReadAvailable(char* buffer, size_t size);

    // Ends the child now with its whole session and waits for it to go; its
    // status then tells it was killed (128 + SIGKILL).
    void Stop();

    // A descriptor that becomes readable (poll) once the child has ended,
    // reaped or not; -1 when the system offers none. It stays the object's:
    // a watcher on another thread takes a duplicate.
    int EndDescriptor() const { return pidFd_; }

    // The child's exit status once Wait returned Ended; -1 otherwise.
    int ExitStatus() const { return exitStatus_; }

    // Kills every child that is running, each with its whole session, and
    // returns once each has ended; their objects still collect their status.
    // For a program that is about to end while a child works.
    static void EndAllRunning();

  private:
    bool Launch(const std::vector<std::string>& arguments);
    // Collects the child's status when it has ended (or waits for that when
    // `block`); true once the child is gone.
    bool ReapIfEnded(bool block);

    int pid_ = -1;  // the child's process id; -1 before the start
    int pidFd_ = -1;
    int outputFd_ = -1;
    int exitStatus_ = -1;
};
