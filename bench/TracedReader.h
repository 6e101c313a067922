#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ScratchHome;

// The built reader started as a user starts it on a comic, but on the
// offscreen platform, in a home of its own and with its trace on, its
// standard error on a pipe: its milestones are read as they happen. Time
// stamps are nanoseconds on the monotonic clock (steady_clock's on Linux).
// The process is ended and reaped when the object goes.
class TracedReader {
  public:
    // Throws std::runtime_error when the program cannot be started.
    TracedReader(const std::string& program, const std::string& comic, const ScratchHome& home);
    ~TracedReader();
    TracedReader(const TracedReader&) = delete;
    TracedReader& operator=(const TracedReader&) = delete;

    // Taken just before the process was started.
    int64_t StartedAt() const { return startedAt_; }

    // Reads the trace until `event` has been seen and gives its time stamp;
    // nothing when the program ended or `timeout` passed first.
    std::optional<int64_t> WaitFor(std::string_view event, std::chrono::milliseconds timeout);

    // The time stamp of an event read already.
    std::optional<int64_t> Seen(std::string_view event) const;

    // The last line of standard error that was not a trace line: what the
    // program said when it did not get as far as expected.
    const std::string& LastOtherLine() const { return lastOtherLine_; }

  private:
    void TakeLines();
    void TakeLine(std::string_view line);
    void End();

    pid_t pid_ = -1;
    int errorPipe_ = -1;  // the read end
    int64_t startedAt_ = 0;
    std::string pending_;  // read but not yet a whole line
    std::vector<std::pair<std::string, int64_t>> events_;
    std::string lastOtherLine_;
};
