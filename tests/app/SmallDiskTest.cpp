// A comic larger than the disk its work folder is on. The open runs in a
// mount namespace of its own, with the data folder on a 20 MB memory disk, so
// that the machine's own disk is never filled.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "strings/Strings.h"
#include "support/BombComic.h"
#include "support/ShellCommand.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"
#include "system/InvalidArgument.h"

namespace {

namespace fs = std::filesystem;

struct Report {
    int exitStatus = -1;
    std::vector<std::string> lines;
};

bool CanMountPrivately() {
    return RunShell("unshare -Urm sh -c 'mount -t tmpfs -o size=1m tmpfs /mnt' 2>/dev/null") == 0;
}

class SmallDiskTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!CanMountPrivately()) GTEST_SKIP() << "no private mount namespace on this machine";
        // Thirteen pages of about 4 MB that do not compress: 50 MB in all.
        fs::create_directories(folder / "content");
        for (int page = 10; page < 23; ++page)
            ASSERT_EQ(RunShell("head -c 4000000 /dev/urandom > " +
                               ShellQuote(folder / ("content/p" + std::to_string(page) + ".jpg"))),
                      0);
        fs::create_directories(folder / "data");
    }

    // Packs the pages with 7-Zip in the given format, named as a comic.
    std::string Comic(const std::string& format) {
        const std::string comic = folder / (format + ".cbz");
        EXPECT_EQ(RunShell("cd " + ShellQuote(folder / "content") + " && 7zz a -t" + format +
                           " -mx0 -bso0 -bsp0 " + ShellQuote(comic) + " . >/dev/null"),
                  0);
        return comic;
    }

    // Opens the comic with the data folder on a 20 MB memory disk.
    Report OpenOnSmallDisk(const std::string& comic) {
        Watchdog watchdog("opening a comic on a small disk", 120);
        const std::string command =
            "XDG_DATA_HOME=" + ShellQuote(folder / "data") +
            " unshare -Urm sh -c 'mount -t tmpfs -o size=20m tmpfs \"$XDG_DATA_HOME\" && "
            "exec \"$0\" \"$1\"' " +
            ShellQuote(PANELVUE_OPEN_COMIC_REPORT) + " " + ShellQuote(comic) + " 2>/dev/null";
        const CommandRun run = ShellOutput(command);
        Report report;
        report.exitStatus = run.status.value_or(-1);
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);) report.lines.push_back(line);
        return report;
    }

    TempFolder folder;
};

// The user is told how much free space the comic needs and how much there
// is. Needed: 52,000,000 bytes of pages, 4,096 bytes for each of the 13
// files, and the twentieth of the 20 MiB disk that always stays free
// (1,048,576 bytes): 53,101,824 bytes, 54 MB rounded up. Free: the disk less
// the reader's own desktop files, 20 MB rounded down.
TEST_F(SmallDiskTest, AZipThatWouldNotFitIsNotUnpackedAndTheUserIsToldTheSizes) {
    const Report report = OpenOnSmallDisk(Comic("zip"));
    ASSERT_EQ(report.exitStatus, 0);
    ASSERT_EQ(report.lines.size(), 3u);
    EXPECT_EQ(report.lines[0], "pages 0");
    EXPECT_EQ(report.lines[1],
              "message There is not enough free disk space to open this comic. It needs 54 MB; "
              "20 MB are free.");
    // The empty work folder, and nothing in it.
    EXPECT_TRUE(report.lines[2].starts_with("entry tmpImageName")) << report.lines[2];
}

// Too large for the disk, but a bomb first: freeing disk space would not help.
TEST_F(SmallDiskTest, ABombThatWouldNotFitIsStillAnImproperArgument) {
    const Report report = OpenOnSmallDisk(WriteBombComic(folder / "bomb", uint64_t{1} << 30));
    ASSERT_EQ(report.exitStatus, 0);
    ASSERT_EQ(report.lines.size(), 3u);
    EXPECT_EQ(report.lines[0], "pages 0");
    EXPECT_EQ(report.lines[1], std::string("message ") + InvalidArgumentError().what());
    EXPECT_TRUE(report.lines[2].starts_with("entry tmpImageName")) << report.lines[2];
}

// A 7-Zip archive declares no sizes the reader reads: the disk fills part of
// the way. The pages that came out are shown, and the user is told.
TEST_F(SmallDiskTest, AnArchiveThatFillsTheDiskShowsItsPagesAndSaysSo) {
    const Report report = OpenOnSmallDisk(Comic("7z"));
    ASSERT_EQ(report.exitStatus, 0);
    ASSERT_GE(report.lines.size(), 2u);
    int pages = -1;
    ASSERT_EQ(std::sscanf(report.lines[0].c_str(), "pages %d", &pages), 1) << report.lines[0];
    EXPECT_GE(pages, 1);
    EXPECT_LT(pages, 13);
    EXPECT_EQ(report.lines[1], std::string("message ") + strings::kSomePagesNotUnpacked);
}

}  // namespace
