// The watch over a running extraction counts what this extraction writes
// into its work folder. Another program writing to the same disk meanwhile
// (a download, a copy) must not stop it; an extraction writing more than its
// archive declared must still be stopped.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/FileBytes.h"
#include "support/RawZip.h"
#include "support/ScratchHome.h"
#include "support/ShellCommand.h"
#include "support/Watchdog.h"
#include "unpack/ExtractorRun.h"
#include "unpack/PageCollection.h"

namespace {

namespace fs = std::filesystem;

struct WatchCase {
    const char* label;
    // Shell lines the stand-in extractor runs before and after the real one;
    // $work is the work folder, $outside a folder beside it on the same disk.
    const char* before;
    const char* after;
    ExtractionOutcome outcome;
};

void PrintTo(const WatchCase& c, std::ostream* out) {
    *out << c.label;
}

class DiskWatchTest : public ::testing::TestWithParam<WatchCase> {
  protected:
    // A stand-in for the extractor: the case's lines around the real one.
    std::string StandInExtractor(const WatchCase& c) const {
        const std::string path = home_ / "core/7z";
        fs::create_directories(fs::path(path).parent_path());
        fs::create_directories(home_ / "outside");
        WriteFileBytes(path, std::string("#!/bin/sh\n") + "work=\"${2#-o}\"\n" +
                                 "outside=" + ShellQuote(home_ / "outside") + "\n" + c.before +
                                 "\n" + ShellQuote(ExtractorPath()) + " \"$@\" || exit $?\n" +
                                 c.after + "\n");
        chmod(path.c_str(), 0700);
        return path;
    }

    ScratchHome home_{ScratchHome::Folders::LeftToTheProgram};
    WorkFolders folders_;
};

TEST_P(DiskWatchTest, CountsOnlyWhatTheExtractionWrites) {
    const WatchCase& c = GetParam();
    const std::string archive = home_ / "book.cbz";
    WriteRawZip(archive, {{"p1.jpg", std::string(3000, '1')},
                          {"p2.jpg", std::string(3000, '2')},
                          {"p3.jpg", std::string(3000, '3')}});
    ExtractionReport report;
    std::string work;
    {
        Watchdog watchdog(std::string("UnpackArchive: ") + c.label);
        work = UnpackArchiveWithExtractor(StandInExtractor(c), archive, folders_, &report);
    }
    EXPECT_EQ(report.outcome, c.outcome);
    PageList pages;
    CollectPages(pages, work);
    EXPECT_EQ(pages, (PageList{work + "/p1.jpg", work + "/p2.jpg", work + "/p3.jpg"}));
}

INSTANTIATE_TEST_SUITE_P(Writers, DiskWatchTest,
                         ::testing::Values(
                             // 200 MB on the same disk, far beyond what the comic declares; the
                             // pause lets the watch look at the disk while the file is there.
                             WatchCase{"AnotherProgramWritesElsewhere",
                                       "head -c 200000000 /dev/zero > \"$outside/download\"",
                                       "sleep 0.5", ExtractionOutcome::Complete},
                             // Stopped long before it would end by itself.
                             WatchCase{"TheExtractionWritesMoreThanDeclared", "",
                                       "head -c 100000000 /dev/zero > \"$work/more.bin\"; sleep 60",
                                       ExtractionOutcome::Failed}),
                         [](const ::testing::TestParamInfo<WatchCase>& info) {
                             return info.param.label;
                         });

}  // namespace
