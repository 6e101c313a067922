#include "system/Trace.h"

#include <time.h>
#include <unistd.h>

#include <QLoggingCategory>
#include <QString>
#include <cstdio>
#include <cstring>

// Off by default, and then a call costs one test of a flag: the trace points
// stay in the program that users run.
Q_LOGGING_CATEGORY(panelvueTrace, "panelvue.trace", QtInfoMsg)

namespace {

int64_t Nanoseconds(const timespec& time) {
    return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

int64_t Now(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return Nanoseconds(now);
}

thread_local const char* threadName = nullptr;

void Write(int64_t nanoseconds, std::string_view event) {
    const QString text = QString::fromUtf8(event.data(), static_cast<qsizetype>(event.size()));
    if (threadName != nullptr)
        qCDebug(panelvueTrace).noquote().nospace()
            << nanoseconds << ' ' << threadName << ':' << text;
    else
        qCDebug(panelvueTrace).noquote().nospace() << nanoseconds << ' ' << text;
}

// The start time in /proc/self/stat (field 22), in clock ticks since boot;
// the name in field 2 is in parentheses and may hold spaces, so fields are
// counted from the last ')'.
bool ReadStartTicks(unsigned long long& ticks) {
    FILE* stat = std::fopen("/proc/self/stat", "re");
    if (stat == nullptr) return false;
    char line[1024];
    const size_t count = std::fread(line, 1, sizeof line - 1, stat);
    std::fclose(stat);
    line[count] = '\0';
    const char* rest = std::strrchr(line, ')');
    if (rest == nullptr) return false;
    // After ')' come field 3 (state) to field 22 (starttime).
    return std::sscanf(rest + 1,
                       " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d "
                       "%*d %*d %llu",
                       &ticks) == 1;
}

}  // namespace

bool TraceEnabled() {
    return panelvueTrace().isDebugEnabled();
}

void TraceEvent(std::string_view event) {
    if (!TraceEnabled()) return;
    // Read first, so that formatting the line is not part of the measurement.
    Write(Now(CLOCK_MONOTONIC), event);
}

void TraceThisThreadAs(const char* name) {
    threadName = name;
}

void TraceProcessStart() {
    if (!TraceEnabled()) return;
    unsigned long long ticks = 0;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (!ReadStartTicks(ticks) || ticksPerSecond <= 0) return;
    // The start is counted on the boot clock, which also runs through
    // suspend; the two clocks' difference now carries it over.
    const int64_t sinceBoot = static_cast<int64_t>(ticks) * (1'000'000'000 / ticksPerSecond);
    Write(Now(CLOCK_MONOTONIC) - (Now(CLOCK_BOOTTIME) - sinceBoot), "process-started");
}
