// Comics that real users and attackers produce: damaged, encrypted, packed on
// a Mac, appended to twice, cut off, bombs, absurdly deep. Each is opened the
// way the user opens it; what the user sees is checked, and around it that
// the open stays within its bounds: nothing written outside its work folder,
// no child process left, memory and time far from exhausted.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ReaderSession.h"
#include "engine/mvImage.h"
#include "shell/ComicAssociation.h"
#include "strings/Strings.h"
#include "support/BombComic.h"
#include "support/EntryNames.h"
#include "support/JpegEdits.h"
#include "support/JpegEncoder.h"
#include "support/JpegFile.h"
#include "support/ProcessScan.h"
#include "support/RawZip.h"
#include "support/ResidentPeak.h"
#include "support/ScratchHome.h"
#include "support/ShellCommand.h"
#include "support/Watchdog.h"
#include "system/InvalidArgument.h"
#include "view/CPanelvueView.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kGiB = int64_t{1} << 30;
const std::string kImproperArgument = InvalidArgumentError().what();

// Ten pages named p01.jpg to p10.jpg, each a different grey.
std::vector<RawZipEntry> TenPages() {
    std::vector<RawZipEntry> pages;
    for (int page = 1; page <= 10; ++page) {
        const std::string name = std::string("p") + (page < 10 ? "0" : "") + std::to_string(page);
        pages.push_back({name + ".jpg", SolidJpeg(300, 450, 0x101010 * page)});
    }
    return pages;
}

std::string RawComic(const ScratchHome& home, const std::vector<RawZipEntry>& entries) {
    WriteRawZip(home / "comic.cbz", entries);
    return home / "comic.cbz";
}

// Three pages packed with a password, with the given encryption method.
std::string EncryptedComic(const ScratchHome& home, const std::string& method) {
    const std::string content = home / "content";
    fs::create_directories(content);
    for (int page = 1; page <= 3; ++page)
        WriteJpeg(content + "/p" + std::to_string(page) + ".jpg", 200, 300, 0x3060C0);
    const std::string archive = home / "comic.cbz";
    if (RunShell("cd " + ShellQuote(content) + " && 7zz a -tzip -psecret -mem=" + method +
                 " -bso0 -bsp0 " + ShellQuote(archive) + " . >/dev/null") != 0)
        throw std::runtime_error("7zz could not make the encrypted comic");
    fs::remove_all(content);
    return archive;
}

// A JPEG whose header declares width x height, with next to no data behind it.
std::string HeaderOnlyJpeg(int width, int height) {
    return WithClaimedSize(SolidJpeg(16, 16, 0x808080), width, height);
}

struct HostileCase {
    const char* label;
    std::function<std::string(const ScratchHome&)> make;  // the comic's path
    std::vector<std::string> messages;                    // what the user is told, in order
    int fewestPages;                                      // the pages collected
    int mostPages;
    // Page 1 is shown with a picture (false: blank, or nothing shown).
    bool firstPagePicture;
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.label;
}

class HostileComicTest : public testing::TestWithParam<HostileCase> {
  protected:
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& m : session.messages) texts.push_back(m.text);
        return texts;
    }

    ScratchHome home;
    ReaderSession session;
};

