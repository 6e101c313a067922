#pragma once

#include <string_view>

// Time stamps of the program's milestones for measuring it from outside: the
// "panelvue.trace" logging category, off unless enabled with
// QT_LOGGING_RULES="panelvue.trace=true". Each event is one line,
//   panelvue.trace: <nanoseconds on CLOCK_MONOTONIC> <event>
// on the clock that std::chrono::steady_clock reads on Linux, so that a
// process that started this one can set it against its own times.
void TraceEvent(std::string_view event);
