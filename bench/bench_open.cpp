// Opening a comic of 200 and of 1,000 pages and showing page 1 (unpack,
// collect, decode, fit, draw), against the floor of the same run: the bare
// extractor on the same archive plus one plain decode of page 1. The figure
// is the median ratio. disk_check_share is the part of an open spent
// checking that the comic fits on the disk and watching what the extractor
// writes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "BenchSupport.h"
#include "app/CPanelvueApp.h"
#include "framework/CFrameWnd.h"
#include "framework/MessageBox.h"
#include "unpack/BatchRun.h"
#include "unpack/BatchScript.h"
#include "unpack/ExtractorRun.h"
#include "unpack/UnpackSpaceBudget.h"
#include "view/CPanelvueView.h"

namespace {

// What an open spends on the disk: the plan made from the archive's
// directory and the free space, then the watch over the extractor, run as
// the open runs it (the same wait, asked as often). In milliseconds; the
// number of looks at the work folder goes to `checks`.
double DiskCheckMs(const std::string& archive, const std::string& workFolder, int& checks) {
    std::filesystem::create_directories(workFolder);
    double start = NowMs();
    UnpackSpaceBudget budget(archive, workFolder);
    double spent = NowMs() - start;
    BatchRun run(ExtractorCommand(ExtractorPath(), workFolder, archive));
    checks = 0;
    run.Wait([&] {
        const double before = NowMs();
        const bool keepGoing = !budget.Overrun();
        spent += NowMs() - before;
        ++checks;
        return keepGoing;
    });
    std::filesystem::remove_all(workFolder);
    return spent;
}

void BM_OpenComicShowsPageOne(benchmark::State& state) {
    const int pageCount = static_cast<int>(state.range(0));
    std::string original = BenchComic(pageCount);
    std::filesystem::path data = std::filesystem::path(original).parent_path();
    // Two names, so that each open is of a comic other than the open one.
    std::string names[2] = {(data / "a.cbz").string(), (data / "b.cbz").string()};
    for (const std::string& name : names)
        std::filesystem::copy_file(original, name,
                                   std::filesystem::copy_options::overwrite_existing);
    setenv("XDG_DATA_HOME", (data / "home").c_str(), 1);
    std::string floorFolder = (data / "floor").string();

    SetMessageBoxSink([](const MessageBoxRequest&) { return IDOK; });
    CPanelvueApp app;
    app.InitInstance();
    app.GetMainWnd()->SetWindowPos(0, 0, 1280, 1024);

    std::vector<double> ratios, opens, floors, checkShares, checkCounts;
    int turn = 0;
    for (auto _ : state) {
        double start = NowMs();
        ExtractWithSevenZip(names[turn], floorFolder);
        DecodeJpegFile(floorFolder + "/page001.jpg");
        double floor = NowMs() - start;
        std::filesystem::remove_all(floorFolder);

        start = NowMs();
        app.OpenDocumentFile(names[turn]);
        double open = NowMs() - start;
        app.workFolders.DeleteWorkFolders();

        auto* view = static_cast<CPanelvueView*>(app.GetMainWnd()->GetActiveView());
        if (!view->EngineReady() || view->Pages().size() != static_cast<size_t>(pageCount)) {
            state.SkipWithError("the comic did not open");
            break;
        }
        int checks = 0;
        checkShares.push_back(DiskCheckMs(names[turn], (data / "watched").string(), checks) / open);
        checkCounts.push_back(checks);

        state.SetIterationTime(open / 1000.0);
        ratios.push_back(open / floor);
        opens.push_back(open);
        floors.push_back(floor);
        turn = 1 - turn;
    }
    app.CloseAllWindows();
    SetMessageBoxSink(nullptr);
    state.counters["open_ms"] = Median(opens);
    state.counters["floor_ms"] = Median(floors);
    state.counters["ratio"] = Median(ratios);
    state.counters["disk_check_share"] = Median(checkShares);
    state.counters["disk_checks"] = Median(checkCounts);
}

BENCHMARK(BM_OpenComicShowsPageOne)
    ->Arg(200)
    ->Iterations(21)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Fewer turns: each open and its floor take several times as long.
BENCHMARK(BM_OpenComicShowsPageOne)
    ->Arg(1000)
    ->Iterations(11)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication toolkit(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
