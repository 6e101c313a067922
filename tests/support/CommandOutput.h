#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

// A command run to its end for what it printed.
struct CommandRun {
    // Its exit status (128 + the signal when a signal ended it); nothing when
    // it could not be started or still ran at the deadline (it is ended).
    std::optional<int> status;
    // What it wrote to standard output (and standard error, when joined).
    std::string output;
};

// Where the standard error of a command run for its output goes.
enum class ErrorOutput { Dropped, Joined, Shown };

// Runs `arguments` (see ChildProcess) and reads its output as it comes, so
// that a command printing much never waits on a full pipe, until it ends or
// `timeout` has passed.
CommandRun RunForOutput(const std::vector<std::string>& arguments,
                        std::chrono::milliseconds timeout,
                        ErrorOutput errors = ErrorOutput::Dropped,
                        const std::vector<std::string>& environment = InheritedEnvironment());

// What a short command wrote to standard output when it exited with status 0
// within `timeout`; nothing otherwise.
std::optional<std::string> CommandOutput(const std::vector<std::string>& arguments,
                                         const std::vector<std::string>& environment,
                                         std::chrono::milliseconds timeout);
