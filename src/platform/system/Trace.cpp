#include "platform/Trace.h"

#include <time.h>

#include <QLoggingCategory>
#include <QString>

// Off by default, and then a call costs one test of a flag: the trace points
// stay in the program that users run.
Q_LOGGING_CATEGORY(panelvueTrace, "panelvue.trace", QtInfoMsg)

void TraceEvent(std::string_view event) {
    if (!panelvueTrace().isDebugEnabled()) return;
    // Read first, so that formatting the line is not part of the measurement.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const qint64 nanoseconds = qint64{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
    qCDebug(panelvueTrace).noquote().nospace()
        << nanoseconds << ' '
        << QString::fromUtf8(event.data(), static_cast<qsizetype>(event.size()));
}
