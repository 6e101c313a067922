// A page decoded at a reduced size and shrunk to the size it is shown at
// looks as the whole page shrunk to that size does. On the sample comic's
// pages (panels, gradients, lettering, screen-tone grain), fitted into the
// page area of a maximized window on a 1280x1024 screen at the desktop's
// scale 1, 1.5 and 2, the two differ by at most kMaxMeanError levels (of
// 255) a channel on average, and agree in tone: their means are within
// kMaxToneShift.
//
// Why that is invisible: the differences are not spread over the page but
// sit on the edges of lines and letters, where the reduced decode is the
// slightly sharper of the two (the decoder's reduction drops detail finer
// than its grid, where averaging the whole page blends it in); flat colour,
// gradients and tones agree to a level or two, below the 1 % step that an
// eye can tell apart on an 8-bit screen even side by side, and on an edge
// the eye sees the edge, not a few levels on its either side.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "SampleComic.h"
#include "graphics/Image.h"
#include "graphics/ImagePicture.h"
#include "support/TempFolder.h"

namespace {

constexpr double kMaxMeanError = 3.0;
constexpr double kMaxToneShift = 0.5;
constexpr int kSamplePages = 3;

struct Difference {
    double meanError = 0;  // mean of |a - b| over every channel of every pixel
    double toneShift = 0;  // |mean of a - mean of b|
};

Difference Compare(const QImage& a, const QImage& b) {
    double absolute = 0, signedSum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            for (int shift : {16, 8, 0}) {
                const int difference =
                    static_cast<int>((rowA[x] >> shift) & 0xFF) - ((rowB[x] >> shift) & 0xFF);
                absolute += std::abs(difference);
                signedSum += difference;
            }
        }
    }
    const double channels = 3.0 * a.width() * a.height();
    return Difference{absolute / channels, std::abs(signedSum) / channels};
}

struct ScaleCase {
    const char* name;
    PictureSize shown;  // the 1800 x 2700 page fitted into the page area
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.shown.width << "x" << c.shown.height;
}

class ScaledDecodeErrorTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledDecodeErrorTest, DiffersFromTheWholeDecodeByLessThanTheBound) {
    const ScaleCase& c = GetParam();
    TempFolder folder;
    for (int index = 0; index < kSamplePages; ++index) {
        const std::string path = folder / ("page" + std::to_string(index) + ".jpg");
        WriteSamplePage(path, index, 1800, 2700);
        Image whole(path);
        Image reduced(path, ShownSize::Exactly(c.shown));
        ASSERT_LT(reduced.DecodedSize().width, 1800) << "the page was not decoded reduced";

        const QImage& expected = whole.picture().ScaledCopy(c.shown.width, c.shown.height);
        const QImage& actual = reduced.picture().ScaledCopy(c.shown.width, c.shown.height);
        ASSERT_EQ(actual.size(), expected.size());
        const Difference difference = Compare(actual, expected);
        std::printf("page %d at %dx%d, decoded %dx%d: mean error %.2f, tone shift %.2f\n", index,
                    c.shown.width, c.shown.height, reduced.DecodedSize().width,
                    reduced.DecodedSize().height, difference.meanError, difference.toneShift);
        EXPECT_LE(difference.meanError, kMaxMeanError) << "page " << index;
        EXPECT_LE(difference.toneShift, kMaxToneShift) << "page " << index;
    }
}

// The page area of a maximized window on a 1280x1024 screen is about 1280
// x 666 pixels at scale 1; at 1.5 and 2 the same area has that many more
// device pixels.
INSTANTIATE_TEST_SUITE_P(DesktopScales, ScaledDecodeErrorTest,
                         testing::Values(ScaleCase{"Scale1", {446, 666}},
                                         ScaleCase{"Scale1_5", {669, 999}},
                                         ScaleCase{"Scale2", {892, 1332}}),
                         [](const testing::TestParamInfo<ScaleCase>& info) {
                             return info.param.name;
                         });

}  // namespace
