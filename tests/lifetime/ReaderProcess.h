#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

// The built reader started on a comic as a user starts it, but on the
// offscreen platform, in a home of its own (data and settings folders inside
// `home`) and with its trace and debug channels on, its standard error read
// here. Whatever is still running when the object goes is killed and reaped.
class ReaderProcess {
  public:
    // Throws std::runtime_error when the program cannot be started.
    ReaderProcess(const std::string& comic, const std::string& home);
    ~ReaderProcess();
    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    pid_t Pid() const { return pid_; }

    // Reads standard error until a trace line names `event`; false when the
    // program ended first or a minute passed.
    bool WaitForTrace(std::string_view event);

    // Sends the signal, then waits for the end (a minute at most) and gives
    // the wait status; -1 when the program did not end.
    int SignalAndWait(int signal);

    // Everything read from standard error so far.
    const std::string& Output() const { return output_; }

  private:
    // Reads what is waiting, waiting at most `milliseconds` for it; false at
    // the end of the stream.
    bool ReadSome(int milliseconds);

    pid_t pid_ = -1;
    int errorPipe_ = -1;  // the read end
    std::string output_;
};
