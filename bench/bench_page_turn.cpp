// Page turns in the display engine, in a 1280 x 960 client, each against a
// floor measured in the same run. The turn and its floor take turns at going
// first, so that machine noise and warm caches fall on both alike; figures
// are ratios of medians.
//
//   PageTurnAgainstDecode   the engine decoding each page itself (no pages
//                           made ahead) against a bare whole decode of it:
//                           at most 1.3
//   TurnToAPageMadeAhead    a turn to a neighbour made ready ahead, forwards
//                           and backwards, the first after opening and the
//                           later ones, against drawing the page on screen,
//                           already shrunk, into the same client: at most 1.3
//   TurnToAPageNotReady     a turn while a key is held faster than pages are
//                           made (nothing ready) against a reduced decode,
//                           shrink and draw of the page: at most 1.3
//   ReducedDecodeAgainstWhole  a fitted page's reduced decode and shrink
//                           against the whole decode and shrink of the same
//                           page, on every page of the comic, at the page
//                           sizes of this client and of a maximized window
//                           on a 1280x1024 screen at scale 1, 1.5 and 2: at
//                           most 0.4; and how far the two differ
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "AllocatorSettings.h"
#include "BenchPages.h"
#include "BenchSupport.h"
#include "OpenedBenchComic.h"
#include "TurnFloor.h"
#include "graphics/Image.h"
#include "graphics/ImagePicture.h"

namespace {

constexpr int kFirstTurnOpens = 9;

template <typename Action>
double TimedMs(Action action) {
    const double start = NowMs();
    action();
    return NowMs() - start;
}

// Times `turn` and `floor` in alternating order; `iteration` picks which goes first.
void TimeBoth(size_t iteration, const std::function<void()>& turn,
              const std::function<void()>& floor, double& turnMs, double& floorMs) {
    if (iteration % 2 == 0) {
        floorMs = TimedMs(floor);
        turnMs = TimedMs(turn);
    } else {
        turnMs = TimedMs(turn);
        floorMs = TimedMs(floor);
    }
}

void ReportRatio(benchmark::State& state, const std::vector<double>& turns,
                 const std::vector<double>& floors, const char* floorName) {
    state.counters["turn_ms"] = Median(turns);
    state.counters[floorName] = Median(floors);
    state.counters["ratio"] = Median(turns) / Median(floors);
}

void BM_PageTurnAgainstDecode(benchmark::State& state) {
    OpenedBenchComic comic;
    mvImage& engine = comic.engine();
    const int lastIndex = static_cast<int>(comic.pages().size()) - 1;
    std::vector<double> turns, decodes;
    int64_t decodesInTurns = 0, scaledCopiesInTurns = 0;
    for (auto _ : state) {
        // Only when asked for more turns than the comic has; the time is manual.
        if (engine.currentIndex == lastIndex) engine.FirstPage();
        const std::string& next = comic.pages()[engine.currentIndex + 1];
        const int64_t decodesBefore = Image::DecodeCount();
        const int64_t scaledCopiesBefore = Image::ScaledCopyCount();
        double turn = 0, decode = 0;
        TimeBoth(
            turns.size(), [&] { engine.NextPage(); }, [&] { DecodeJpegFile(next); }, turn, decode);
        decodesInTurns += Image::DecodeCount() - decodesBefore;
        scaledCopiesInTurns += Image::ScaledCopyCount() - scaledCopiesBefore;
        if (!engine.image || !engine.image->HasPicture()) {
            state.SkipWithError("the next page did not load");
            break;
        }
        state.SetIterationTime(turn / 1000.0);
        turns.push_back(turn);
        decodes.push_back(decode);
    }
    const double turnCount = static_cast<double>(turns.size());
    ReportRatio(state, turns, decodes, "decode_ms");
    // One decode and one scaled copy per turn; more means the turn does
    // work twice, which the ratio alone would only hint at.
    state.counters["decodes_per_turn"] = static_cast<double>(decodesInTurns) / turnCount;
    state.counters["copies_per_turn"] = static_cast<double>(scaledCopiesInTurns) / turnCount;
}
// Each of the 199 turns of the comic once.
BENCHMARK(BM_PageTurnAgainstDecode)
    ->Iterations(199)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Whether the page on screen is one made ahead: held at the page
// rectangle's size, where a page decoded on the turn is held reduced.
bool ShowsAPageMadeAhead(const mvImage& engine) {
    return engine.image != nullptr &&
           engine.image->DecodedSize() == PictureSize{engine.drawWidth, engine.drawHeight};
}

// Turns to pages made ahead, each beside its floor: drawing the page that
// was on screen, already shrunk, into the same client.
class TurnsToPagesMadeAhead {
  public:
    // Times a turn once the pages ahead are made, as after reading a page.
    void Time(benchmark::State& state, OpenedBenchComic& comic, bool forwards) {
        mvImage& engine = comic.engine();
        comic.pagesAhead().WaitUntilSettled();
        double turn = 0, draw = 0;
        TimeBoth(
            turns_.size(), [&] { forwards ? engine.NextPage() : engine.PreviousPage(); },
            [&] { engine.Draw(true); }, turn, draw);
        madeAhead_ += ShowsAPageMadeAhead(engine);
        state.SetIterationTime(turn / 1000.0);
        turns_.push_back(turn);
        draws_.push_back(draw);
    }

    void Report(benchmark::State& state) const {
        ReportRatio(state, turns_, draws_, "draw_ms");
        state.counters["made_ahead_share"] = madeAhead_ / static_cast<double>(turns_.size());
    }

