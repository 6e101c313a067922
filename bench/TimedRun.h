#pragma once

#include <chrono>
#include <string>
#include <vector>

// One run of a program to its end, its standard streams on /dev/null.
struct TimedRun {
    int status = -1;  // its exit status, 128 + the signal when a signal ended it
    double ms = 0;    // from just before its process was made until it ended
    // The processor time it took, user and system, with that of the children
    // it waited for: what a busy machine's waits for a processor leave out.
    double cpuMs = 0;
};

// Runs `arguments` (the program looked up on PATH unless it holds a '/') and
// times it. The end is taken when the kernel reports it, not at a poll after
// it (see ChildProcess): runs of a few milliseconds are timed to the
// microsecond. Throws
// std::runtime_error when the program cannot be started or outlasts
// `timeout`, which kills it.
TimedRun RunTimed(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout);
