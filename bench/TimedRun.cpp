/*
 * Runs a program with the inherited environment and waits for it up to a timeout. It turns the
 * process's start and end times and its processor time into a TimedRun. A program still running at
 * the timeout has Kill called on it and is reported by an exception.
 */
#include "TimedRun.h"

#include <stdexcept>

#include "support/ChildProcess.h"

TimedRun RunTimed(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout) {
    ChildProcess process(arguments, InheritedEnvironment());
    const std::optional<int> status = process.WaitForExit(timeout);
    if (!status) {
        process.Kill();
        throw std::runtime_error(arguments[0] + " did not end within " +
                                 std::to_string(timeout.count()) + " ms");
    }
    TimedRun run;
    run.status = *status;
    run.ms = static_cast<double>(process.EndedAt() - process.StartedAt()) / 1e6;
    run.cpuMs = process.CpuMs();
    return run;
}
