#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <stdexcept>

#include "graphics/Image.h"
#include "support/FileBytes.h"
#include "support/JpegFile.h"
#include "support/PictureBytes.h"
#include "support/ResidentPeak.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

namespace {

constexpr int64_t kMiB = int64_t{1} << 20;

// Pages made to hang the reader or exhaust its memory, and large honest ones.
// Each is made in the folder before the memory's peak is reset; the page must
// then open (or not) as stated without the peak rising above the bound.
struct HostilePageCase {
    const char* name;
    std::function<std::string(const TempFolder&)> make;
    bool picture;
    int width;  // expected when there is a picture
    int height;
    int64_t maxGrowthMiB;
};

void PrintTo(const HostilePageCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Write(const TempFolder& folder, const std::string& name, const std::string& bytes) {
    WriteFileBytes(folder / name, bytes);
    return folder / name;
}

// Makes the file `tail` bytes longer without writing them: a hole the file
// system stores as nothing, read back as zeros.
std::string WithSparseTail(const std::string& path, int64_t tail) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    const off_t size = descriptor < 0 ? -1 : ::lseek(descriptor, 0, SEEK_END);
    const bool grown = size >= 0 && ::ftruncate(descriptor, size + tail) == 0;
    if (descriptor >= 0) ::close(descriptor);
    if (!grown) throw std::runtime_error("cannot grow " + path);
    return path;
}

constexpr int64_t kTwoGiB = int64_t{2} << 30;

// A photograph-sized page that is not flat, so that its data has some bulk.
QImage Gradient(int width, int height) {
    QImage page(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            page.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF));
    return page;
}

std::string RepeatedScans(int size, int repeats) {
    return WithLastScanRepeated(EncodeProgressiveJpeg(SolidImage(size, size, 0x808080)), repeats);
}

class ImageHostilePageTest : public testing::TestWithParam<HostilePageCase> {};

TEST_P(ImageHostilePageTest, OpensAsExpectedWithinBoundedMemory) {
    const HostilePageCase& c = GetParam();
    TempFolder folder;
    const std::string path = c.make(folder);
    const ResidentPeak peak;
    if (!peak.Started()) GTEST_SKIP() << "the system does not let the memory's peak be reset";

    bool hasPicture = false;
    int width = 0, height = 0;
    {
        Watchdog watchdog(std::string("opening the page of ") + c.name, 120);
        const Image image(path);
        hasPicture = image.HasPicture();
        width = image.Width();
        height = image.Height();
    }

    EXPECT_EQ(hasPicture, c.picture);
    if (c.picture) {
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    } else {
        EXPECT_EQ(width, 0);
    }
    RecordProperty("peak_growth_mib", static_cast<int>(peak.Growth() / kMiB));
    EXPECT_LT(peak.Growth(), c.maxGrowthMiB * kMiB) << "peak " << peak.Growth() / kMiB << " MiB";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ImageHostilePageTest,
    testing::Values(
        // Each repetition is a pass over 4000x4000 pixels: over a minute in all.
        HostilePageCase{
            "ProgressiveJpegRepeatingItsLastScan",
            [](const TempFolder& f) { return Write(f, "scans.jpg", RepeatedScans(4000, 10000)); },
            false, 0, 0, 64},
        // Garbage after the start marker: the toolkit's JPEG reader would take
        // it, and decode every scan.
        HostilePageCase{"RepeatedScansBehindAStrayByteAfterTheStartMarker",
                        [](const TempFolder& f) {
                            std::string jpeg = RepeatedScans(1024, 10000);
                            jpeg.insert(2, 1, '\0');
                            return Write(f, "stray.jpg", jpeg);
                        },
                        false, 0, 0, 64},
        // 3 KB that decode to 763 MiB of grey.
        HostilePageCase{"JpegHeaderClaiming14142Squared",
                        [](const TempFolder& f) {
                            return Write(f, "claim.jpg",
                                         WithClaimedSize(EncodeJpeg(SolidImage(16, 16, 0x808080)),
                                                         14142, 14142));
                        },
                        false, 0, 0, 64},
        // 1.5 GB as the reader decodes it (8 bytes a pixel), 748 MiB more as a page.
        HostilePageCase{"SixteenBitPng14000Squared",
                        [](const TempFolder& f) {
                            return Write(f, "deep.png", EncodeBlankRgba64Png(14000, 14000));
                        },
                        false, 0, 0, 64},
        // 275 MiB as the reader decodes it and 137 MiB as a page: within the limits.
        HostilePageCase{"SixteenBitPng6000Squared",
                        [](const TempFolder& f) {
                            return Write(f, "deep.png", EncodeBlankRgba64Png(6000, 6000));
                        },
                        true, 6000, 6000, 1024},
        // 366 MiB as a page: the largest honest pages must still open.
        HostilePageCase{"BaselineJpeg8000x12000",
                        [](const TempFolder& f) {
                            WriteJpeg(f / "large.jpg", 8000, 12000, 0x336699);
                            return f / "large.jpg";
                        },
                        true, 8000, 12000, 1024},
        HostilePageCase{"JpegFollowedBy2GiBOfZeros",
                        [](const TempFolder& f) {
                            return WithSparseTail(
                                Write(f, "tail.jpg", EncodeJpeg(Gradient(640, 480))), kTwoGiB);
                        },
                        true, 640, 480, 64},
        // Without its end marker, only what the frame's data could take is read.
        HostilePageCase{"JpegWithoutItsEndMarkerFollowedBy2GiBOfZeros",
                        [](const TempFolder& f) {
                            std::string jpeg = EncodeJpeg(Gradient(640, 480));
                            jpeg.resize(jpeg.size() - 2);
                            return WithSparseTail(Write(f, "open.jpg", jpeg), kTwoGiB);
                        },
                        true, 640, 480, 128},
        HostilePageCase{"PngFollowedBy2GiBOfZeros",
                        [](const TempFolder& f) {
                            return WithSparseTail(
                                Write(f, "tail.png", EncodePng(Gradient(640, 480))), kTwoGiB);
                        },
                        true, 640, 480, 64}),
    [](const testing::TestParamInfo<HostilePageCase>& info) { return info.param.name; });

}  // namespace
