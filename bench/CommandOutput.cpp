/*
 * Runs a command with its standard output on a pipe and collects everything it writes until it
 * closes that output or the deadline passes. It then waits out what is left of the same deadline
 * for the exit. The text is returned only after a complete read followed by exit status 0;
 * otherwise the ChildProcess stops the command when it leaves scope.
 */
#include "CommandOutput.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "ChildProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

// Reads `fd` to its end or to the deadline; whether the end was reached.
bool ReadAll(int fd, Clock::time_point deadline, std::string& text) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{fd, POLLIN, 0};
        // The wait is the time still left, so all the reads together keep to the one deadline.
        const int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return false;
        char chunk[4096];
        const ssize_t count = read(fd, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return count == 0;
        text.append(chunk, static_cast<size_t>(count));
    }
}

}  // namespace

std::optional<std::string> CommandOutput(const std::vector<std::string>& arguments,
                                         const std::vector<std::string>& environment,
                                         std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    int ends[2];
    // Close-on-exec keeps the pipe's own ends out of the child; the child's output reaches fd 1
    // through dup2, which does not carry the flag over.
    if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
    std::optional<ChildProcess> command;
    try {
        command.emplace(arguments, environment, ends[1]);
    } catch (const std::runtime_error&) {
        close(ends[0]);
        close(ends[1]);
        return std::nullopt;
    }
    // The parent's copy of the write end must be closed, or read would never see end of file.
    close(ends[1]);
    std::string output;
    const bool complete = ReadAll(ends[0], deadline, output);
    close(ends[0]);
    if (!complete) return std::nullopt;  // the command is ended as it goes
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    const std::optional<int> status =
        command->WaitForExit(std::max(left, std::chrono::milliseconds(0)));
    // A command still running leaves status empty, which also compares unequal to 0.
    if (status != 0) return std::nullopt;
    return output;
}
