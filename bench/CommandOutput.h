#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Runs a short command to its end: what it wrote to standard output when it
// exited with status 0 within `timeout`; nothing when it could not be
// started, failed or was still running then (it is ended).
std::optional<std::string> CommandOutput(const std::vector<std::string>& arguments,
                                         const std::vector<std::string>& environment,
                                         std::chrono::milliseconds timeout);
