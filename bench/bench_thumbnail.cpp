// The cover thumbnailer as a file manager runs it, a whole process per
// comic: on the 40-, 200- and 1,000-page bench comics, at 128 and 256 px,
// against Evince's thumbnailer (`evince-thumbnailer -s SIZE in out`) on the
// same files in the same run, the two taking turns to go first. Times are
// medians, ratios medians of each round's ratio.
//
// Goals: a cover in at most 0.15 of the time Evince's takes, on every comic
// and size; and the 1,000-page comic's cover in at most 1.2 times the
// 40-page one's, since only the archive's directory grows with the pages.
// Prints the figures and exits with 1 when a goal is missed, with 2 when a
// thumbnailer fails. Without evince-thumbnailer, the ratio to it is skipped,
// saying so.
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "TimedRun.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 21;
constexpr double kRatioGoal = 0.15;
constexpr double kScalingGoal = 1.2;
constexpr std::chrono::seconds kRunTimeout{60};
constexpr int kPages[] = {40, 200, 1000};
constexpr int kSizes[] = {128, 256};
// The bench comics' pages are 1800 x 2700: a cover's thumbnail is 2:3.
constexpr int kPageWidth = 1800;
constexpr int kPageHeight = 2700;

// The thumbnailer built beside this benchmark, unless
// PANELVUE_BENCH_THUMBNAILER names another build of it.
std::string OurThumbnailer() {
    const char* other = std::getenv("PANELVUE_BENCH_THUMBNAILER");
    return other != nullptr && other[0] != '\0' ? other : PANELVUE_THUMBNAILER;
}

constexpr char kEvince[] = "evince-thumbnailer";

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    for (size_t start = 0; start <= folders.size();) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / program;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Width and height from a PNG's header; 0 x 0 for anything else.
std::pair<int, int> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (in.gcount() != sizeof header || header[0] != 0x89 || header[1] != 'P') return {0, 0};
    const auto big = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    return {big(16), big(20)};
}

// One thumbnail made by `program`; throws when it fails or makes no PNG, or,
// when `exactSize`, a PNG other than the cover at that size (a run that fails
// fast would only look quick).
TimedRun MakeThumbnail(const std::string& program, const std::string& comic, int size,
                       const std::string& output, bool exactSize) {
    fs::remove(output);
    const TimedRun run =
        RunTimed({program, "-s", std::to_string(size), comic, output},
                 std::chrono::duration_cast<std::chrono::milliseconds>(kRunTimeout));
    const auto [width, height] = PngSize(output);
    if (run.status != 0 || width == 0)
        throw std::runtime_error(program + " made no thumbnail of " + comic + " (status " +
                                 std::to_string(run.status) + ")");
    const int expectedWidth = (size * kPageWidth + kPageHeight / 2) / kPageHeight;
    if (exactSize && (height != size || std::abs(width - expectedWidth) > 1))
        throw std::runtime_error(program + " made a " + std::to_string(width) + "x" +
                                 std::to_string(height) + " thumbnail, not the cover at " +
                                 std::to_string(size) + " px");
    fs::remove(output);
    return run;
}

// One comic at one size: each round's figures, then their medians.
struct Configuration {
    std::string comic;
    int pages = 0;
    int size = 0;
    std::vector<double> ours, evince, ratios, oursCpu, evinceCpu, cpuRatios;
};

// Both thumbnailers once on the configuration's comic, in the order given.
void Round(Configuration& c, bool evinceFirst, bool withEvince, const std::string& output) {
    TimedRun our;
    TimedRun other;
    if (withEvince && evinceFirst) other = MakeThumbnail(kEvince, c.comic, c.size, output, false);
    our = MakeThumbnail(OurThumbnailer(), c.comic, c.size, output, true);
    if (withEvince && !evinceFirst) other = MakeThumbnail(kEvince, c.comic, c.size, output, false);
    c.ours.push_back(our.ms);
    c.oursCpu.push_back(our.cpuMs);
    if (!withEvince) return;
    c.evince.push_back(other.ms);
    c.ratios.push_back(our.ms / other.ms);
    c.evinceCpu.push_back(other.cpuMs);
    c.cpuRatios.push_back(our.cpuMs / other.cpuMs);
}

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

}  // namespace

