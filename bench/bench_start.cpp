// The built reader as a user meets it, read from its own trace: its start on
// a 40-page and a 200-page comic, from just before its process is made until
// page 1 is flushed to the screen, off screen and on an X server; and, on the
// X server, pages turned with the keyboard. Everything is set against a floor
// measured in the same run, between the reader's starts, so that the
// machine's noise hits both:
//   start floor  a plain toolkit window's start to its first flushed paint
//                + the bare extractor on the same comic + one decode of page 1
//   overlap aim  the longer of the window and the extractor, + the decode
//                + 30 ms: what a start that unpacks while the toolkit starts
//                could come to
//   turn floor   the same key in a plain toolkit window of the reader's page
//                area, which paints a page it already holds shrunk and
//                flushes it: what a turn to a page made ready ahead could
//                come to; and, for comparison, a warm decode, shrink and
//                draw of the page turned to
// Times are medians; ratios are medians of each start's or turn's ratio.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "StartPhases.h"
#include "ToolkitScreen.h"
#include "TracedProcess.h"
#include "TurnFloor.h"
#include "XDisplayForBench.h"
#include "XKeyboard.h"
#include "support/ScratchHome.h"

namespace fs = std::filesystem;

namespace {

// The reader built beside this benchmark, unless PANELVUE_BENCH_READER names
// another build of it (an earlier one, to compare against).
std::string ReaderProgram() {
    const char* other = std::getenv("PANELVUE_BENCH_READER");
    return other != nullptr && other[0] != '\0' ? other : PANELVUE_READER;
}

constexpr std::chrono::seconds kStartTimeout{30};
constexpr std::chrono::seconds kTurnTimeout{5};
constexpr int kStartsPerConfiguration = 11;
constexpr int kTurnRuns = 3;
constexpr int kTurnsPerRun = 6;
constexpr double kOverlapSlackMs = 30;
constexpr double kTurnGoal = 1.3;
// Before the first key the reader is left idle this long, and this long
// again after each page turned: the turns are measured one at a time.
constexpr std::chrono::milliseconds kIdleBeforeTurns{300};
constexpr std::chrono::milliseconds kIdleBetweenTurns{200};
constexpr std::chrono::seconds kLongestWaitForIdle{3};

struct Comic {
    int pages;
    double startGoal;  // the start's ratio to its floor
};

using Samples = std::map<std::string, std::vector<double>>;

// Lines printed after google-benchmark's table, one or two per benchmark.
std::vector<std::string>& Summaries() {
    static std::vector<std::string> summaries;
    return summaries;
}

double Ms(int64_t nanoseconds) {
    return static_cast<double>(nanoseconds) / 1e6;
}

void Add(Samples& samples, const std::string& name, std::optional<double> value) {
    if (value) samples[name].push_back(*value);
}

// The median; 0 when there is none.
double MedianOf(const Samples& samples, const std::string& name) {
    const auto found = samples.find(name);
    return found == samples.end() ? 0.0 : Median(found->second);
}

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::runtime_error Failure(const TracedProcess& process, const std::string& what) {
    const std::string& said = process.LastOtherLine();
    return std::runtime_error(what + (said.empty() ? "" : " (it said: " + said + ")"));
}

// One start of the reader on `comic` in `home`, until page 1 is flushed;
// throws when it is not in time. The reader is ended before it returns, so
// what it keeps at its close is in `home` by then.
StartPhases StartReaderIn(const std::string& comic, const ScratchHome& home,
                          const ToolkitScreen& screen) {
    TracedProcess reader(ReaderProgram(), {comic}, home, screen);
    if (!reader.WaitFor("page-flushed", reader.StartedAt(), kStartTimeout))
        throw Failure(reader, "the reader flushed no page 1 on " + screen.platform);
    return StartPhases::FromTrace(reader);
}

// A later start: in a home of its own each time, holding what the first start
// (in `first`) registered with the desktop and the placement it kept, as
// every start but a user's very first finds them.
StartPhases StartReader(const std::string& comic, const ScratchHome& first,
                        const ToolkitScreen& screen) {
    ScratchHome home{ScratchHome::Folders::Made, ScratchHome::Scope::OtherProcessesOnly};
    home.TakeFirstStartLeftovers(first);
    return StartReaderIn(comic, home, screen);
}

// A plain toolkit window's start, until its first paint is flushed.
double MinimalWindowMs(const ScratchHome& home, const ToolkitScreen& screen) {
    TracedProcess window(PANELVUE_MINIMAL_WINDOW, {}, home, screen);
    const std::optional<int64_t> flushed =
        window.WaitFor("window-flushed", window.StartedAt(), kStartTimeout);
    if (!flushed) throw Failure(window, "the plain window flushed no paint on " + screen.platform);
    return Ms(*flushed - window.StartedAt());
}

struct BareUnpack {
    double extractMs;
    double decodeMs;
};

// The bare extractor on the comic into a scratch folder, then one plain
// decode of page 1 from there.
BareUnpack ExtractAndDecode(const std::string& comic, const fs::path& folder) {
    fs::remove_all(folder);
    double start = NowMs();
    ExtractWithSevenZip(comic, folder.string());
    const double extractMs = NowMs() - start;
    const fs::path pageOne = folder / "page001.jpg";
    if (!fs::exists(pageOne)) throw std::runtime_error("7zz did not unpack " + comic);
    start = NowMs();
    DecodeJpegFile(pageOne.string());
    const double decodeMs = NowMs() - start;
    fs::remove_all(folder);
    return {extractMs, decodeMs};
}

std::string StartSummary(const std::string& platform, const Comic& comic, const Samples& samples) {
    const auto median = [&](const char* name) { return MedianOf(samples, name); };
    char text[512];
    std::snprintf(text, sizeof text,
                  "start %s, %d pages: %.0f ms to page 1 on the screen (%.0f by the reader's own "
                  "trace); floor %.0f ms = window %.0f + 7zz %.0f + decode %.0f: ratio %.2f "
                  "(goal %.2f, %s); overlap aim %.0f ms: ratio %.2f\n    where it went (ms):",
                  platform.c_str(), comic.pages, median("start_ms"), median("trace_start_ms"),
                  median("floor_ms"), median("window_ms"), median("extract_ms"),
                  median("decode_ms"), median("ratio"), comic.startGoal,
                  median("ratio") <= comic.startGoal ? "met" : "missed", median("overlap_aim_ms"),
                  median("overlap_ratio"));
    std::string line = text;
    for (const auto& step : StartPhases().Steps()) {
        const std::string name = step.first + "_ms";
        line += " " + step.first + " ";
        line += samples.count(name) ? Format("%.1f", MedianOf(samples, name)) : "-";
    }
    return line;
}

void BM_Start(benchmark::State& state, const ToolkitScreen& screen, const Comic& comic) {
    const std::string archive = BenchComic(comic.pages);
    const fs::path floorFolder =
        fs::path(archive).parent_path() / ("start-floor-" + screen.platform);
    // The first start, in a home of its own, registers the reader with the
    // desktop and keeps its placement at its close; the measured starts find
    // both in place. It and a first plain window bring what both load into
    // memory.
    ScratchHome registered{ScratchHome::Folders::Made, ScratchHome::Scope::OtherProcessesOnly};
    ScratchHome windowHome{ScratchHome::Folders::Made, ScratchHome::Scope::OtherProcessesOnly};
    double firstStart = 0;
    try {
        firstStart = StartReaderIn(archive, registered, screen).start.value_or(0);
        MinimalWindowMs(windowHome, screen);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    Samples samples;
    int iteration = 0;
    for (auto _ : state) {
        StartPhases reader;
        double window = 0;
        BareUnpack bare{};
        try {
            // The reader and its floor take turns to go first, so that neither
            // always finds the machine as the other left it.
            if (iteration++ % 2 == 0) {
                reader = StartReader(archive, registered, screen);
                window = MinimalWindowMs(windowHome, screen);
                bare = ExtractAndDecode(archive, floorFolder);
            } else {
                window = MinimalWindowMs(windowHome, screen);
                bare = ExtractAndDecode(archive, floorFolder);
                reader = StartReader(archive, registered, screen);
            }
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
        const double start = reader.start.value_or(0);
        const double floor = window + bare.extractMs + bare.decodeMs;
        const double overlapAim =
            std::max(window, bare.extractMs) + bare.decodeMs + kOverlapSlackMs;
        state.SetIterationTime(start / 1000.0);
        Add(samples, "start_ms", start);
        Add(samples, "trace_start_ms", reader.traceStart);
        Add(samples, "window_ms", window);
        Add(samples, "extract_ms", bare.extractMs);
        Add(samples, "decode_ms", bare.decodeMs);
        Add(samples, "floor_ms", floor);
        Add(samples, "ratio", start / floor);
        Add(samples, "overlap_aim_ms", overlapAim);
        Add(samples, "overlap_ratio", start / overlapAim);
        for (const auto& [step, value] : reader.Steps()) Add(samples, step + "_ms", value);
    }
    if (state.error_occurred()) return;
    for (const auto& [name, values] : samples) state.counters[name] = Median(values);
    // A step missing from the trace is reported as 0.
    for (const auto& step : StartPhases().Steps()) state.counters.insert({step.first + "_ms", 0.0});
    state.counters["ratio_goal"] = comic.startGoal;
    state.counters["first_start_ms"] = firstStart;
    Summaries().push_back(StartSummary(screen.platform, comic, samples));
}

std::string PagePath(const fs::path& folder, int page) {
    char name[32];
    std::snprintf(name, sizeof name, "page%03d.jpg", page);
    return (folder / name).string();
}

struct TurnSamples {
    std::vector<double> first, later, firstRatios, laterRatios, drawFloors, decodeFloors;
    // The plain window's first press of each run, and the reader's first
    // turn against it: both run their key's path for the first time.
    std::vector<double> firstDraws, firstToFirstRatios;
    int missed = 0;     // turns whose key or page flush did not come in time
    int unfocused = 0;  // runs whose window could not be given the focus
};

// Presses Right: the time from the key's arrival to the flush of the paint
// that follows, from the reader's trace; nothing when either does not come.
std::optional<double> TurnToNextPage(TracedProcess& reader, const XKeyboard& keyboard) {
    const int64_t beforeKey = NowNs();
    if (!keyboard.Press("Right")) return std::nullopt;
    const std::optional<int64_t> key = reader.WaitFor("key-pressed", beforeKey, kTurnTimeout);
    if (!key) return std::nullopt;
    const std::optional<int64_t> shown = reader.WaitFor("page-flushed", *key, kTurnTimeout);
    if (!shown) return std::nullopt;
    return Ms(*shown - *key);
}

// Starts `program` with `arguments` on the screen and has it take keys: its
// window flushed, the focus given, and the program idle. Throws when its
// first paint is not flushed in time.
std::unique_ptr<TracedProcess> StartForKeys(const std::string& program,
                                            const std::vector<std::string>& arguments,
                                            const std::string& flushEvent, const ScratchHome& home,
                                            const ToolkitScreen& screen, TurnSamples& samples) {
    auto process = std::make_unique<TracedProcess>(program, arguments, home, screen);
    if (!process->WaitFor(flushEvent, process->StartedAt(), kStartTimeout))
        throw Failure(*process, program + " flushed no first paint on " + screen.platform);
    if (!XKeyboard(screen.display).FocusWindowOf(process->Pid())) ++samples.unfocused;
    process->WaitUntilQuiet(kIdleBeforeTurns, kLongestWaitForIdle);
    return process;
}

// The Right key pressed kTurnsPerRun times, the program idle between: each
// time from the key to the flush that follows, nothing where either is missed.
std::vector<std::optional<double>> PressRight(TracedProcess& process, const XKeyboard& keyboard) {
    std::vector<std::optional<double>> times;
    for (int turn = 1; turn <= kTurnsPerRun; ++turn) {
        times.push_back(TurnToNextPage(process, keyboard));
        process.WaitUntilQuiet(kIdleBetweenTurns, kLongestWaitForIdle);
    }
    return times;
}

// Six pages turned with the Right key in a reader started on `archive`, and
// six presses in the plain window showing the page turned to first, one
// before the other by `run`. Throws when either's first paint is not
// flushed in time.
double TurnPages(int run, const std::string& archive, const fs::path& pages,
                 const ScratchHome& registered, const ToolkitScreen& screen, TurnSamples& samples) {
    const XKeyboard keyboard(screen.display);
    ScratchHome home{ScratchHome::Folders::Made, ScratchHome::Scope::OtherProcessesOnly};
    home.TakeFirstStartLeftovers(registered);
    std::vector<std::optional<double>> turns, draws;
    const auto turnInTheReader = [&] {
        auto reader =
            StartForKeys(ReaderProgram(), {archive}, "page-flushed", home, screen, samples);
        turns = PressRight(*reader, keyboard);
    };
    const auto drawInThePlainWindow = [&] {
        auto window = StartForKeys(PANELVUE_MINIMAL_WINDOW, {"--turns", PagePath(pages, 2)},
                                   "window-flushed", home, screen, samples);
        draws = PressRight(*window, keyboard);
    };
    if (run % 2 == 0) {
        turnInTheReader();
        drawInThePlainWindow();
    } else {
        drawInThePlainWindow();
        turnInTheReader();
    }
    std::vector<double> drawn;
    for (const std::optional<double>& draw : draws)
        if (draw) drawn.push_back(*draw);
    if (drawn.empty()) return 0;
    const double drawFloor = Median(drawn);
    samples.drawFloors.push_back(drawFloor);
    double turnsMs = 0;
    for (int turn = 1; turn <= kTurnsPerRun; ++turn) {
        // Measured while nothing else runs, after both.
        samples.decodeFloors.push_back(TurnFloorMs(PagePath(pages, 1 + turn)));
        const std::optional<double>& turnMs = turns[turn - 1];
        if (!turnMs) {
            ++samples.missed;
            continue;
        }
        turnsMs += *turnMs;
        if (turn == 1 && draws.front()) {
            samples.firstDraws.push_back(*draws.front());
            samples.firstToFirstRatios.push_back(*turnMs / *draws.front());
        }
        (turn == 1 ? samples.first : samples.later).push_back(*turnMs);
        (turn == 1 ? samples.firstRatios : samples.laterRatios).push_back(*turnMs / drawFloor);
    }
    return turnsMs;
}

std::string TurnSummary(const std::string& platform, const TurnSamples& samples) {
    const auto verdict = [](const std::vector<double>& ratios) {
        return ratios.empty() ? "none seen" : Median(ratios) <= kTurnGoal ? "met" : "missed";
    };
    char text[512];
    std::snprintf(text, sizeof text,
                  "page turns %s, 200 pages: first %.1f ms (ratio %.2f, %s), later %.1f ms "
                  "(ratio %.2f, %s); floor %.1f ms (a page already shrunk, drawn and flushed on "
                  "a key), goal %.2f; a warm decode + shrink + draw takes %.1f ms",
                  platform.c_str(), Median(samples.first), Median(samples.firstRatios),
                  verdict(samples.firstRatios), Median(samples.later), Median(samples.laterRatios),
                  verdict(samples.laterRatios), Median(samples.drawFloors), kTurnGoal,
                  Median(samples.decodeFloors));
    std::string line = text;
    if (!samples.firstDraws.empty()) {
        std::snprintf(text, sizeof text,
                      "; the plain window's own first press %.1f ms, the first turn against it "
                      "%.2f",
                      Median(samples.firstDraws), Median(samples.firstToFirstRatios));
        line += text;
    }
    if (samples.missed > 0) {
        std::snprintf(text, sizeof text, "; turns not seen: %d", samples.missed);
        line += text;
    }
    if (samples.unfocused > 0) {
        std::snprintf(text, sizeof text, "; runs whose window could not be focused: %d",
                      samples.unfocused);
        line += text;
    }
    return line;
}

void BM_PageTurns(benchmark::State& state, const ToolkitScreen& screen) {
    const std::string archive = BenchComic(200);
    // The pages turned to, unpacked once for the turn floor.
    const fs::path pages = fs::path(archive).parent_path() / "turn-pages";
    ScratchHome registered{ScratchHome::Folders::Made, ScratchHome::Scope::OtherProcessesOnly};
    try {
        if (!fs::exists(PagePath(pages, 1 + kTurnsPerRun))) {
            fs::remove_all(pages);
            ExtractWithSevenZip(archive, pages.string());
        }
        StartReaderIn(archive, registered, screen);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    TurnSamples samples;
    int run = 0;
    for (auto _ : state) {
        double turnsMs = 0;
        try {
            turnsMs = TurnPages(run++, archive, pages, registered, screen, samples);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
        state.SetIterationTime(turnsMs / 1000.0);
    }
    if (state.error_occurred()) return;
    state.counters["first_turn_ms"] = Median(samples.first);
    state.counters["later_turn_ms"] = Median(samples.later);
    state.counters["turn_floor_ms"] = Median(samples.drawFloors);
    state.counters["decode_floor_ms"] = Median(samples.decodeFloors);
    state.counters["first_turn_ratio"] = Median(samples.firstRatios);
    state.counters["later_turn_ratio"] = Median(samples.laterRatios);
    state.counters["first_press_floor_ms"] = Median(samples.firstDraws);
    state.counters["first_turn_to_first_press"] = Median(samples.firstToFirstRatios);
    state.counters["ratio_goal"] = kTurnGoal;
    state.counters["turns_missed"] = samples.missed;
    Summaries().push_back(TurnSummary(screen.platform, samples));
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication toolkit(argc, argv);  // fonts for the comics' lettering, when they are made
    benchmark::Initialize(&argc, argv);
    const XDisplayForBench xServer;
    std::vector<ToolkitScreen> screens = {{"offscreen", ""}};
    if (xServer.Available()) {
        screens.push_back({"xcb", xServer.Display()});
        std::printf("xcb: %s\n", xServer.Description().c_str());
    } else {
        std::printf("xcb skipped: %s\n", xServer.Description().c_str());
    }
    std::fflush(stdout);
    const std::vector<Comic> comics = {{40, 1.4}, {200, 1.25}};
    for (const ToolkitScreen& screen : screens) {
        for (const Comic& comic : comics) {
            const std::string name =
                "BM_Start/" + screen.platform + "/" + std::to_string(comic.pages) + "pages";
            benchmark::RegisterBenchmark(
                name.c_str(),
                [screen, comic](benchmark::State& state) { BM_Start(state, screen, comic); })
                ->Iterations(kStartsPerConfiguration)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    if (xServer.Available()) {
        const ToolkitScreen screen = screens.back();
        benchmark::RegisterBenchmark(
            "BM_PageTurns/xcb/200pages",
            [screen](benchmark::State& state) { BM_PageTurns(state, screen); })
            ->Iterations(kTurnRuns)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::string& summary : Summaries()) std::printf("%s\n", summary.c_str());
    return 0;
}
