/*
 * Tests a DrawingSurface that paints fills and Images onto a FakeWindow's retained surface,
 * clipped to the window. Its Flush hands the window one rectangle bounding everything painted
 * since the last flush, and the window records it in window.flushes. Pages are written as PNG
 * files and loaded through Image, the way the engine loads them. Pixels are read straight from the
 * window's surface, which holds what was drawn even before Flush. The cases cover exact clipping,
 * filtering when enlarging or shrinking, zooms too large to render whole, reuse of a scaled copy,
 * empty input and the flushed bounds.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "graphics/DrawingSurface.h"
#include "graphics/Image.h"
#include "graphics/SurfacePixels.h"
#include "support/FileBytes.h"
#include "support/PictureBytes.h"
#include "support/TempFolder.h"
#include "windowless/FakeWindow.h"

namespace {

// Opaque colours in the 0xAARRGGBB layout that Red reads; the marker is none of the drawing
// colours, so an untouched pixel can be told from a painted one.
constexpr uint32_t kMarker = 0xFF123456;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;

// A page made from pixels, through a lossless file, as the engine loads it.
class PageFiles {
  public:
    std::unique_ptr<Image> Page(const QImage& pixels) {
        // The counter gives each page its own file (page0.png, page1.png and so on) in the one
        // folder, so pages made by one fixture never overwrite each other.
        const std::string path = folder_ / ("page" + std::to_string(count_++) + ".png");
        WriteFileBytes(path, EncodePng(pixels));
        auto image = std::make_unique<Image>(path);
        // A failed load is reported here, but the Image is still returned and the test goes on.
        EXPECT_TRUE(image->HasPicture());
        return image;
    }

  private:
    TempFolder folder_;
    int count_ = 0;
};

// The window's surface filled with a marker colour, so that every pixel
// drawing touches shows.
void FillWithMarker(FakeWindow& window) {
    window.Surface().pixels().image.fill(kMarker);
}

bool Contains(const Rect& rect, int x, int y) {
    // Right and bottom are exclusive: {0, 0, 40, 30} holds x 0 to 39 and y 0 to 29, exactly the
    // pixels of a 40 by 30 window.
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// Every surface pixel: `inside` within `area`, the marker elsewhere.
void ExpectOnlyAreaPainted(FakeWindow& window, const Rect& area, uint32_t inside) {
    const RetainedSurface& surface = window.Surface();
    // ASSERT_EQ returns from this helper at the first wrong pixel, so a bad drawing reports one
    // pixel rather than thousands; the calling test carries on.
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            ASSERT_EQ(surface.PixelAt(x, y), Contains(area, x, y) ? inside : kMarker)
                << "pixel " << x << "," << y;
}

int Red(const RetainedSurface& surface, int x, int y) {
    // Bits 16 to 23, the red channel; for the black-and-white pictures below it stands for the
    // grey level.
    return (surface.PixelAt(x, y) >> 16) & 0xFF;
}

// A rectangle as it is written in the tables: {left, top, right, bottom}.
void PrintRect(const Rect& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
         << "}";
}

// ---- FillOutside ----

struct FillCase {
    const char* name;
    Rect keep;
};

// gtest prints a parameter through this overload, so a failing case shows its rectangle instead of
// raw bytes.
void PrintTo(const FillCase& c, std::ostream* out) {
    *out << "{keep ";
    PrintRect(c.keep, out);
    *out << "}";
}

class FillOutsideTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillOutsideTest, PaintsEverythingButTheKeptRectangle) {
    FakeWindow window(40, 30);
    FillWithMarker(window);
    const Rect whole{0, 0, 40, 30};
    // What survives of the kept rectangle on the 40 by 30 surface: "PartlyOutside" {-5, -5, 10,
    // 10} keeps {0, 0, 10, 10}, while "WhollyOutside" and "Empty" keep nothing, so the whole
    // surface turns green.
    const Rect kept = GetParam().keep.Intersected(whole);

    DrawingSurface surface(window);
    surface.FillOutside(GetParam().keep, kGreen);
    surface.Flush();

    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(window.Surface().PixelAt(x, y), Contains(kept, x, y) ? kMarker : kGreen)
                << "pixel " << x << "," << y;
    // In every case that paints, the painted parts reach all four edges, so the flushed bounds are
    // the whole surface; when the kept rectangle covers the surface, as with "Larger", nothing is
    // painted and nothing is flushed.
    if (kept == whole)
        EXPECT_TRUE(window.flushes.empty());
    else
        EXPECT_EQ(window.flushes, std::vector<Rect>{whole});
}

INSTANTIATE_TEST_SUITE_P(
    KeptRectangles, FillOutsideTest,
    testing::Values(FillCase{"Inside", {10, 10, 30, 20}},
                    FillCase{"TouchingTopLeft", {0, 0, 15, 12}},
                    FillCase{"TouchingBottomRight", {25, 18, 40, 30}},
                    FillCase{"PartlyOutside", {-5, -5, 10, 10}},
                    FillCase{"FullWidthBand", {-10, 8, 50, 16}},
                    FillCase{"WhollyOutside", {100, 100, 120, 120}}, FillCase{"Empty", {}},
                    FillCase{"WholeSurface", {0, 0, 40, 30}}, FillCase{"Larger", {-1, -1, 41, 31}}),
    [](const testing::TestParamInfo<FillCase>& info) { return info.param.name; });

// ---- DrawImage geometry ----

struct DrawCase {
    const char* name;
    int pageWidth, pageHeight;
    Rect dest;
};

void PrintTo(const DrawCase& c, std::ostream* out) {
    *out << "{page " << c.pageWidth << "x" << c.pageHeight << ", dest ";
    PrintRect(c.dest, out);
    *out << "}";
}

class DrawImageTest : public testing::TestWithParam<DrawCase> {
  protected:
    PageFiles files_;
};

TEST_P(DrawImageTest, SolidPageFillsExactlyTheVisiblePartOfItsRectangle) {
    const DrawCase& c = GetParam();
    const auto page = files_.Page(SolidImage(c.pageWidth, c.pageHeight, 0xFF0000));
    FakeWindow window(40, 30);
    FillWithMarker(window);
    const Rect visible = c.dest.Intersected(Rect{0, 0, 40, 30});

    DrawingSurface surface(window);
    surface.DrawImage(page.get(), c.dest);
    surface.Flush();

    ExpectOnlyAreaPainted(window, visible, kRed);
    // A rectangle entirely off the surface, as in "WhollyOutside", paints nothing and must not
    // flush at all.
    if (visible.IsEmpty())
        EXPECT_TRUE(window.flushes.empty());
    else
        EXPECT_EQ(window.flushes, std::vector<Rect>{visible});
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, DrawImageTest,
    testing::Values(DrawCase{"Shrunk", 20, 10, {5, 5, 15, 10}},
                    DrawCase{"SameSize", 20, 10, {3, 4, 23, 14}},
                    DrawCase{"EnlargedWithinSurface", 20, 10, {1, 2, 39, 28}},
                    DrawCase{"ShrunkOneWayEnlargedTheOther", 20, 10, {0, 0, 10, 25}},
                    DrawCase{"OffTopLeft", 20, 10, {-7, -3, 13, 7}},
                    DrawCase{"OffBottomRight", 20, 10, {30, 25, 50, 35}},
                    DrawCase{"EnlargedBeyondSurface", 20, 10, {-20, -20, 60, 50}},
                    DrawCase{"ShrunkButLargerThanSurface", 200, 100, {-10, -10, 50, 40}},
                    DrawCase{"WhollyOutside", 20, 10, {50, 50, 70, 60}}),
    [](const testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

class DrawingSurfaceTest : public testing::Test {
  protected:
    PageFiles files_;
};

TEST_F(DrawingSurfaceTest, PageZoomedFarBeyondAnyMemoryShowsTheRightPart) {
    // Left half red, right half blue, zoomed 20000 times: the whole picture
    // would need terabytes, so only drawing the visible part can work.
    QImage halves = SolidImage(100, 100, 0xFF0000);
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x) halves.setPixel(x, y, qRgb(0, 0, 255));
    const auto page = files_.Page(halves);
    constexpr int kZoom = 20000;
    FakeWindow window(40, 30);

    for (const auto& [sourceX, colour] : {std::pair{25, kRed}, std::pair{75, kBlue}}) {
        // The same window serves both passes, so it is reset to the marker each time.
        FillWithMarker(window);
        // Source pixel (sourceX, 50) lands on surface pixel (0, 0). For sourceX 25 the rectangle
        // is {-500000, -1000000, 1500000, 1000000}, and the 40 by 30 window shows about 0.002
        // source pixels around column 25, all red.
        const Rect dest{-sourceX * kZoom, -50 * kZoom, (100 - sourceX) * kZoom, 50 * kZoom};
        DrawingSurface surface(window);
        surface.DrawImage(page.get(), dest);
        surface.Flush();
        // Every pixel must take the half's colour; a leftover marker would mean part of the view
        // was skipped.
        ExpectOnlyAreaPainted(window, Rect{0, 0, 40, 30}, colour);
    }
}

// An enlarged page is filtered, not blown up into blocks: two pixels, black
// and white, become a ramp between them, whether the result fits the window
// or not.
TEST_F(DrawingSurfaceTest, EnlargedPageIsARampNotBlocks) {
    QImage twoPixels(2, 1, QImage::Format_RGB32);
    twoPixels.setPixel(0, 0, qRgb(0, 0, 0));
    twoPixels.setPixel(1, 0, qRgb(255, 255, 255));
    const auto page = files_.Page(twoPixels);

    // The second rectangle is twice the window's width, so only its left half is visible: black
    // blending toward grey.
    for (const Rect& dest : {Rect{0, 0, 40, 30}, Rect{0, 0, 80, 30}}) {
        FakeWindow window(40, 30);
        DrawingSurface surface(window);
        surface.DrawImage(page.get(), dest);
        const RetainedSurface& pixels = window.Surface();
        std::set<int> levels;
        // Red must never fall from left to right along the middle row; blocks would pass this too,
        // so the distinct levels are counted as well.
        for (int x = 1; x < 40; ++x) {
            ASSERT_GE(Red(pixels, x, 15), Red(pixels, x - 1, 15)) << "x " << x;
            levels.insert(Red(pixels, x, 15));
        }
        // The leftmost pixel must stay exactly black, the colour of the first source pixel.
        EXPECT_EQ(Red(pixels, 0, 15), 0);
        // Blowing the pixels up into blocks would give two levels, or one in the clipped case, so
        // ten or more levels show that filtering happened.
        EXPECT_GE(levels.size(), 10u) << "dest width " << dest.Width();
    }
}

// Thin lines shrunk by four: area averaging gives the same grey everywhere
// (one line in four: 64); sampling would give black, white or stripes.
struct LinesCase {
    const char* name;
    bool vertical;
    int surfaceWidth;  // 200: the shrunk page fits; 40: it is wider than the window
};

void PrintTo(const LinesCase& c, std::ostream* out) {
    *out << "{" << (c.vertical ? "vertical" : "horizontal") << " lines, surfaceWidth "
         << c.surfaceWidth << "}";
}

class ShrinkQualityTest : public testing::TestWithParam<LinesCase> {
  protected:
    PageFiles files_;
};

TEST_P(ShrinkQualityTest, ThinLinesAverageToAnEvenGrey) {
    const LinesCase& c = GetParam();
    QImage lines(400, 40, QImage::Format_RGB32);
    // Columns, or rows, whose index is a multiple of 4 are white: 0, 4, 8 and so on.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 400; ++x)
            lines.setPixel(x, y, ((c.vertical ? x : y) % 4 == 0) ? 0xFFFFFFFF : 0xFF000000);
    const auto page = files_.Page(lines);
    FakeWindow window(c.surfaceWidth, 30);

    DrawingSurface surface(window);
    // Drawing 400 by 40 into 100 by 10 shrinks by exactly 4 each way. Each surface pixel covers a
    // 4 by 4 block starting at a multiple of 4, with one white line and three black: 255 / 4 =
    // 63.75.
    surface.DrawImage(page.get(), Rect{0, 0, 100, 10});

    // With surfaceWidth 40, only the first 40 columns of the drawn rectangle exist on the surface,
    // so only those are checked.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < std::min(100, c.surfaceWidth); ++x)
            ASSERT_NEAR(Red(window.Surface(), x, y), 63.75, 1) << "pixel " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Lines, ShrinkQualityTest,
                         testing::Values(LinesCase{"VerticalFitting", true, 200},
                                         LinesCase{"HorizontalFitting", false, 200},
                                         LinesCase{"VerticalWiderThanWindow", true, 40},
                                         LinesCase{"HorizontalWiderThanWindow", false, 40}),
                         [](const testing::TestParamInfo<LinesCase>& info) {
                             return info.param.name;
                         });

TEST_F(DrawingSurfaceTest, ScrollingAtOneSizeReusesTheScaledCopyAndNeverDecodes) {
    // Horizontal neighbours differ in red and vertical ones in green, so a copy drawn at a wrong
    // offset or scale would not match.
    QImage noise(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) noise.setPixel(x, y, qRgb(x, y * 2, (x * y) & 0xFF));
    const auto page = files_.Page(noise);
    FakeWindow window(100, 80);
    // Both counters are static and may already hold counts from other pages, so only the change
    // from these readings is checked.
    const int64_t decodes = Image::DecodeCount();
    const int64_t copies = Image::ScaledCopyCount();

    // Each draw uses a new temporary DrawingSurface, and the pixels are read without any Flush.
    DrawingSurface(window).DrawImage(page.get(), Rect{0, 0, 50, 25});
    const QImage first = window.Surface().pixels().image.copy(0, 0, 50, 25);
    EXPECT_EQ(Image::ScaledCopyCount(), copies + 1);

    // The same 50 by 25 size at a new place, as when scrolling: the copy count stays put and the
    // pixels match the first draw's exactly.
    DrawingSurface(window).DrawImage(page.get(), Rect{10, 30, 60, 55});
    EXPECT_EQ(Image::ScaledCopyCount(), copies + 1);
    EXPECT_EQ(window.Surface().pixels().image.copy(10, 30, 50, 25), first);

    // A new size, 60 by 30, needs a new scaled copy, but the page's file is still not decoded
    // again.
    DrawingSurface(window).DrawImage(page.get(), Rect{0, 0, 60, 30});
    EXPECT_EQ(Image::ScaledCopyCount(), copies + 2);
    EXPECT_EQ(Image::DecodeCount(), decodes);
}

TEST_F(DrawingSurfaceTest, NothingToDrawLeavesTheScreenAlone) {
    TempFolder folder;
    // The file is never written, so this Image has no picture to draw.
    Image noPicture(folder / "missing.jpg");
    const auto page = files_.Page(SolidImage(10, 10, 0xFF0000));
    FakeWindow window(40, 30);
    FillWithMarker(window);

    DrawingSurface surface(window);
    surface.DrawImage(nullptr, Rect{0, 0, 10, 10});
    surface.DrawImage(&noPicture, Rect{0, 0, 10, 10});
    // Left equals right, so the rectangle has no width even though it is 15 pixels tall.
    surface.DrawImage(page.get(), Rect{5, 5, 5, 20});  // empty rectangle
    surface.Flush();

    ExpectOnlyAreaPainted(window, Rect{}, kMarker);
    EXPECT_TRUE(window.flushes.empty());
}

TEST_F(DrawingSurfaceTest, FlushReportsTheBoundsOfEverythingPaintedOnce) {
    const auto page = files_.Page(SolidImage(10, 10, 0xFF0000));
    FakeWindow window(40, 30);

    DrawingSurface surface(window);
    surface.DrawImage(page.get(), Rect{2, 3, 8, 9});
    surface.DrawImage(page.get(), Rect{20, 10, 30, 20});
    surface.DrawImage(page.get(), Rect{35, -5, 45, 5});
    // The pending bounds {2, 3, 8, 9}, {20, 10, 30, 20} and the clipped {35, 0, 40, 5} join into
    // {2, 0, 40, 20}.
    surface.Flush();
    // The first Flush clears what was pending, so this one reports nothing and the list keeps a
    // single rectangle.
    surface.Flush();

    EXPECT_EQ(window.flushes, (std::vector<Rect>{Rect{2, 0, 40, 20}}));
}

}  // namespace
