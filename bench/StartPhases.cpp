#include "StartPhases.h"

#include <algorithm>
#include <cstdint>

#include "TracedProcess.h"

namespace {

std::optional<double> Between(std::optional<int64_t> from, std::optional<int64_t> to) {
    if (!from || !to) return std::nullopt;
    return static_cast<double>(*to - *from) / 1e6;
}

// The first `event` after `from`, or after the start when `from` is unknown.
std::optional<int64_t> FirstAfter(const TracedProcess& reader, const char* event,
                                  std::optional<int64_t> from) {
    return reader.First(event, from.value_or(reader.StartedAt()));
}

}  // namespace

StartPhases StartPhases::FromTrace(const TracedProcess& reader) {
    const std::optional<int64_t> spawned = reader.StartedAt();
    const std::optional<int64_t> flushed = FirstAfter(reader, "page-flushed", spawned);
    const std::optional<int64_t> entered = FirstAfter(reader, "main-entered", spawned);
    const std::optional<int64_t> made = FirstAfter(reader, "application-made", entered);
    const std::optional<int64_t> frameLoading = FirstAfter(reader, "frame-loading", spawned);
    const std::optional<int64_t> frameLoaded = FirstAfter(reader, "frame-loaded", frameLoading);
    const std::optional<int64_t> extractorStarted =
        FirstAfter(reader, "extractor-started", spawned);
    const std::optional<int64_t> extractorEnded =
        FirstAfter(reader, "extractor-ended", extractorStarted);
    const std::optional<int64_t> collected = FirstAfter(reader, "pages-collected", extractorEnded);
    // Page 1 is the first picture decoded once the extractor has started:
    // as soon as it is unpacked, on a thread of its own, when the comic was
    // started ahead (the open then takes it: "picture-taken"), or by the open
    // once the pages are known (a probe of the archive itself is refused
    // before). Its decode began with the last "picture-decoding" before.
    const std::optional<int64_t> decoded =
        FirstAfter(reader, "picture-decoded", extractorStarted ? extractorStarted : spawned);
    const std::optional<int64_t> decoding =
        decoded ? reader.LastUntil("picture-decoding", *decoded) : std::nullopt;
    // The shrink starts when the open has page 1 in hand.
    std::optional<int64_t> ready = FirstAfter(reader, "picture-taken", decoded);
    if (!ready) ready = decoded;
    const std::optional<int64_t> shrunk = FirstAfter(reader, "page-shrunk", ready);
    const std::optional<int64_t> shrunkFlushed =
        shrunk ? reader.First("page-flushed", *shrunk) : std::nullopt;

    StartPhases phases;
    phases.start = Between(spawned, flushed);
    phases.traceStart = Between(reader.First("process-started"), flushed);
    phases.loading = Between(spawned, entered);
    phases.application = Between(entered, made);
    phases.frame = Between(frameLoading, frameLoaded);
    phases.extractor = Between(extractorStarted, extractorEnded);
    phases.collection = Between(extractorEnded, collected);
    phases.pageOneDecode = Between(decoding, decoded);
    phases.shrink = Between(ready, shrunk);
    phases.firstPaint = Between(shrunk, shrunkFlushed);
    if (const std::optional<double> wait = Between(frameLoaded, extractorEnded))
        phases.extractorWait = std::max(0.0, *wait);
    return phases;
}

std::vector<std::pair<std::string, std::optional<double>>> StartPhases::Steps() const {
    return {
        {"loading", loading},     {"application", application}, {"frame", frame},
        {"extractor", extractor}, {"collection", collection},   {"page1_decode", pageOneDecode},
        {"shrink", shrink},       {"first_paint", firstPaint},  {"extractor_wait", extractorWait}};
}
