#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/ChildWithErrorPipe.h"

class ScratchHome;
struct ToolkitScreen;

// A program started as a user starts it, on the screen given, in a home of
// its own and with its trace on, its standard error on a pipe: its trace
// lines ("panelvue.trace: <nanoseconds> <event>") are read as they come.
// Time stamps are nanoseconds on the monotonic clock (steady_clock's on
// Linux). Events are looked up by name and time, never by their order: a
// program may reorder its steps or add new ones. The process is ended and
// reaped when the object goes.
class TracedProcess {
  public:
    static constexpr int64_t kAny = std::numeric_limits<int64_t>::min();

    // Throws std::runtime_error when the program cannot be started.
    TracedProcess(const std::string& program, const std::vector<std::string>& arguments,
                  const ScratchHome& home, const ToolkitScreen& screen);
    TracedProcess(const TracedProcess&) = delete;
    TracedProcess& operator=(const TracedProcess&) = delete;

    pid_t Pid() const { return traced_.Process().Pid(); }

    // Taken just before the process was started.
    int64_t StartedAt() const { return traced_.Process().StartedAt(); }

    // Reads the trace until `event` has been seen at or after `from` and
    // gives the first such time; nothing when the program ended or `timeout`
    // passed first.
    std::optional<int64_t> WaitFor(std::string_view event, int64_t from,
                                   std::chrono::milliseconds timeout);

    // Reads the trace until nothing has come for `quiet`, or for `longest` at most.
    void WaitUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds longest);

    // The first time of `event` at or after `from` among the lines read.
    std::optional<int64_t> First(std::string_view event, int64_t from = kAny) const;

    // The last time of `event` at or before `until` among the lines read.
    std::optional<int64_t> LastUntil(std::string_view event, int64_t until) const;

    // The last line of standard error that was not a trace line: what the
    // program said when it did not get as far as expected.
    const std::string& LastOtherLine() const { return lastOtherLine_; }

  private:
    // Reads what comes before `deadline`; false once the program has closed
    // its standard error or the deadline has passed with nothing read.
    bool Read(std::chrono::steady_clock::time_point deadline);
    void TakeLines();
    void TakeLine(std::string_view line);

    ChildWithErrorPipe traced_;
    std::string pending_;  // read but not yet a whole line
    std::vector<std::pair<std::string, int64_t>> events_;
    std::string lastOtherLine_;
    bool ended_ = false;  // its standard error is closed
};
