/*
 * Checks the area-average shrink against a floating-point reference that weights each source pixel
 * by the share of its area under a target pixel, for each kernel set the processor offers and over
 * a table of source and target sizes. Noise from a fixed seed keeps every run comparing the same
 * pictures. The parameterised tests also demand the same bits from every kernel set, an unchanged
 * solid colour, and that scaling one rectangle of the target on its own gives that rectangle of
 * the whole. Two pattern tests trace known fractions through a checkerboard and a framed picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>

#include "graphics/AreaAverageScaler.h"
#include "support/PictureBytes.h"

namespace {

// The exact area average of the source under target pixel (x, y), computed
// in floating point, one channel (0 blue, 1 green, 2 red).
double ReferenceAverage(const QImage& source, int targetWidth, int targetHeight, int x, int y,
                        int channel) {
    // Source pixels per target pixel on each axis; e.g. 45 wide to 16 gives 2.8125, so target
    // column 1 spans 2.8125 to 5.625.
    const double sx = double(source.width()) / targetWidth;
    const double sy = double(source.height()) / targetHeight;
    const double left = x * sx, right = (x + 1) * sx, top = y * sy, bottom = (y + 1) * sy;
    double sum = 0;
    // Rows run from floor(top) to ceil(bottom), clamped so that a bottom edge rounded a hair past
    // the last row reads nothing outside the picture.
    const int rowEnd = std::min(source.height(), int(std::ceil(bottom)));
    const int columnEnd = std::min(source.width(), int(std::ceil(right)));
    for (int j = int(top); j < rowEnd; ++j) {
        // The row's share of the span; in the example above, column 2 gives 3 - 2.8125 = 0.1875,
        // columns 3 and 4 give 1 each, and column 5 gives 0.625.
        const double h = std::min(bottom, j + 1.0) - std::max(top, double(j));
        for (int i = int(left); i < columnEnd; ++i) {
            const double w = std::min(right, i + 1.0) - std::max(left, double(i));
            // pixel() gives 0xAARRGGBB, so a shift of 8 per channel picks blue, green or red.
            sum += w * h * ((source.pixel(i, j) >> (8 * channel)) & 0xFF);
        }
    }
    // The weights add up to sx * sy, the span's area, so the quotient is a weighted mean within 0
    // to 255.
    return sum / (sx * sy);
}

QImage Noise(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFF));
    return image;
}

// Each instruction set the processor offers; all must agree.
std::vector<const AreaAverageKernels*> AvailableKernels() {
    // The portable set is always tested; the AVX2 set only when Avx2() gives a non-null pointer.
    std::vector<const AreaAverageKernels*> kernels{&AreaAverageKernels::Portable()};
    if (AreaAverageKernels::Avx2() != nullptr) kernels.push_back(AreaAverageKernels::Avx2());
    return kernels;
}

struct ScaleCase {
    int sourceWidth, sourceHeight, targetWidth, targetHeight;
};

// gtest finds this by argument lookup and prints the sizes of a failing case instead of its raw
// bytes.
void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << "{source " << c.sourceWidth << "x" << c.sourceHeight << ", target " << c.targetWidth
         << "x" << c.targetHeight << "}";
}

class AreaAverageScalerTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(AreaAverageScalerTest, MatchesTheExactAreaAverageWithinOneLevel) {
    const ScaleCase c = GetParam();
    const QImage source = Noise(c.sourceWidth, c.sourceHeight, 11);

    for (const AreaAverageKernels* kernels : AvailableKernels()) {
        const QImage scaled =
            AreaAverageScaler(source, c.targetWidth, c.targetHeight, *kernels).Scaled();
        ASSERT_EQ(scaled.size(), QSize(c.targetWidth, c.targetHeight));
        for (int y = 0; y < c.targetHeight; ++y)
            for (int x = 0; x < c.targetWidth; ++x) {
                const QRgb pixel = scaled.pixel(x, y);
                ASSERT_EQ(qAlpha(pixel), 255);
                // A tolerance of one level lets the integer result round either way from the exact
                // mean.
                for (int channel = 0; channel < 3; ++channel)
                    ASSERT_NEAR(
                        (pixel >> (8 * channel)) & 0xFF,
                        ReferenceAverage(source, c.targetWidth, c.targetHeight, x, y, channel), 1.0)
                        << "pixel " << x << "," << y << " channel " << channel;
            }
    }
}

TEST_P(AreaAverageScalerTest, EveryInstructionSetGivesTheSameBits) {
    const ScaleCase c = GetParam();
    const QImage source = Noise(c.sourceWidth, c.sourceHeight, 5);
    const QImage portable =
        AreaAverageScaler(source, c.targetWidth, c.targetHeight, AreaAverageKernels::Portable())
            .Scaled();

    // The portable set is in the list too, so it is also compared with itself.
    for (const AreaAverageKernels* kernels : AvailableKernels())
        EXPECT_EQ(AreaAverageScaler(source, c.targetWidth, c.targetHeight, *kernels).Scaled(),
                  portable);
}

TEST_P(AreaAverageScalerTest, SolidColourStaysExact) {
    const ScaleCase c = GetParam();
    // With weights that sum to exactly one, any channel value comes back unchanged; red 127, green
    // 1 and blue 254 sit near the middle and both ends.
    const QImage scaled = AreaAverageScaler(SolidImage(c.sourceWidth, c.sourceHeight, 0x7F01FE),
                                            c.targetWidth, c.targetHeight)
                              .Scaled();

    EXPECT_EQ(scaled, SolidImage(c.targetWidth, c.targetHeight, 0x7F01FE));
}

TEST_P(AreaAverageScalerTest, AnyPartEqualsThatPartOfTheWhole) {
    const ScaleCase c = GetParam();
    const QImage source = Noise(c.sourceWidth, c.sourceHeight, 3);
    const AreaAverageScaler scaler(source, c.targetWidth, c.targetHeight);
    const QImage whole = scaler.Scaled();
    // For a 20x15 target this gives 6, 3, 16, 15: the part starts away from the corner and stops
    // short of the right edge, so its columns and rows do not line up with the whole's from zero.
    const Rect part{c.targetWidth / 3, c.targetHeight / 4, c.targetWidth - c.targetWidth / 5,
                    c.targetHeight};

    QImage piece(part.Width(), part.Height(), QImage::Format_RGB32);
    // ScalePart writes straight into the piece's pixels at the piece's own stride.
    scaler.ScalePart(part, piece.bits(), piece.bytesPerLine());

    EXPECT_EQ(piece, whole.copy(part.left, part.top, part.Width(), part.Height()));
}

// Same size, exact halves, uneven factors, one axis unchanged, everything to one pixel, and just
// under one (64 to 63).
INSTANTIATE_TEST_SUITE_P(Sizes, AreaAverageScalerTest,
                         testing::Values(ScaleCase{8, 8, 8, 8}, ScaleCase{40, 30, 20, 15},
                                         ScaleCase{45, 61, 16, 22}, ScaleCase{101, 67, 33, 9},
                                         ScaleCase{300, 7, 13, 7}, ScaleCase{9, 250, 9, 11},
                                         ScaleCase{257, 130, 1, 1}, ScaleCase{64, 64, 63, 61}),
                         [](const testing::TestParamInfo<ScaleCase>& info) {
                             // Builds names such as "From45x61To16x22", which keep to the letters
                             // and digits gtest allows in test names.
                             const ScaleCase& c = info.param;
                             return "From" + std::to_string(c.sourceWidth) + "x" +
                                    std::to_string(c.sourceHeight) + "To" +
                                    std::to_string(c.targetWidth) + "x" +
                                    std::to_string(c.targetHeight);
                         });

TEST(AreaAverageScalerPatternTest, CheckerboardHalvedIsGrey) {
    QImage board(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) board.setPixel(x, y, (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000);

    // Each 2x2 block holds two white and two black pixels, so the exact mean is 127.5 and either
    // 127 or 128 passes.
    const QImage scaled = AreaAverageScaler(board, 20, 10).Scaled();

    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            ASSERT_NEAR(qRed(scaled.pixel(x, y)), 127.5, 0.5);
            ASSERT_EQ(qRed(scaled.pixel(x, y)), qBlue(scaled.pixel(x, y)));
        }
}

TEST(AreaAverageScalerPatternTest, EdgesOfTheTargetComeFromEdgesOfTheSource) {
    // A one-pixel black frame on white, shrunk by 3 across and 4 down: only
    // the outermost target pixels darken, and the inside stays pure white.
    QImage framed = SolidImage(300, 200, 0xFFFFFF);
    for (int x = 0; x < 300; ++x) {
        framed.setPixel(x, 0, qRgb(0, 0, 0));
        framed.setPixel(x, 199, qRgb(0, 0, 0));
    }
    for (int y = 0; y < 200; ++y) {
        framed.setPixel(0, y, qRgb(0, 0, 0));
        framed.setPixel(299, y, qRgb(0, 0, 0));
    }

    const QImage scaled = AreaAverageScaler(framed, 100, 50).Scaled();

    // Target row 0 covers source rows 0 to 3 (200 / 50 = 4) and only row 0 is black, so three
    // quarters of 255 remain.
    EXPECT_NEAR(qRed(scaled.pixel(50, 0)), 255 * 3 / 4.0, 1);  // a quarter of the rows dark
    EXPECT_NEAR(qRed(scaled.pixel(50, 49)), 255 * 3 / 4.0, 1);
    // Target column 0 covers source columns 0 to 2 (300 / 100 = 3), one of them black.
    EXPECT_NEAR(qRed(scaled.pixel(0, 25)), 255 * 2 / 3.0, 1);  // a third of the columns dark
    EXPECT_NEAR(qRed(scaled.pixel(99, 25)), 255 * 2 / 3.0, 1);
    // The corner's 3x4 block holds 6 black pixels out of 12, a half, which is 2/3 times 3/4.
    EXPECT_NEAR(qRed(scaled.pixel(0, 0)), 255 * 2 / 3.0 * 3 / 4.0, 1);
    // Inner targets cover source rows 4 to 195 and columns 3 to 296, none on the frame.
    for (int y = 1; y < 49; ++y)
        for (int x = 1; x < 99; ++x) ASSERT_EQ(scaled.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
}

}  // namespace
