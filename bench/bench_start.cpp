// Starting the built reader on a 200-page comic until page 1 is on the
// screen, as the program's own trace reports it, against the floor of the
// same run: the bare extractor on the same archive plus one plain decode of
// page 1. Unlike bench_open this counts everything a user waits for: loading
// the program and its libraries, the toolkit's start, the window and the
// first paint. The figure is the median ratio.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ScratchHome.h"
#include "ToolkitScreen.h"
#include "TracedProcess.h"

namespace {

constexpr std::chrono::seconds kTimeout{30};

double NanosecondsToMs(int64_t nanoseconds) {
    return static_cast<double>(nanoseconds) / 1e6;
}

double FloorMs(const std::string& comic, const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    double start = NowMs();
    ExtractWithSevenZip(comic, folder.string());
    DecodeJpegFile((folder / "page001.jpg").string());
    double floor = NowMs() - start;
    std::filesystem::remove_all(folder);
    return floor;
}

struct StartTimes {
    double mainEnteredMs;
    double pageOnScreenMs;
    double frameMs;  // making the window with its menus, bars and view
};

// One start of the reader on the comic in `home`, from just before the
// process is made; throws when page 1 is not shown in time.
StartTimes StartReader(const std::string& comic, const ScratchHome& home) {
    TracedProcess reader(PANELVUE_READER, {comic}, home, ToolkitScreen{"offscreen", ""});
    std::optional<int64_t> shown = reader.WaitFor("page-flushed", reader.StartedAt(), kTimeout);
    std::optional<int64_t> entered = reader.First("main-entered");
    if (!shown || !entered) {
        std::string said = reader.LastOtherLine();
        throw std::runtime_error("the reader showed no page 1" +
                                 (said.empty() ? "" : " (it said: " + said + ")"));
    }
    std::optional<int64_t> loading = reader.First("frame-loading");
    std::optional<int64_t> loaded = reader.First("frame-loaded");
    double frame = loading && loaded ? NanosecondsToMs(*loaded - *loading) : 0.0;
    return {NanosecondsToMs(*entered - reader.StartedAt()),
            NanosecondsToMs(*shown - reader.StartedAt()), frame};
}

void BM_StartShowsPageOne(benchmark::State& state) {
    const std::string comic = BenchComic();
    const std::filesystem::path floorFolder =
        std::filesystem::path(comic).parent_path() / "start-floor";
    std::vector<double> starts, floors, ratios, mainsEntered, frames;
    // A first start in a home of its own, which registers the reader with the
    // desktop; the measured starts find that registration in place.
    ScratchHome registered;
    double firstStart = 0;
    try {
        firstStart = StartReader(comic, registered).pageOnScreenMs;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    for (auto _ : state) {
        double floor = 0;
        StartTimes times{};
        try {
            floor = FloorMs(comic, floorFolder);
            // A home of its own each time, holding what an earlier start
            // registered with the desktop: every start but a user's very
            // first finds it in place.
            ScratchHome home;
            home.TakeDesktopRegistration(registered);
            times = StartReader(comic, home);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
        state.SetIterationTime(times.pageOnScreenMs / 1000.0);
        starts.push_back(times.pageOnScreenMs);
        floors.push_back(floor);
        ratios.push_back(times.pageOnScreenMs / floor);
        mainsEntered.push_back(times.mainEnteredMs);
        frames.push_back(times.frameMs);
    }
    state.counters["start_ms"] = Median(starts);
    state.counters["floor_ms"] = Median(floors);
    state.counters["ratio"] = Median(ratios);
    state.counters["main_entered_ms"] = Median(mainsEntered);
    state.counters["frame_ms"] = Median(frames);
    state.counters["first_start_ms"] = firstStart;
}

BENCHMARK(BM_StartShowsPageOne)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication toolkit(argc, argv);  // fonts for the comic's lettering, when it is made
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
