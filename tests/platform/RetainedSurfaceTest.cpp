/*
 * Checks a resizable pixel buffer: it starts with no size, reads zero outside its bounds, and on
 * each Resize keeps the pixels both sizes share while filling the rest with opaque white. The last
 * two tests check its storage: a small shrink keeps the same memory, and a shrink below half gives
 * rows exactly the new width.
 */
#include <gtest/gtest.h>

#include "graphics/RetainedSurface.h"
#include "graphics/SurfacePixels.h"

namespace {

// A fresh or newly uncovered pixel reads kWhite; kMarker is a colour no resize writes, so reading
// it back proves the pixel was kept.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kMarker = 0xFF123456;

TEST(RetainedSurfaceTest, StartsEmpty) {
    RetainedSurface surface;

    EXPECT_EQ(surface.Width(), 0);
    EXPECT_EQ(surface.Height(), 0);
    EXPECT_EQ(surface.PixelAt(0, 0), 0u);
}

TEST(RetainedSurfaceTest, NewSurfaceIsWhiteAndOpaque) {
    RetainedSurface surface;
    surface.Resize(5, 4);

    EXPECT_EQ(surface.Width(), 5);
    EXPECT_EQ(surface.Height(), 4);
    EXPECT_EQ(surface.pixels().image.format(), QImage::Format_RGB32);
    EXPECT_EQ(surface.PixelAt(0, 0), kWhite);
    EXPECT_EQ(surface.PixelAt(4, 3), kWhite);
}

TEST(RetainedSurfaceTest, PixelsOutsideAreZero) {
    RetainedSurface surface;
    surface.Resize(5, 4);

    // Each read is one step past an edge of the 5x4 surface, whose valid x is 0..4 and y is 0..3.
    EXPECT_EQ(surface.PixelAt(-1, 0), 0u);
    EXPECT_EQ(surface.PixelAt(0, -1), 0u);
    EXPECT_EQ(surface.PixelAt(5, 0), 0u);
    EXPECT_EQ(surface.PixelAt(0, 4), 0u);
}

TEST(RetainedSurfaceTest, GrowingKeepsThePaintedPixelsAndWhitensTheNewPart) {
    RetainedSurface surface;
    surface.Resize(4, 3);
    surface.pixels().image.fill(kMarker);

    surface.Resize(6, 5);

    EXPECT_EQ(surface.PixelAt(0, 0), kMarker);
    EXPECT_EQ(surface.PixelAt(3, 2), kMarker);
    // After 4x3 grows to 6x5, only x < 4 and y < 3 keep the marker, so (4,2) and (3,3) are new.
    EXPECT_EQ(surface.PixelAt(4, 2), kWhite);
    EXPECT_EQ(surface.PixelAt(3, 3), kWhite);
    EXPECT_EQ(surface.PixelAt(5, 4), kWhite);
}

TEST(RetainedSurfaceTest, NarrowingButHeighteningKeepsTheSharedPart) {
    RetainedSurface surface;
    surface.Resize(6, 2);
    // Each column of row 1 gets its own value, 0xFF000000 to 0xFF000005, to show which columns
    // survive.
    for (int x = 0; x < 6; ++x) surface.pixels().image.setPixel(x, 1, 0xFF000000u | x);

    surface.Resize(3, 4);

    EXPECT_EQ(surface.Width(), 3);
    EXPECT_EQ(surface.PixelAt(0, 1), 0xFF000000u);
    EXPECT_EQ(surface.PixelAt(2, 1), 0xFF000002u);
    EXPECT_EQ(surface.PixelAt(2, 0), kWhite);
    EXPECT_EQ(surface.PixelAt(2, 3), kWhite);
    // x = 3 is outside the 3-wide surface now, so it reads zero.
    EXPECT_EQ(surface.PixelAt(3, 1), 0u);
}

TEST(RetainedSurfaceTest, ResizingToNothingEmptiesIt) {
    RetainedSurface surface;
    surface.Resize(4, 3);

    surface.Resize(0, 3);

    EXPECT_EQ(surface.Width(), 0);
    EXPECT_EQ(surface.Height(), 0);
    EXPECT_EQ(surface.PixelAt(0, 0), 0u);
}

// A scroll bar appearing narrows the surface a little: the memory is kept,
// and what the narrow surface never showed is white when it widens again,
// not what was there before.
TEST(RetainedSurfaceTest, ShrinkingALittleKeepsTheMemoryAndWideningAgainWhitensTheStrip) {
    RetainedSurface surface;
    surface.Resize(600, 400);
    surface.pixels().image.fill(kMarker);
    const uchar* memory = surface.pixels().image.constBits();

    surface.Resize(586, 400);
    EXPECT_EQ(surface.pixels().image.constBits(), memory);
    EXPECT_EQ(surface.Width(), 586);
    EXPECT_EQ(surface.PixelAt(585, 399), kMarker);
    surface.pixels().image.fill(0xFF00FF00);  // drawn at the narrow size

    surface.Resize(600, 400);
    EXPECT_EQ(surface.pixels().image.constBits(), memory);
    EXPECT_EQ(surface.PixelAt(585, 399), 0xFF00FF00u);
    // Columns from 586 on held kMarker before the narrowing and must come back white.
    EXPECT_EQ(surface.PixelAt(586, 0), kWhite);
    EXPECT_EQ(surface.PixelAt(599, 399), kWhite);
}

TEST(RetainedSurfaceTest, ShrinkingToLessThanHalfGivesTheMemoryBack) {
    RetainedSurface surface;
    surface.Resize(600, 400);
    surface.pixels().image.fill(kMarker);
    surface.Resize(200, 100);
    // 200 is under half of 600, so each row is 200 pixels of 4 bytes, not the old 600-wide stride.
    EXPECT_EQ(surface.pixels().image.bytesPerLine(), 200 * 4);
    EXPECT_EQ(surface.PixelAt(199, 99), kMarker);
}

}  // namespace
