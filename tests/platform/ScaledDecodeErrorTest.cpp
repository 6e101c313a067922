// A page decoded at a reduced size and shrunk to the size it is shown at
// looks as the whole page shrunk to that size does. On the sample comic's
// pages (panels, gradients, lettering, screen-tone grain), fitted into the
// page area of a maximized window on a 1280x1024 screen at the desktop's
// scale 1, 1.5 and 2, and at the sizes where a reduction is shrunk least
// after (a half by a little, a quarter and an eighth by half), the two
// differ by at most kMaxMeanError levels (of 255) a channel on average
// (measured: under 1.6 at the desktop's sizes, 2.5 for an eighth, a page
// shown under 170 pixels high), agree in tone (their means are within
// kMaxToneShift), and the reduced one keeps at least kMinSharpness of the
// whole one's edge contrast (measured: 0.93 and more).
//
// Why that is invisible: the differences are not spread over the page but
// sit on the edges of lines and letters, as a blur of a fraction of a pixel;
// flat colour, gradients and tones agree to a fraction of a level, below the
// 1 % step an eye can tell apart on an 8-bit screen even side by side, and
// the edges keep over nine tenths of their contrast, which no reader sees at
// the size the page is shown. (A quarter shrunk by only a little kept four
// fifths, which did show on the lettering under a magnifier: see
// DecoderReductions.cpp.)
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "SampleComic.h"
#include "graphics/Image.h"
#include "graphics/ImagePicture.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace {

constexpr double kMaxMeanError = 3.0;
constexpr double kMaxToneShift = 0.5;
constexpr double kMinSharpness = 0.9;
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

// The edges' contrast: every channel's difference to the pixel on the right
// and to the one below, summed.
double EdgeContrast(const QImage& image) {
    double sum = 0;
    for (int y = 0; y + 1 < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* below = reinterpret_cast<const QRgb*>(image.constScanLine(y + 1));
        for (int x = 0; x + 1 < image.width(); ++x)
            for (int shift : {16, 8, 0}) {
                const int here = static_cast<int>((row[x] >> shift) & 0xFF);
                sum += std::abs(here - static_cast<int>((row[x + 1] >> shift) & 0xFF)) +
                       std::abs(here - static_cast<int>((below[x] >> shift) & 0xFF));
            }
    }
    return sum;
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
        WriteFileBytes(path, SamplePageJpeg(index, 1800, 2700));
        Image whole(path);
        Image reduced(path, ShownSize::Exactly(c.shown));
        ASSERT_LT(reduced.DecodedSize().width, 1800) << "the page was not decoded reduced";

        const QImage& expected = whole.picture().ScaledCopy(c.shown.width, c.shown.height);
        const QImage& actual = reduced.picture().ScaledCopy(c.shown.width, c.shown.height);
        ASSERT_EQ(actual.size(), expected.size());
        const Difference difference = Compare(actual, expected);
        const double sharpness = EdgeContrast(actual) / EdgeContrast(expected);
        std::printf(
            "page %d at %dx%d, decoded %dx%d: mean error %.2f, tone shift %.2f, "
            "sharpness %.3f\n",
            index, c.shown.width, c.shown.height, reduced.DecodedSize().width,
            reduced.DecodedSize().height, difference.meanError, difference.toneShift, sharpness);
        EXPECT_LE(difference.meanError, kMaxMeanError) << "page " << index;
        EXPECT_LE(difference.toneShift, kMaxToneShift) << "page " << index;
        EXPECT_GE(sharpness, kMinSharpness) << "page " << index;
    }
}

// The page area of a maximized window on a 1280x1024 screen is about 1280
// x 666 pixels at scale 1; at 1.5 and 2 the same area has that many more
// device pixels.
INSTANTIATE_TEST_SUITE_P(DesktopScales, ScaledDecodeErrorTest,
                         testing::Values(ScaleCase{"Scale1", {446, 666}},
                                         ScaleCase{"Scale1_5", {669, 999}},
                                         ScaleCase{"Scale2", {892, 1332}},
                                         ScaleCase{"AHalfShrunkByAQuarter", {720, 1080}},
                                         ScaleCase{"AQuarterShrunkByHalf", {224, 337}},
                                         ScaleCase{"AnEighthShrunkByHalf", {112, 168}}),
                         [](const testing::TestParamInfo<ScaleCase>& info) {
                             return info.param.name;
                         });

}  // namespace
