/*
 * Checks that a path holding no decodable picture gives an empty Image without a decode starting.
 * The paths are missing, empty, text, a folder, a named pipe, a zip archive, or a damaged JPEG or
 * PNG. Each case's make function builds its path in a fresh folder. The test then reads
 * DecodeCount, opens the path under a 60-second watchdog, and checks every accessor, the 96-dpi
 * default and the unchanged count.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "graphics/Image.h"
#include "support/FileBytes.h"
#include "support/PictureBytes.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

namespace {

// Each case prepares a path in the folder; the file there is no picture.
struct BadFileCase {
    const char* name;
    // Called with the test's folder; returns the path to open, which may name nothing at all.
    std::function<std::string(const TempFolder&)> make;
};

// The file is made by code, which cannot be printed: its name says what it is.
void PrintTo(const BadFileCase& c, std::ostream* out) {
    *out << c.name;
}

// Returns the full path so a case's lambda can hand it straight back.
std::string Write(const TempFolder& folder, const std::string& name, const std::string& bytes) {
    WriteFileBytes(folder / name, bytes);
    return folder / name;
}

// A valid small JPEG that the cases below cut or damage.
std::string SmallJpeg() {
    return EncodeJpeg(SolidImage(16, 16, 0x808080));
}

class ImageWithoutPictureTest : public testing::TestWithParam<BadFileCase> {};

TEST_P(ImageWithoutPictureTest, GivesAnEmptyImageWithoutDecoding) {
    TempFolder folder;
    const std::string path = GetParam().make(folder);
    // Read after the file is made, so only the opening is measured.
    const int64_t before = Image::DecodeCount();

    // A file that is no picture must not be waited on either.
    std::optional<Watchdog> watchdog(std::in_place, std::string("opening ") + GetParam().name, 60);
    const Image image(path);
    watchdog.reset();

    EXPECT_FALSE(image.HasPicture());
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(image.Height(), 0);
    EXPECT_EQ(image.FrameCount(), 0u);
    // Even without a picture, the resolution reports the 96 default.
    EXPECT_FLOAT_EQ(image.HorizontalResolution(), 96.0f);
    EXPECT_FLOAT_EQ(image.VerticalResolution(), 96.0f);
    EXPECT_EQ(Image::DecodeCount(), before);
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, ImageWithoutPictureTest,
    testing::Values(
        BadFileCase{"Missing", [](const TempFolder& f) { return f / "missing.jpg"; }},
        BadFileCase{"Empty", [](const TempFolder& f) { return Write(f, "empty.jpg", ""); }},
        BadFileCase{"Text",
                    [](const TempFolder& f) {
                        return Write(f, "notes.jpg", "These are not the pages you are after.\n");
                    }},
        BadFileCase{"Folder",
                    [](const TempFolder& f) {
                        // A directory under a picture's name.
                        std::filesystem::create_directory(f / "folder.jpg");
                        return f / "folder.jpg";
                    }},
        BadFileCase{"NamedPipe",
                    [](const TempFolder& f) {
                        const std::string path = f / "pipe.jpg";
                        // Opening a named pipe for reading blocks until a writer appears; none
                        // ever does, so a reader that opens it would hang until the watchdog
                        // fires.
                        if (::mkfifo(path.c_str(), 0600) != 0)
                            throw std::runtime_error("mkfifo failed");
                        return path;
                    }},
        BadFileCase{"ZipArchive",
                    [](const TempFolder& f) {
                        // The zip local-header signature followed by zeros, under a .cbz name.
                        return Write(f, "comic.cbz",
                                     std::string("PK\x03\x04", 4) + std::string(100000, '\0'));
                    }},
        BadFileCase{"JpegStartThenGarbage",
                    [](const TempFolder& f) {
                        // A JPEG start and an application marker, then filler instead of segments.
                        return Write(f, "damaged.jpg",
                                     std::string("\xFF\xD8\xFF\xE0", 4) + std::string(500, 'x'));
                    }},
        BadFileCase{
            "JpegCutBeforeItsFrameHeader",
            [](const TempFolder& f) { return Write(f, "cut.jpg", SmallJpeg().substr(0, 40)); }},
        BadFileCase{"JpegWithDestroyedTables",
                    [](const TempFolder& f) {
                        std::string jpeg = SmallJpeg();
                        const size_t tables = jpeg.find("\xFF\xC4");
                        // The offset of 4 skips the marker and its two length bytes, so 40 bytes
                        // of the first table segment's body become 0xFF.
                        jpeg.replace(tables + 4, 40, std::string(40, '\xFF'));
                        return Write(f, "tables.jpg", jpeg);
                    }},
        BadFileCase{"PngCutShort",
                    [](const TempFolder& f) {
                        const std::string png = EncodePng(SolidImage(50, 50, 0x00FF00));
                        // Half the PNG: its headers and some image data, but not the rest.
                        return Write(f, "cut.png", png.substr(0, png.size() / 2));
                    }},
        BadFileCase{"PngHeaderOnly",
                    [](const TempFolder& f) {
                        // 33 bytes is the 8-byte signature plus the 25-byte IHDR chunk, so the
                        // size is known but no pixel data follows.
                        return Write(f, "header.png",
                                     EncodePng(SolidImage(50, 50, 0x00FF00)).substr(0, 33));
                    }}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

}  // namespace
