// Where the thumbnailer writes its PNG: into the output file itself, which a
// client may have made and still hold open, and never through something
// else standing at the output's name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "ThumbnailerRun.h"
#include "support/FileBytes.h"
#include "support/PictureBytes.h"
#include "support/RawZip.h"
#include "support/TempFolder.h"

namespace {

const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

std::string BlueComic(const TempFolder& folder) {
    const std::string path = folder / "comic.cbz";
    WriteRawZip(path, {{"1.jpg", EncodeJpeg(SolidImage(40, 60, 0x2040D0))}});
    return path;
}

// Everything a descriptor's file holds, read from its start.
std::string ReadThrough(int fd) {
    std::string bytes;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t count = pread(fd, buffer, sizeof buffer, at);
        if (count <= 0) return bytes;
        bytes.append(buffer, static_cast<size_t>(count));
        at += count;
    }
}

}  // namespace

// tumbler makes an empty file for the thumbnail, runs the thumbnailer on its
// name, then reads the picture through the descriptor it made the file with.
TEST(ThumbnailerOutputTest, AClientReadsThePictureThroughTheFileItMade) {
    TempFolder comics;
    TempFolder out;
    const std::string png = out / "tumbler-A1b2C3.png";
    const int fd = open(png.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const ThumbnailerRun run = RunThumbnailer({"-s", "128", BlueComic(comics), png});
    const std::string seen = ReadThrough(fd);
    struct stat held {};
    struct stat named {};
    fstat(fd, &held);
    close(fd);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(seen.substr(0, kPngSignature.size()), kPngSignature)
        << "the client's descriptor reads " << seen.size() << " bytes and no PNG";
    EXPECT_EQ(seen, ReadFileBytes(png));
    ASSERT_EQ(stat(png.c_str(), &named), 0);
    EXPECT_EQ(named.st_ino, held.st_ino) << "another file took the output's name";
}

// Whatever stands at the output's name that is not a file stays as it was: a
// link is not written through (a planted one would overwrite its target), and
// a pipe with no reader does not keep the run waiting.
struct NotAFileCase {
    const char* name;
    std::function<void(const TempFolder&, const std::string& output)> place;
    std::function<void(const TempFolder&, const std::string& output)> expectUnchanged;
};

class ThumbnailerOutputNotAFileTest : public testing::TestWithParam<NotAFileCase> {};

TEST_P(ThumbnailerOutputNotAFileTest, FailsLeavingItAsItWas) {
    TempFolder comics;
    TempFolder out;
    const std::string output = out / "cover.png";
    GetParam().place(out, output);
    const ThumbnailerRun run = RunThumbnailer({"-s", "128", BlueComic(comics), output});
    EXPECT_FALSE(run.timedOut) << "the run waited on what stands at the output";
    EXPECT_EQ(run.status, 1);
    GetParam().expectUnchanged(out, output);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, ThumbnailerOutputNotAFileTest,
    testing::Values(NotAFileCase{"LinkToAFile",
                                 [](const TempFolder& out, const std::string& output) {
                                     WriteFileBytes(out / "victim.txt", "keep me");
                                     symlink((out / "victim.txt").c_str(), output.c_str());
                                 },
                                 [](const TempFolder& out, const std::string& output) {
                                     struct stat info {};
                                     ASSERT_EQ(lstat(output.c_str(), &info), 0);
                                     EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link was replaced";
                                     EXPECT_EQ(ReadFileBytes(out / "victim.txt"), "keep me");
                                 }},
                    NotAFileCase{"PipeWithoutReader",
                                 [](const TempFolder&, const std::string& output) {
                                     mkfifo(output.c_str(), 0600);
                                 },
                                 [](const TempFolder&, const std::string& output) {
                                     struct stat info {};
                                     ASSERT_EQ(lstat(output.c_str(), &info), 0);
                                     EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe was replaced";
                                 }}),
    [](const testing::TestParamInfo<NotAFileCase>& info) { return std::string(info.param.name); });
