/*
 * Runs the reader with a scratch home, a chosen screen and its trace logging turned on, and reads
 * its standard error as the output comes. Read pulls whatever is available until a deadline,
 * TakeLines cuts out the complete lines, and TakeLine keeps each trace line in events_ as a name
 * and a time. First and LastUntil then search every event seen so far, whatever order the events
 * came in. WaitFor and WaitUntilQuiet drive Read, and once the pipe reports an end, ended_ stops
 * all further reads.
 */
#include "TracedProcess.h"

#include <algorithm>
#include <charconv>
#include <thread>

#include "ToolkitScreen.h"
#include "support/ScratchHome.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kTracePrefix = "panelvue.trace: ";

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// This process's environment with the home, the screen and the logging set
// for the run; logging settings of the user's that could hide or reshape the
// trace lines are left out.
std::vector<std::string> TracedEnvironment(const ScratchHome& home, const ToolkitScreen& screen) {
    // These are prefixes: the user's home and XDG folders give way to the scratch ones, and every
    // QT_LOGGING_ setting is dropped so that only the rule added below applies.
    std::vector<std::string> dropped = {"HOME=",
                                        "XDG_DATA_HOME=",
                                        "XDG_CONFIG_HOME=",
                                        "XDG_CACHE_HOME=",
                                        "XDG_RUNTIME_DIR=",
                                        "QT_LOGGING_",
                                        "QT_MESSAGE_PATTERN=",
                                        "QT_FORCE_STDERR_LOGGING="};
    for (std::string& replaced : ToolkitScreen::Replaced()) dropped.push_back(std::move(replaced));
    std::vector<std::string> added = home.Environment();
    for (std::string& setting : screen.Environment()) added.push_back(std::move(setting));
    // This turns on the panelvue.trace category, whose lines TakeLine parses.
    added.push_back("QT_LOGGING_RULES=panelvue.trace=true");
    // Without a terminal the toolkit may send its log to the system journal instead.
    added.push_back("QT_FORCE_STDERR_LOGGING=1");
    return InheritedEnvironment(dropped, added);
}

std::vector<std::string> CommandLine(const std::string& program,
                                     const std::vector<std::string>& arguments) {
    std::vector<std::string> line = {program};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return line;
}

}  // namespace

TracedProcess::TracedProcess(const std::string& program, const std::vector<std::string>& arguments,
                             const ScratchHome& home, const ToolkitScreen& screen)
    : traced_(CommandLine(program, arguments), TracedEnvironment(home, screen)) {}

std::optional<int64_t> TracedProcess::WaitFor(std::string_view event, int64_t from,
                                              std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    std::optional<int64_t> seen;
    // Events already read are searched before waiting, so an event that came with an earlier read
    // is found at once. The loop ends when the event is found, the deadline passes or the program
    // has ended.
    while (!(seen = First(event, from)) && Read(deadline)) {
    }
    return seen;
}

void TracedProcess::WaitUntilQuiet(std::chrono::milliseconds quiet,
                                   std::chrono::milliseconds longest) {
    const Clock::time_point end = Clock::now() + longest;
    for (;;) {
        // Each round allows one quiet span, cut short at the overall limit, and any output starts
        // a new span.
        const Clock::time_point quietUntil = std::min(Clock::now() + quiet, end);
        if (!Read(quietUntil)) {
            // Nothing came; or the program has ended, and is quiet for good.
            if (ended_) std::this_thread::sleep_until(quietUntil);
            return;
        }
        if (Clock::now() >= end) return;
    }
}

std::optional<int64_t> TracedProcess::First(std::string_view event, int64_t from) const {
    std::optional<int64_t> first;
    for (const auto& [name, time] : events_)
        if (name == event && time >= from && (!first || time < *first)) first = time;
    return first;
}

std::optional<int64_t> TracedProcess::LastUntil(std::string_view event, int64_t until) const {
    std::optional<int64_t> last;
    for (const auto& [name, time] : events_)
        if (name == event && time <= until && (!last || time > *last)) last = time;
    return last;
}

bool TracedProcess::Read(Clock::time_point deadline) {
    if (ended_) return false;
    switch (traced_.ReadError(deadline, pending_)) {
        case ChildWithErrorPipe::Reading::Some:
            TakeLines();
            return true;
        case ChildWithErrorPipe::Reading::NothingYet:
            return false;
        case ChildWithErrorPipe::Reading::Ended:
            ended_ = true;  // the program closed its standard error: it ended
            return false;
    }
    // This is reached only for a value outside the three cases.
    return false;
}

void TracedProcess::TakeLines() {
    size_t start = 0;
    // Only complete lines are taken: with "a\nb" pending, "a" is taken and "b" stays for the next
    // read.
    for (size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1)
        TakeLine(std::string_view(pending_).substr(start, end - start));
    pending_.erase(0, start);
}

// "panelvue.trace: <nanoseconds> <event>"; any other line is the program's
// or the toolkit's own message.
void TracedProcess::TakeLine(std::string_view line) {
    if (StartsWith(line, kTracePrefix)) {
        const std::string_view rest = line.substr(kTracePrefix.size());
        int64_t time = 0;
        // For "panelvue.trace: 1500 page-flushed", the number 1500 is read and end points at the
        // space after it.
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), time);
        // A number with no space after it, or no number at all, makes the line count as another
        // message.
        if (error == std::errc() && end < rest.data() + rest.size() && *end == ' ') {
            // The name is everything after that one space, up to the end of the line.
            events_.emplace_back(std::string(end + 1, rest.data() + rest.size()), time);
            return;
        }
    }
    // Only the most recent such line is kept.
    lastOtherLine_ = line;
}
