/*
 * Runs a command with its standard output, and its standard error when joined, on a pipe. The pipe
 * is read to its end before the exit is waited for, all against one deadline taken at the start. A
 * failure to make the pipe or start the command, or a deadline that passes while reading, returns
 * a run with no status; when that happens after the start, the ChildProcess destructor ends the
 * command.
 */
#include "support/CommandOutput.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

// Reads `fd` to its end or to the deadline; whether the end was reached.
bool ReadAll(int fd, Clock::time_point deadline, std::string& text) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return false;
        char chunk[4096];
        const ssize_t count = read(fd, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        // 0 is the end of the stream; a read error also stops the loop, but counts as incomplete.
        if (count <= 0) return count == 0;
        text.append(chunk, static_cast<size_t>(count));
    }
}

}  // namespace

CommandRun RunForOutput(const std::vector<std::string>& arguments,
                        std::chrono::milliseconds timeout, ErrorOutput errors,
                        const std::vector<std::string>& environment) {
    const Clock::time_point deadline = Clock::now() + timeout;
    CommandRun run;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return run;
    ChildProcess::Streams streams{.output = ends[1]};
    if (errors == ErrorOutput::Joined) streams.error = ends[1];
    if (errors == ErrorOutput::Shown) streams.error = ChildProcess::kSameStream;
    std::optional<ChildProcess> command;
    try {
        command.emplace(arguments, environment, streams);
    } catch (const std::runtime_error&) {
        close(ends[0]);
        close(ends[1]);
        return run;
    }
    // The parent's write end is closed so that the read sees the end once the command and its
    // descendants close theirs.
    close(ends[1]);
    const bool complete = ReadAll(ends[0], deadline, run.output);
    close(ends[0]);
    if (!complete) return run;  // the command is ended as it goes
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    run.status = command->WaitForExit(std::max(left, std::chrono::milliseconds(0)));
    return run;
}

std::optional<std::string> CommandOutput(const std::vector<std::string>& arguments,
                                         const std::vector<std::string>& environment,
                                         std::chrono::milliseconds timeout) {
    CommandRun run = RunForOutput(arguments, timeout, ErrorOutput::Dropped, environment);
    // A missing status (not started, or timed out) compares unequal to 0, so it also gives
    // nothing.
    if (run.status != 0) return std::nullopt;
    return run.output;
}
