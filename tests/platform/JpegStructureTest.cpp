#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "graphics/JpegStructure.h"
#include "support/PictureBytes.h"

namespace {

std::string Segment(unsigned marker, const std::string& body) {
    const size_t length = body.size() + 2;
    return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8),
                       static_cast<char>(length & 0xFF)} +
           body;
}

const std::string kStart("\xFF\xD8", 2);
const std::string kEnd("\xFF\xD9", 2);

// A 16x16 frame of three components, all sampled 1x1, ids 1..3.
std::string Frame(unsigned marker = 0xC0) {
    return Segment(marker, std::string("\x08\x00\x10\x00\x10\x03"
                                       "\x01\x11\x00\x02\x11\x00\x03\x11\x00",
                                       15));
}

// A scan header for components 1..count, then its entropy-coded data.
std::string Scan(const std::string& data, int count = 3) {
    std::string body(1, static_cast<char>(count));
    for (int id = 1; id <= count; ++id) body += {static_cast<char>(id), '\0'};
    body += std::string("\x00\x3F\x00", 3);
    return Segment(0xDA, body) + data;
}

const std::string kData("\x12\x34\x56", 3);

struct ScanCountCase {
    const char* name;
    std::string bytes;
    int scans;
    bool progressive;
};

void PrintTo(const ScanCountCase& c, std::ostream* out) {
    *out << c.name;
}

class JpegScanCountTest : public testing::TestWithParam<ScanCountCase> {};

TEST_P(JpegScanCountTest, CountsTheScansTheDecoderWouldMeet) {
    const JpegStructure structure = JpegStructure::Read(GetParam().bytes);

    EXPECT_EQ(structure.Scans(), GetParam().scans);
    EXPECT_EQ(structure.Progressive(), GetParam().progressive);
}

std::string Exif(const std::string& thumbnail) {
    return Segment(0xE1, std::string("Exif\0\0", 6) + thumbnail);
}

INSTANTIATE_TEST_SUITE_P(
    HandMade, JpegScanCountTest,
    testing::Values(
        ScanCountCase{"OneBaselineScan", kStart + Frame() + Scan(kData) + kEnd, 1, false},
        ScanCountCase{"ProgressiveFrame",
                      kStart + Frame(0xC2) + Scan(kData) + Scan(kData, 1) + Scan(kData, 1) + kEnd,
                      3, true},
        // A 0xFF in the data is stuffed with 0x00; read as a marker with a
        // length, it would swallow the next scan.
        ScanCountCase{"StuffedFfInData",
                      kStart + Frame() + Scan(std::string("\x11\xFF\x00\xDA\x00\x40\x22", 7)) +
                          Scan(kData) + kEnd,
                      2, false},
        // Restart markers carry no length and do not end the scan.
        ScanCountCase{"RestartMarkersInData",
                      kStart + Frame() +
                          Scan(std::string("\x11\xFF\xD0\x22\xDA\xFF\xD1\x33\xFF\x00", 10)) +
                          Scan(kData) + kEnd,
                      2, false},
        // Fill bytes may come before any marker, also before a stuffed zero.
        ScanCountCase{"FillBytesBeforeMarkers",
                      kStart + Frame() + Scan(std::string("\x11\xFF\xFF\x00\x22\xFF\xFF", 7)) +
                          Scan(kData) + std::string("\xFF\xFF\xFF", 3) + kEnd,
                      2, false},
        // An EXIF thumbnail is a whole JPEG with scans of its own.
        ScanCountCase{"ThumbnailInApp1",
                      kStart + Exif(kStart + Frame() + Scan(kData) + Scan(kData) + kEnd) + Frame() +
                          Scan(kData) + kEnd,
                      1, false},
        // The decoder skips bytes between segments up to the next marker.
        ScanCountCase{"StrayBytesBetweenSegments",
                      kStart + std::string("\x00\x41\xFF\x00", 4) + Frame() + std::string("junk") +
                          Scan(kData) + kEnd,
                      1, false},
        ScanCountCase{"ScanHeaderCutShort", kStart + Frame() + Scan(kData) + Scan("").substr(0, 8),
                      1, false},
        // A segment longer than the file: nothing after its start is read.
        ScanCountCase{"SegmentLongerThanTheFile",
                      kStart + Frame() + std::string("\xFF\xE1\x7F\xFF", 4) + Scan(kData) + kEnd, 0,
                      false},
        ScanCountCase{"ScansAfterTheEndMarker",
                      kStart + Frame() + Scan(kData) + kEnd + Scan(kData) + Scan(kData), 1, false},
        ScanCountCase{"NoStartMarker", Frame() + Scan(kData) + kEnd, 0, false},
        ScanCountCase{"ThousandsOfRepeatedScans",
                      [] {
                          std::string bytes = kStart + Frame(0xC2);
                          for (int i = 0; i < 5000; ++i) bytes += Scan(kData, 1);
                          return bytes + kEnd;
                      }(),
                      5000, true}),
    [](const testing::TestParamInfo<ScanCountCase>& info) { return info.param.name; });

