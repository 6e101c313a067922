// The built reader started on a comic: its trace tells a start in which the
// extractor runs, and page 1 is decoded, while the toolkit starts and the
// window is made, and which ends when page 1 has been handed to the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ReaderProcess.h"
#include "support/ComicFile.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

namespace {

using Trace = std::vector<std::pair<std::string, int64_t>>;

// "panelvue.trace: <nanoseconds> <event>" lines, in the order written.
Trace TraceLines(const std::string& output) {
    Trace events;
    std::istringstream lines(output);
    const std::string prefix = "panelvue.trace: ";
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(prefix)) continue;
        const char* start = line.data() + prefix.size();
        int64_t stamp = 0;
        auto [end, error] = std::from_chars(start, line.data() + line.size(), stamp);
        if (error == std::errc() && *end == ' ') events.emplace_back(end + 1, stamp);
    }
    return events;
}

int Count(const Trace& trace, const std::string& event) {
    return static_cast<int>(std::count_if(trace.begin(), trace.end(),
                                          [&](const auto& entry) { return entry.first == event; }));
}

int64_t First(const Trace& trace, const std::string& event) {
    for (const auto& [name, stamp] : trace)
        if (name == event) return stamp;
    ADD_FAILURE() << "no " << event << " in the trace";
    return 0;
}

TEST(StartTraceTest, ReadiesPageOneWhileTheToolkitStarts) {
    Watchdog watchdog("a traced start");
    TempFolder scratch;
    const std::string comic =
        WriteComic(scratch / "book.cbz", {{320, 480, 0x336699}, {320, 480, 0x993366}});
    ReaderProcess reader(comic);
    ASSERT_TRUE(reader.WaitForTrace("page-flushed")) << reader.Output();
    const Trace trace = TraceLines(reader.Output());

    // One run of the extractor, started before the toolkit; page 1 decoded
    // once, as soon as it was unpacked, and taken by the open.
    EXPECT_EQ(Count(trace, "extractor-started"), 1);
    EXPECT_EQ(Count(trace, "picture-decoded"), 1);
    EXPECT_EQ(Count(trace, "picture-taken"), 1);
    const std::vector<std::string> inOrder = {
        "process-started", "main-entered",    "extractor-started", "application-made",
        "frame-loaded",    "extractor-ended", "pages-collected",   "picture-taken",
        "page-shrunk",     "page-painted",    "page-flushed"};
    for (size_t i = 1; i < inOrder.size(); ++i)
        EXPECT_LE(First(trace, inOrder[i - 1]), First(trace, inOrder[i]))
            << inOrder[i - 1] << " after " << inOrder[i];
    EXPECT_LE(First(trace, "extractor-started"), First(trace, "picture-decoded"));
    EXPECT_LE(First(trace, "picture-decoded"), First(trace, "pages-collected"));
    // The process's start is read to the clock tick: it may round down by
    // up to 10 ms, never up.
    EXPECT_GT(First(trace, "process-started"), First(trace, "main-entered") - 10'000'000'000LL);
}

}  // namespace
