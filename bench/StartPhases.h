#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

class TracedProcess;

// Where one start of the reader went, in milliseconds, read from its trace by
// the events' names and times: each step's end is the first such event after
// its beginning, whatever the order of the lines. A step whose events are
// missing is left empty.
struct StartPhases {
    std::optional<double> start;        // just before the process was made -> page-flushed
    std::optional<double> traceStart;   // process-started -> page-flushed (10 ms ticks)
    std::optional<double> loading;      // program and libraries: -> main-entered
    std::optional<double> application;  // main-entered -> application-made
    std::optional<double> frame;        // frame-loading -> frame-loaded
    std::optional<double> extractor;    // extractor-started -> extractor-ended
    // extractor-ended -> pages-collected: listing the pages, and waiting for
    // page 1 to be decoded where that began as soon as it was unpacked
    std::optional<double> collection;
    std::optional<double> pageOneDecode;  // picture-decoding -> picture-decoded of page 1
    std::optional<double> shrink;         // picture-decoded -> page-shrunk
    std::optional<double> firstPaint;     // page-shrunk -> page-flushed
    std::optional<double> extractorWait;  // frame-loaded -> extractor-ended, when later

    // Read from the trace of a reader that has flushed page 1 (or given up).
    static StartPhases FromTrace(const TracedProcess& reader);

    // The steps of the breakdown with a short name each, in the order a start
    // meets them; the two whole starts are not among them.
    std::vector<std::pair<std::string, std::optional<double>>> Steps() const;
};