TEST(JpegStructureTest, ReadsWhatTheEncoderWrites) {
    QImage page(97, 61, QImage::Format_RGB32);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) page.setPixel(x, y, qRgb(x * 7, y * 13, x ^ y));
    const std::string baseline = EncodeJpeg(page);
    const std::string progressive = EncodeProgressiveJpeg(page);

    const JpegStructure plain = JpegStructure::Read(baseline);
    const JpegStructure stepwise = JpegStructure::Read(progressive);

    EXPECT_EQ(plain.Scans(), 1);
    EXPECT_FALSE(plain.NeedsCoefficientBuffer());
    EXPECT_EQ(plain.Width(), 97);
    EXPECT_EQ(plain.Height(), 61);
    EXPECT_EQ(plain.End(), baseline.size());
    EXPECT_EQ(stepwise.Scans(), 10);
    EXPECT_TRUE(stepwise.Progressive());
    EXPECT_TRUE(stepwise.NeedsCoefficientBuffer());
    EXPECT_EQ(stepwise.End(), progressive.size());
    // A standard progression visits each block about five times.
    EXPECT_GE(stepwise.ScannedBlocks(), 4 * stepwise.FrameBlocks());
    EXPECT_LE(stepwise.ScannedBlocks(), 6 * stepwise.FrameBlocks());
}

TEST(JpegStructureTest, MeasuresBlocksAndCoefficientsAtTheirSampling) {
    // 4000x4000 at 4:2:0: luma 500x500 blocks, each chroma 250x250.
    const std::string frame = Segment(0xC2, std::string("\x08\x0F\xA0\x0F\xA0\x03"
                                                        "\x01\x22\x00\x02\x11\x00\x03\x11\x00",
                                                        15));
    const JpegStructure structure =
        JpegStructure::Read(kStart + frame + Scan(kData) + Scan(kData, 1) + kEnd);

    EXPECT_EQ(structure.FrameBlocks(), 500 * 500 + 2 * 250 * 250);
    EXPECT_EQ(structure.ScannedBlocks(), structure.FrameBlocks() + 500 * 500);
    EXPECT_EQ(structure.CoefficientBytes(), structure.FrameBlocks() * 64 * 2);
}

TEST(JpegStructureTest, EndsAtTheEndMarkerOrWhereTheFramesDataMustHaveEnded) {
    const std::string page = kStart + Frame() + Scan(kData);
    const std::string trailer(40 << 20, '\0');

    const JpegStructure ended = JpegStructure::Read(page + kEnd + trailer);
    const JpegStructure open = JpegStructure::Read(page + trailer);

    EXPECT_EQ(ended.End(), page.size() + kEnd.size());
    // 16x16 with three components: 768 samples, however they were coded,
    // come nowhere near the trailer's 40 MiB.
    EXPECT_GT(open.End(), page.size());
    EXPECT_LT(open.End(), size_t{20} << 20);
}

}  // namespace