  private:
    std::vector<double> turns_, draws_;
    int madeAhead_ = 0;
};

void BM_TurnToAPageMadeAhead(benchmark::State& state, bool forwards) {
    OpenedBenchComic comic(OpenedBenchComic::WorkAhead::Yes);
    mvImage& engine = comic.engine();
    if (!forwards) engine.LastPage();
    TurnsToPagesMadeAhead turns;
    for (auto _ : state) {
        if (engine.currentIndex == (forwards ? engine.pageCount - 1 : 0))
            forwards ? engine.FirstPage() : engine.LastPage();
        turns.Time(state, comic, forwards);
    }
    turns.Report(state);
}
BENCHMARK_CAPTURE(BM_TurnToAPageMadeAhead, later_forwards, true)
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TurnToAPageMadeAhead, later_backwards, false)
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The first turn after the comic opened, a comic opened for each.
void BM_FirstTurnToAPageMadeAhead(benchmark::State& state, bool forwards) {
    TurnsToPagesMadeAhead turns;
    for (auto _ : state) {
        OpenedBenchComic comic(OpenedBenchComic::WorkAhead::Yes);
        // Backwards from the last page, which page 1's work ahead has made ready.
        if (!forwards) comic.engine().LastPage();
        turns.Time(state, comic, forwards);
    }
    turns.Report(state);
}
BENCHMARK_CAPTURE(BM_FirstTurnToAPageMadeAhead, forwards, true)
    ->Iterations(kFirstTurnOpens)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstTurnToAPageMadeAhead, backwards, false)
    ->Iterations(kFirstTurnOpens)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A key held faster than the pages are made: whatever was made ready is
// let go just before each turn, while the worker may still be busy.
void BM_TurnToAPageNotReady(benchmark::State& state) {
    OpenedBenchComic comic(OpenedBenchComic::WorkAhead::Yes);
    mvImage& engine = comic.engine();
    const QSize client(comic.ClientWidth(), comic.ClientHeight());
    std::vector<double> turns, floors;
    for (auto _ : state) {
        if (engine.currentIndex == engine.pageCount - 1) engine.FirstPage();
        const std::string& next = comic.pages()[engine.currentIndex + 1];
        comic.pagesAhead().Forget();
        double turn = 0, floor = 0;
        if (turns.size() % 2 == 0) {
            floor = ScaledTurnFloorMs(next, client, 1);
            turn = TimedMs([&] { engine.NextPage(); });
        } else {
            turn = TimedMs([&] { engine.NextPage(); });
            floor = ScaledTurnFloorMs(next, client, 1);
        }
        state.SetIterationTime(turn / 1000.0);
        turns.push_back(turn);
        floors.push_back(floor);
    }
    ReportRatio(state, turns, floors, "reduced_decode_shrink_draw_ms");
}
BENCHMARK(BM_TurnToAPageNotReady)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

// The mean over every channel of every pixel of |a - b|, in levels of 255.
double MeanError(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qRed(rowA[x]) - qRed(rowB[x])) +
                   std::abs(qGreen(rowA[x]) - qGreen(rowB[x])) +
                   std::abs(qBlue(rowA[x]) - qBlue(rowB[x]));
    }
    return sum / (3.0 * a.width() * a.height());
}

void BM_ReducedDecodeAgainstWhole(benchmark::State& state, PictureSize shown) {
    const PageList pages = BenchComicPages();
    std::vector<double> reducedTimes, wholeTimes;
    double worstMeanError = 0;
    size_t page = 0;
    for (auto _ : state) {
        const std::string& path = pages[page++ % pages.size()];
        std::unique_ptr<Image> reduced, whole;
        const auto decodeReduced = [&] {
            reduced = std::make_unique<Image>(path, ShownSize::Exactly(shown));
            reduced->picture().ScaledCopy(shown.width, shown.height);
        };
        const auto decodeWhole = [&] {
            whole = std::make_unique<Image>(path);
            whole->picture().ScaledCopy(shown.width, shown.height);
        };
        double reducedMs = 0, wholeMs = 0;
        TimeBoth(reducedTimes.size(), decodeReduced, decodeWhole, reducedMs, wholeMs);
        state.SetIterationTime(reducedMs / 1000.0);
        reducedTimes.push_back(reducedMs);
        wholeTimes.push_back(wholeMs);
        worstMeanError = std::max(
            worstMeanError, MeanError(reduced->picture().scaledCopy, whole->picture().scaledCopy));
    }
    state.counters["reduced_ms"] = Median(reducedTimes);
    state.counters["whole_ms"] = Median(wholeTimes);
    state.counters["ratio"] = Median(reducedTimes) / Median(wholeTimes);
    state.counters["worst_mean_error"] = worstMeanError;
}
// The fitted page in this client, and in the page area of a maximized window
// on a 1280x1024 screen at scale 1, 1.5 and 2.
BENCHMARK_CAPTURE(BM_ReducedDecodeAgainstWhole, fitted_640x960, PictureSize{640, 960})
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReducedDecodeAgainstWhole, scale1_446x666, PictureSize{446, 666})
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReducedDecodeAgainstWhole, scale1_5_669x999, PictureSize{669, 999})
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReducedDecodeAgainstWhole, scale2_892x1332, PictureSize{892, 1332})
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    KeepFreedPageSizedBlocks();  // the decoder and the engine take turns
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication toolkit(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