TEST_P(HostileComicTest, OpensWithinItsBounds) {
    const HostileCase& c = GetParam();
    const std::string comic = c.make(home);
    // Every start registers the reader with the desktop in the data folder;
    // done once beforehand, the start below finds it in place.
    RegisterComicAssociation();
    const std::vector<std::string> before = EntryNamesBelow(home.path());

    int64_t peakGrowth = 0;
    {
        Watchdog watchdog(std::string("opening the comic: ") + c.label, 120);
        ResidentPeak peak;
        ASSERT_TRUE(session.Start({comic}));
        peakGrowth = peak.Growth();
    }

    EXPECT_EQ(Messages(), c.messages);
    const int pages = static_cast<int>(session.View()->Pages().size());
    EXPECT_GE(pages, c.fewestPages);
    EXPECT_LE(pages, c.mostPages);
    if (pages > 0) {
        ASSERT_TRUE(session.View()->EngineReady());
        EXPECT_EQ(session.View()->Engine()->firstPageWidth > 0, c.firstPagePicture);
    }
    EXPECT_LT(peakGrowth, kGiB) << "growth of resident memory during the open";
    EXPECT_TRUE(ChildProcesses().empty());
    EXPECT_TRUE(ProcessesNaming(home.path()).empty());

    // Everything new lies in the open's work folder; the comic is untouched.
    const std::vector<std::string> work = session.app.workFolders.Paths();
    ASSERT_EQ(work.size(), 1u);
    const std::string workName = fs::path(work[0]).lexically_relative(home.path()).string();
    for (const std::string& entry : EntryNamesBelow(home.path())) {
        if (std::find(before.begin(), before.end(), entry) != before.end()) continue;
        // Every start keeps the program's settings; the open writes none.
        if (entry == "config/Marrowdale" || entry.starts_with("config/Marrowdale/")) continue;
        EXPECT_TRUE(entry == "data" || entry == "data/Tindlework" || entry == workName ||
                    entry.starts_with(workName + "/"))
            << entry;
    }

    // The close deletes all of it, however deep it goes.
    {
        Watchdog watchdog(std::string("deleting the work folder: ") + c.label, 120);
        session.app.workFolders.DeleteWorkFolders();
    }
    EXPECT_TRUE(EntryNamesBelow(home / "data/Tindlework").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Comics, HostileComicTest,
    testing::Values(
        // A tool that appends to an archive writes a name twice; the later
        // entry wins and no page is lost.
        HostileCase{"SameNameTwice",
                    [](const ScratchHome& f) {
                        std::vector<RawZipEntry> entries = TenPages();
                        entries.push_back({"p05.jpg", SolidJpeg(300, 450, 0xFF0000)});
                        return RawComic(f, entries);
                    },
                    {},
                    10,
                    10,
                    true},
        HostileCase{"EncryptedZipCrypto",
                    [](const ScratchHome& f) { return EncryptedComic(f, "ZipCrypto"); },
                    {kImproperArgument},
                    0,
                    0,
                    false},
        HostileCase{"EncryptedAes",
                    [](const ScratchHome& f) { return EncryptedComic(f, "AES256"); },
                    {kImproperArgument},
                    0,
                    0,
                    false},
        // Refused before anything is written.
        HostileCase{
            "BombOfOneGibibyte",
            [](const ScratchHome& f) { return WriteBombComic(f.path(), uint64_t{1} << 30); },
            {kImproperArgument},
            0,
            0,
            false},
        // A download cut off at 60 %: the pages that came out are shown, and
        // the user is told that the book is not whole.
        HostileCase{"CutOffDownload",
                    [](const ScratchHome& f) {
                        const std::string comic = RawComic(f, TenPages());
                        fs::resize_file(comic, fs::file_size(comic) * 6 / 10);
                        return comic;
                    },
                    {strings::kSomePagesNotUnpacked},
                    1,
                    9,
                    true},
        HostileCase{"PackedOnAMac",
                    [](const ScratchHome& f) {
                        const std::string metadata(4096, '\0');
                        return RawComic(f, {{"__MACOSX/._p1.jpg", metadata},
                                            {"__MACOSX/sub/._p2.jpg", metadata},
                                            {"._p1.jpg", metadata},
                                            {"p1.jpg", SolidJpeg(300, 450, 0x0000FF)},
                                            {"sub/p2.jpg", SolidJpeg(300, 450, 0x00FF00)}});
                    },
                    {},
                    2,
                    2,
                    true},
        // Decoding it would take 763 MiB: the page is blank, as any damaged page.
        HostileCase{"JpegDeclaringTwoHundredMegapixels",
                    [](const ScratchHome& f) {
                        return RawComic(f, {{"p1.jpg", HeaderOnlyJpeg(14142, 14142)}});
                    },
                    {},
                    1,
                    1,
                    false},
        // 7-Zip writes about 2,000 of the 10,000 levels, then reports that it
        // could not write the page at the bottom.
        HostileCase{"EntryTenThousandFoldersDeep",
                    [](const ScratchHome& f) {
                        std::string deep;
                        for (int level = 0; level < 10000; ++level) deep += "d/";
                        return RawComic(f, {{"p1.jpg", SolidJpeg(300, 450, 0x00FF00)},
                                            {deep + "p2.jpg", "deep"}});
                    },
                    {strings::kSomePagesNotUnpacked},
                    1,
                    1,
                    true}),
    [](const testing::TestParamInfo<HostileCase>& info) { return info.param.label; });

}  // namespace