int main(int argc, char** argv) {
    // The toolkit draws the bench comics' lettering, when they are made.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication toolkit(argc, argv);
    const bool withEvince = OnPath(kEvince);
    if (!withEvince)
        std::printf(
            "the ratio to Evince's thumbnailer is skipped: %s is not on PATH "
            "(scripts/install-deps.sh installs evince)\n",
            kEvince);
    std::vector<Configuration> configurations;
    try {
        for (int size : kSizes)
            for (int pages : kPages) {
                Configuration c;
                c.comic = BenchComic(pages);
                c.pages = pages;
                c.size = size;
                configurations.push_back(c);
            }
        TempFolder scratch;
        const std::string output = scratch / "cover.png";
        // A first run of each brings the programs and the comics into memory.
        for (const Configuration& c : configurations) {
            MakeThumbnail(OurThumbnailer(), c.comic, c.size, output, true);
            if (withEvince) MakeThumbnail(kEvince, c.comic, c.size, output, false);
        }
        // Every round visits every comic and size, so that a change in the
        // machine's load between rounds hits them all alike; the two
        // thumbnailers take turns to go first, so that neither always finds
        // the machine as the other left it.
        for (int round = 0; round < kRounds; ++round)
            for (Configuration& c : configurations) Round(c, round % 2 == 1, withEvince, output);
    } catch (const std::exception& error) {
        std::printf("FAIL: %s\n", error.what());
        return 2;
    }

    bool allMet = true;
    std::printf(
        "cover thumbnail as a whole process, median of %d runs; wall clock (ms), then "
        "processor time (ms):\n",
        kRounds);
    std::printf("%6s %5s %9s %9s %7s %6s | %9s %9s %7s\n", "pages", "px", "panelvue", "evince",
                "ratio", "goal", "cpu ours", "cpu evince", "ratio");
    for (const Configuration& c : configurations) {
        if (!withEvince) {
            std::printf("%6d %5d %9.1f %9s %7s %6s | %9.1f %9s %7s\n", c.pages, c.size,
                        Median(c.ours), "-", "-", "-", Median(c.oursCpu), "-", "-");
            continue;
        }
        const bool met = Median(c.ratios) <= kRatioGoal;
        allMet = allMet && met;
        std::printf("%6d %5d %9.1f %9.1f %7.3f %6s | %9.1f %9.1f %7.3f\n", c.pages, c.size,
                    Median(c.ours), Median(c.evince), Median(c.ratios), Verdict(met),
                    Median(c.oursCpu), Median(c.evinceCpu), Median(c.cpuRatios));
    }
    if (withEvince)
        std::printf("ratio goal: <= %.2f of Evince's time on every comic and size\n", kRatioGoal);
    // The most pages against the fewest, round by round.
    for (int size : kSizes) {
        const Configuration* fewest = nullptr;
        const Configuration* most = nullptr;
        for (const Configuration& c : configurations) {
            if (c.size != size) continue;
            if (c.pages == kPages[0]) fewest = &c;
            if (c.pages == kPages[std::size(kPages) - 1]) most = &c;
        }
        std::vector<double> scaling, cpuScaling;
        for (int round = 0; round < kRounds; ++round) {
            scaling.push_back(most->ours[round] / fewest->ours[round]);
            cpuScaling.push_back(most->oursCpu[round] / fewest->oursCpu[round]);
        }
        const bool met = Median(scaling) <= kScalingGoal;
        allMet = allMet && met;
        std::printf(
            "panelvue-thumbnailer, %d px: %d pages / %d pages = %.2f (goal <= %.2f, %s); "
            "processor time %.2f\n",
            size, most->pages, fewest->pages, Median(scaling), kScalingGoal, Verdict(met),
            Median(cpuScaling));
    }
    return allMet ? 0 : 1;
}
