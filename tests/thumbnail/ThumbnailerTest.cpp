/*
 * Runs the thumbnailer as a separate program over comics built on the spot, and checks its exit
 * status, its output folder, its peak memory and the PNG it writes. Each ThumbnailCase pairs a
 * function that writes a comic into a fresh TempFolder with a size for -s and an Expected outcome.
 * The parameterized test runs every case through RunThumbnailer and then ExpectPicture. Separate
 * tests cover file URIs, output paths that cannot be written, command-line errors and the
 * libraries the binary links. Pages are flat colours, so a thumbnail is judged by sampled pixels
 * within a tolerance rather than by exact bytes.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ThumbnailerRun.h"
#include "support/BombComic.h"
#include "support/Colours.h"
#include "support/ComicFile.h"
#include "support/FileBytes.h"
#include "support/JpegEncoder.h"
#include "support/PictureBytes.h"
#include "support/RawZip.h"
#include "support/ShellCommand.h"
#include "support/TempFolder.h"

namespace {

// Page colours as 0xRRGGBB. Each case gives its cover a colour that the pages it must pass over
// lack, so the sampled pixel shows which page was taken.
constexpr uint32_t kRed = 0xD02020;
constexpr uint32_t kGreen = 0x20B040;
constexpr uint32_t kBlue = 0x2040D0;
// A run's peak resident memory stays under this whatever the file: a few
// megabytes for a page, well below what a bomb's page would take once
// inflated. A sanitizer's own bookkeeping needs room of its own.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMaxPeakKib = 1024 * 1024;
#else
// 40 * 1024 KiB is 40 MiB, compared with ThumbnailerRun::peakKib after every parameterized run.
constexpr long kMaxPeakKib = 40 * 1024;
#endif

// A page whose top half is one colour and bottom half another, to tell the
// thumbnail's way up.
std::string TwoToneJpeg(int width, int height, uint32_t top, uint32_t bottom) {
    // Rows with y below height / 2 take top. For a 300x900 page, rows 0 to 449 are top and rows
    // 450 to 899 are bottom.
    return DrawnJpeg(width, height, [&](int, int y) { return y < height / 2 ? top : bottom; });
}

// Writes the entries as a ZIP at folder/name and returns that path. The default name ends in .cbz.
std::string Comic(const TempFolder& folder, const std::vector<RawZipEntry>& entries,
                  const std::string& name = "comic.cbz") {
    const std::string path = folder / name;
    WriteRawZip(path, entries);
    return path;
}

// Sets the "encrypted" bit of every local and central header.
std::string WithEncryptionFlag(std::string zip) {
    for (const std::string& signature : {std::string("PK\x03\x04"), std::string("PK\x01\x02")}) {
        // In a ZIP, the general-purpose flags lie 6 bytes after a local header's signature and 8
        // bytes after a central header's signature; bit 0 of those flags marks an entry as
        // encrypted.
        const size_t flagsAt = signature[2] == '\x03' ? 6 : 8;
        // The search resumes 4 bytes on, just past the signature it found, so every later header
        // is reached.
        for (size_t at = zip.find(signature); at != std::string::npos;
             at = zip.find(signature, at + 4))
            zip[at + flagsAt] = static_cast<char>(zip[at + flagsAt] | 1);
    }
    return zip;
}

// What a run must give: a picture of that size whose centre (and, for a
// two-tone page, top and bottom) has the cover's colours, or no file at all.
struct Expected {
    // False means the run must fail and leave no file; the other fields are then not read.
    bool made = false;
    int width = 0;
    int height = 0;
    uint32_t centre = 0;
    uint32_t bottom = 0;  // the bottom row's colour where it differs from the top's
};

// bottom defaults to 0, which ExpectPicture reads as no second colour, so a pure black bottom
// could not be checked.
Expected Picture(int width, int height, uint32_t colour, uint32_t bottom = 0) {
    return Expected{true, width, height, colour, bottom};
}
// A default Expected whose made is false: the run must fail.
const Expected kNothing{};

// One row of the parameterized suite: the test's name, the comic's writer, the -s size and the
// outcome.
struct ThumbnailCase {
    const char* name;
    // Called with the case's own comics folder. It returns the path handed to the thumbnailer,
    // which need not exist or be a regular file.
    std::function<std::string(const TempFolder&)> makeComic;
    int size;
    Expected expected;
};

// Names of a folder's entries without . and .., in readdir's order. The result is empty when the
// folder cannot be opened. The suite compares it only with empty or one-element lists, so the
// order never matters.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.emplace_back(entry->d_name);
        closedir(dir);
    }
    return names;
}

// The ASSERT ends only this helper when the PNG is unreadable, so the size checks run only on a
// loaded image. The first sample lies at half the width and a quarter of the height, inside the
// top half of a two-tone page. The second sample is the last row, inside the bottom half.
void ExpectPicture(const std::string& png, const Expected& expected) {
    const QImage thumbnail(QString::fromStdString(png), "PNG");
    ASSERT_FALSE(thumbnail.isNull()) << "no PNG the toolkit can read";
    EXPECT_EQ(thumbnail.width(), expected.width);
    EXPECT_EQ(thumbnail.height(), expected.height);
    const QRgb centre = thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() / 4);
    EXPECT_TRUE(NearColour(centre, expected.bottom ? expected.centre : expected.centre, 12))
        << std::hex << centre << " is not the cover's " << expected.centre;
    if (expected.bottom) {
        const QRgb bottom = thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() - 1);
        EXPECT_TRUE(NearColour(bottom, expected.bottom, 12))
            << std::hex << bottom << " is not the cover's bottom " << expected.bottom;
    }
}

class ThumbnailerTest : public testing::TestWithParam<ThumbnailCase> {};

TEST_P(ThumbnailerTest, WritesTheReadersFirstPageOrNothing) {
    const ThumbnailCase& c = GetParam();
    // Comics and output live in separate folders, so the output folder holds only what the
    // thumbnailer writes.
    TempFolder comics;
    TempFolder out;
    const std::string comic = c.makeComic(comics);
    const std::string png = out / "cover.png";

    // The size, the comic path and the PNG path go in as separate arguments.
    const ThumbnailerRun run = RunThumbnailer({"-s", std::to_string(c.size), comic, png});
    // A run that timed out says nothing about the rest, so the test stops here.
    ASSERT_FALSE(run.timedOut) << "the thumbnailer did not end";
    EXPECT_LT(run.peakKib, kMaxPeakKib) << "the run's memory was not bounded";
    // A refused comic must exit with 1 and leave the output folder empty, with no partial PNG. The
    // message indexes FilesIn(...)[0], but gtest builds it only when the check fails, and then the
    // list has an entry.
    if (!c.expected.made) {
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(FilesIn(out.path()).empty()) << "a failed run left " << FilesIn(out.path())[0];
        return;
    }
    // On success only cover.png may exist, with no temporary file beside it.
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(FilesIn(out.path()), std::vector<std::string>{"cover.png"}) << "leftovers beside it";
    ExpectPicture(png, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Covers, ThumbnailerTest,
    testing::Values(
        // The cover is the page the reader shows first.
        ThumbnailCase{"SubfoldersBeforeTheFolderOwnPages",
                      [](const TempFolder& f) {
                          // The root holds 01.jpg and the subfolders a and b. Folder a comes
                          // before b, and a's own subfolder sub comes before a's file 02.jpg. So
                          // a/sub/09.jpg (green) is first, ahead of the root's red page.
                          return Comic(f, {{"01.jpg", SolidJpeg(40, 60, kRed)},
                                           {"b/01.jpg", SolidJpeg(40, 60, kBlue)},
                                           {"a/02.jpg", SolidJpeg(40, 60, kRed)},
                                           {"a/sub/09.jpg", SolidJpeg(40, 60, kGreen)}});
                      },
                      64, Picture(40, 60, kGreen)},
        ThumbnailCase{"NaturalOrder",
                      [](const TempFolder& f) {
                          // Natural order sorts 2 before 10, where byte order would put page10
                          // first.
                          return Comic(f, {{"page10.jpg", SolidJpeg(40, 60, kRed)},
                                           {"page2.jpg", SolidJpeg(40, 60, kGreen)}});
                      },
                      64, Picture(40, 60, kGreen)},
        ThumbnailCase{"MacFilesAndOtherFilesLeftOut",
                      [](const TempFolder& f) {
                          // Entries under __MACOSX, names starting with ._, a PNG and a text file
                          // are all passed over. The upper-case .JPEG extension still counts as a
                          // page, and only 01.JPEG is green.
                          return Comic(f, {{"__MACOSX/._01.jpg", SolidJpeg(40, 60, kRed)},
                                           {"._00.jpg", SolidJpeg(40, 60, kRed)},
                                           {"00.png", EncodePng(SolidImage(40, 60, kRed))},
                                           {"00 notes.txt", "not a page"},
                                           {"01.JPEG", SolidJpeg(40, 60, kGreen)}});
                      },
                      64, Picture(40, 60, kGreen)},
        ThumbnailCase{"DeflatedBy7Zip",
                      [](const TempFolder& f) {
                          // Two pages of 300x450, page 0 blue and the rest red. At -s 128 the
                          // height becomes 128, and the width 300 * 128 / 450 = 85.3 rounds to 85.
                          return WriteComic(f / "packed.cbz", 2, [](int page) {
                              return SolidJpeg(300, 450, page == 0 ? kBlue : kRed);
                          });
                      },
                      128, Picture(85, 128, kBlue)},
        ThumbnailCase{"ArchiveBehindAStub",
                      [](const TempFolder& f) {
                          WriteRawZip(f / "raw.zip", {{"1.jpg", SolidJpeg(40, 60, kGreen)}});
                          const std::string path = f / "stub.cbz";
                          // 5000 bytes are put in front of a whole ZIP. The offsets that raw.zip's
                          // headers record no longer match where those headers sit, yet the page
                          // must still be found.
                          WriteFileBytes(path,
                                         std::string(5000, 'M') + ReadFileBytes(f / "raw.zip"));
                          return path;
                      },
                      64, Picture(40, 60, kGreen)},
        ThumbnailCase{"NameWithQuotesAndDollars",
                      [](const TempFolder& f) {
                          // The path holds quotes, a dollar sign and backticks. The name must be
                          // opened exactly as written, with nothing in it expanded.
                          return Comic(f, {{"1.jpg", SolidJpeg(40, 60, kGreen)}},
                                       "a \"b\" $HOME 'c' `d`.cbz");
                      },
                      64, Picture(40, 60, kGreen)},

        // Sizes: the longer side is the size asked for, the page never
        // enlarged, the way up kept.
        ThumbnailCase{"TallPage",
                      [](const TempFolder& f) {
                          // 900 shrinks to 128, and 300 * 128 / 900 = 42.7 rounds to 43. A red top
                          // over a blue bottom shows the page was not turned or flipped.
                          return Comic(f, {{"1.jpg", TwoToneJpeg(300, 900, kRed, kBlue)}});
                      },
                      128, Picture(43, 128, kRed, kBlue)},
        ThumbnailCase{"WidePage",
                      [](const TempFolder& f) {
                          // The wide page mirrors the tall one: 128x43, with a green top and a red
                          // bottom.
                          return Comic(f, {{"1.jpg", TwoToneJpeg(900, 300, kGreen, kRed)}});
                      },
                      128, Picture(128, 43, kGreen, kRed)},
        ThumbnailCase{"FullSizePage",
                      [](const TempFolder& f) {
                          // 1800 * 256 / 2700 = 170.7, which rounds to 171.
                          return Comic(f, {{"1.jpg", TwoToneJpeg(1800, 2700, kBlue, kGreen)}});
                      },
                      256, Picture(171, 256, kBlue, kGreen)},
        ThumbnailCase{"PageSmallerThanTheSize",
                      [](const TempFolder& f) {
                          // Both sides are below the size, so the page stays 40x60 and is not
                          // enlarged to 256 tall.
                          return Comic(f, {{"1.jpg", SolidJpeg(40, 60, kRed)}});
                      },
                      256, Picture(40, 60, kRed)},
        ThumbnailCase{"PageOfExactlyTheSize",
                      [](const TempFolder& f) {
                          // The longer side already equals the size, so 256x100 stays unscaled.
                          return Comic(f, {{"1.jpg", SolidJpeg(256, 100, kBlue)}});
                      },
                      256, Picture(256, 100, kBlue)},
        ThumbnailCase{"SliverKeepsOnePixel",
                      [](const TempFolder& f) {
                          // 8 * 64 / 2000 = 0.256 would round to no rows, but the thumbnail keeps
                          // at least one.
                          return Comic(f, {{"1.jpg", SolidJpeg(2000, 8, kGreen)}});
                      },
                      64, Picture(64, 1, kGreen)},

        // Hostile and broken files: no thumbnail, nothing left behind.
        ThumbnailCase{"DecompressionBomb",
                      [](const TempFolder& f) { return WriteBombComic(f.path(), 48u << 20); }, 128,
                      kNothing},
        ThumbnailCase{"PageLargerThanAnyPage",
                      [](const TempFolder& f) { return WriteBombComic(f.path(), 200u << 20); }, 128,
                      kNothing},
        ThumbnailCase{"ScanBomb",
                      [](const TempFolder& f) {
                          // A progressive JPEG of 1024x1024 has its last scan repeated 10000
                          // times. Each repeat is more decoding work on the same page, and the run
                          // must fail within its time and memory bounds.
                          const std::string page = WithLastScanRepeated(
                              EncodeProgressiveJpeg(SolidImage(1024, 1024, kRed)), 10000);
                          return Comic(f, {{"1.jpg", page}});
                      },
                      128, kNothing},
        ThumbnailCase{"HugeDimensions",
                      [](const TempFolder& f) {
                          // The header claims 60000x60000, which is 3.6 billion pixels, over data
                          // for only 64x64. The run must fail while staying under kMaxPeakKib.
                          return Comic(
                              f,
                              {{"1.jpg", WithClaimedSize(SolidJpeg(64, 64, kRed), 60000, 60000)}});
                      },
                      128, kNothing},
        ThumbnailCase{"Encrypted",
                      [](const TempFolder& f) {
                          // A plain ZIP is made first, then every header's encrypted bit is set.
                          // The entry's bytes stay as they were, yet the run must refuse the
                          // archive.
                          WriteRawZip(f / "plain.zip", {{"1.jpg", SolidJpeg(40, 60, kRed)}});
                          const std::string path = f / "encrypted.cbz";
                          WriteFileBytes(path, WithEncryptionFlag(ReadFileBytes(f / "plain.zip")));
                          return path;
                      },
                      128, kNothing},
        ThumbnailCase{"NoPages",
                      [](const TempFolder& f) {
                          // cover.png holds only the text "png", and no entry here counts as a
                          // page.
                          return Comic(f, {{"readme.txt", "words"}, {"cover.png", "png"}});
                      },
                      128, kNothing},
        ThumbnailCase{"MoreEntriesThanAnyComic",
                      [](const TempFolder& f) {
                          // 0.jpg is a valid root page and n holds no pages, so the failure comes
                          // from the 20001 entries alone.
                          std::vector<RawZipEntry> entries{{"0.jpg", SolidJpeg(40, 60, kRed)}};
                          for (int i = 1; i <= 20000; ++i)
                              entries.push_back({"n/" + std::to_string(i) + ".txt", ""});
                          return Comic(f, entries);
                      },
                      128, kNothing},
        ThumbnailCase{"EmptyArchive", [](const TempFolder& f) { return Comic(f, {}); }, 128,
                      kNothing},
        ThumbnailCase{"TruncatedArchive",
                      [](const TempFolder& f) {
                          // Keeping only the first half drops the archive's tail, where its
                          // central directory lies.
                          WriteRawZip(f / "whole.zip", {{"1.jpg", SolidJpeg(400, 600, kRed)}});
                          const std::string whole = ReadFileBytes(f / "whole.zip");
                          const std::string path = f / "cut.cbz";
                          WriteFileBytes(path, whole.substr(0, whole.size() / 2));
                          return path;
                      },
                      128, kNothing},
        ThumbnailCase{"DamagedPageData",
                      [](const TempFolder& f) {
                          WriteRawZip(f / "whole.zip", {{"1.jpg", SolidJpeg(400, 600, kRed)}});
                          std::string bytes = ReadFileBytes(f / "whole.zip");
                          // One byte a third of the way in is XORed with 0x5A; the rest of the
                          // archive is unchanged.
                          bytes[bytes.size() / 3] =
                              static_cast<char>(bytes[bytes.size() / 3] ^ 0x5A);
                          const std::string path = f / "damaged.cbz";
                          WriteFileBytes(path, bytes);
                          return path;
                      },
                      128, kNothing},
        ThumbnailCase{"PageThatIsNoJpeg",
                      [](const TempFolder& f) {
                          // A page with the right name whose bytes are 4000 letters x.
                          return Comic(f, {{"1.jpg", std::string(4000, 'x')}});
                      },
                      128, kNothing},
        ThumbnailCase{"NoZipAtAll",
                      [](const TempFolder& f) {
                          // 70000 identical bytes, with no ZIP signature among them.
                          WriteFileBytes(f / "noise.cbz", std::string(70000, '\x5A'));
                          return f / "noise.cbz";
                      },
                      128, kNothing},
        ThumbnailCase{"MissingFile", [](const TempFolder& f) { return f / "gone.cbz"; }, 128,
                      kNothing},
        ThumbnailCase{"Folder", [](const TempFolder& f) { return f.path(); }, 128, kNothing},
        // A named pipe with no writer would block a plain open for ever.
        ThumbnailCase{"NamedPipe",
                      [](const TempFolder& f) {
                          // mkfifo makes a pipe that no process writes to. The run must fail,
                          // within the timeout, instead of waiting for a writer.
                          mkfifo((f / "pipe.cbz").c_str(), 0600);
                          return f / "pipe.cbz";
                      },
                      128, kNothing}),
    [](const testing::TestParamInfo<ThumbnailCase>& info) { return std::string(info.param.name); });

// %20 and %24 decode to the space and the dollar in the name written, so the thumbnailer must turn
// the URI back into that path.
TEST(ThumbnailerTest, TakesTheFileUriFileManagersPass) {
    TempFolder comics;
    TempFolder out;
    Comic(comics, {{"1.jpg", SolidJpeg(40, 60, kBlue)}}, "my comic $1.cbz");
    const std::string uri = "file://" + comics.path() + "/my%20comic%20%241.cbz";
    const ThumbnailerRun run = RunThumbnailer({"-s", "128", uri, out / "cover.png"});
    ASSERT_EQ(run.status, 0);
    ExpectPicture(out / "cover.png", Picture(40, 60, kBlue));
}

// Output into a missing folder, then onto a path that is a folder: both runs exit with 1.
TEST(ThumbnailerTest, AnOutputThatCannotBeWrittenFailsKeepingWhatWasThere) {
    TempFolder comics;
    TempFolder out;
    const std::string comic = Comic(comics, {{"1.jpg", SolidJpeg(40, 60, kBlue)}});
    // Into a folder that does not exist.
    EXPECT_EQ(RunThumbnailer({"-s", "128", comic, out / "missing/cover.png"}).status, 1);
    // Over a folder of that name, which must stay as it was.
    mkdir((out / "cover.png").c_str(), 0700);
    // The folder named cover.png must still be a folder afterwards, and nothing else, such as a
    // temporary file, may appear beside it.
    EXPECT_EQ(RunThumbnailer({"-s", "128", comic, out / "cover.png"}).status, 1);
    struct stat info {};
    ASSERT_EQ(stat((out / "cover.png").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(FilesIn(out.path()), std::vector<std::string>{"cover.png"});
}

// A size that is not a number and too few arguments both exit with 2, while --help exits with 0.
TEST(ThumbnailerTest, ABadCommandLineIsUsageError) {
    EXPECT_EQ(RunThumbnailer({"-s", "big", "a.cbz", "o.png"}).status, 2);
    EXPECT_EQ(RunThumbnailer({"a.cbz"}).status, 2);
    EXPECT_EQ(RunThumbnailer({"--help"}).status, 0);
}

// File managers start the thumbnailer for every comic a folder shows: it
// must not pay for loading a window toolkit it never uses.
TEST(ThumbnailerTest, LinksNoToolkitLibrary) {
    // readelf -d prints the dynamic section. Its NEEDED lines name only the shared libraries the
    // binary asks for directly, so libraries pulled in through those are not checked.
    const CommandRun readelf = ShellOutput("readelf -d " + ShellQuote(ThumbnailerPath()));
    ASSERT_EQ(readelf.status, 0) << "readelf failed";
    std::string needed;
    std::istringstream lines(readelf.output);
    for (std::string line; std::getline(lines, line);)
        if (line.find("(NEEDED)") != std::string::npos) needed += line + "\n";
    // The JPEG library must be among them, and no library whose name contains libQt.
    EXPECT_NE(needed.find("libturbojpeg"), std::string::npos) << needed;
    EXPECT_EQ(needed.find("libQt"), std::string::npos) << needed;
}

}  // namespace
