// The engine's layout arithmetic, drawing and readiness, against a fake window.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/mvImage.h"
#include "graphics/DrawingSurface.h"
#include "graphics/Image.h"
#include "support/Colours.h"
#include "support/FileBytes.h"
#include "system/InvalidArgument.h"
#include "windowless/FakeWindow.h"

namespace {

// Pixels are 0xAARRGGBB as the surface reports them; white is compared exactly because the engine
// fills it, while red only comes near after the page's JPEG rounding.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;

// Units follow the JPEG density convention, 1 for dots per inch and 2 for dots per centimetre; 0
// on both axes means no density, which the engine takes as 96 x 96.
struct DisplaySizeCase {
    int width, height, dpiX, dpiY, units;
    int expectedWidth, expectedHeight;
};

void PrintTo(const DisplaySizeCase& c, std::ostream* out) {
    *out << "{page " << c.width << "x" << c.height << ", density " << c.dpiX << "x" << c.dpiY
         << ", units " << c.units << ", expected " << c.expectedWidth << "x" << c.expectedHeight
         << "}";
}

class DisplaySizeTest : public EngineTest, public testing::WithParamInterface<DisplaySizeCase> {};

// The axis with more dots per unit is shrunk by the ratio of the two densities and truncated: at
// 96 x 38 per centimetre the width is 1000 x 38 / 96 = 395.8, reported as 395, while the height
// stays 800.
TEST_P(DisplaySizeTest, ShrinksTheAxisOfHigherResolution) {
    const DisplaySizeCase& c = GetParam();
    MakePages(c.width, c.height, 1, c.dpiX, c.dpiY, c.units);
    FakeWindow window(800, 600);
    mvImage& e = Open(window);
    int width = -1, height = -1;
    ASSERT_TRUE(e.GetDisplaySize(width, height));
    EXPECT_EQ(width, c.expectedWidth);
    EXPECT_EQ(height, c.expectedHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Resolutions, DisplaySizeTest,
    testing::Values(DisplaySizeCase{1000, 800, 0, 0, 1, 1000, 800},     // no density: 96 x 96
                    DisplaySizeCase{1000, 800, 300, 150, 1, 500, 800},  // wider dots: width shrinks
                    DisplaySizeCase{1000, 800, 72, 96, 1, 1000,
                                    600},  // taller dots: height shrinks
                    DisplaySizeCase{1000, 800, 38, 38, 2, 1000, 800},  // 96.52 dpi both ways
                    DisplaySizeCase{1000, 800, 96, 38, 2, 395, 800}),  // 243.8 x 96.5 dpi
    [](const testing::TestParamInfo<DisplaySizeCase>& info) {
        const DisplaySizeCase& c = info.param;
        // Test names must be unique and made only of letters, digits and underscores, so the
        // densities and unit are spelled out as words and numbers.
        if (c.dpiX == 0 && c.dpiY == 0) return std::string("NoDensity");
        return "Density" + std::to_string(c.dpiX) + "x" + std::to_string(c.dpiY) +
               (c.units == 2 ? "PerCm" : "PerInch");
    });

// Before any file is loaded GetDisplaySize fails and leaves both out-parameters as they were; once
// a page list is set, even a page whose file was never written reports 1 x 1 instead of failing.
TEST_F(EngineTest, DisplaySizeOfNothing) {
    FakeWindow window(800, 600);
    mvImage e(&window);
    int width = 7, height = 9;
    EXPECT_FALSE(e.GetDisplaySize(width, height));
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 9);

    pages = {folder / "missing.jpg"};
    Open(window);
    ASSERT_TRUE(engine->GetDisplaySize(width, height));
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
}

// Expected layout of the first page after FitToWindow, including the bar's maximum and the ratio
// of document pixels to bar units for documents too long for the bar.
struct FitCase {
    const char* name;
    int pageWidth, pageHeight, pageCount, clientWidth, clientHeight;
    int drawWidth, drawHeight, originX;
    bool barShown, longDocument;
    int barMaximum;
    float scrollScale;
    double zoomPercent;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << "{page " << c.pageWidth << "x" << c.pageHeight << ", pageCount " << c.pageCount
         << ", client " << c.clientWidth << "x" << c.clientHeight << ", draw " << c.drawWidth << "x"
         << c.drawHeight << ", originX " << c.originX << ", barShown "
         << (c.barShown ? "true" : "false") << ", longDocument "
         << (c.longDocument ? "true" : "false") << ", barMaximum " << c.barMaximum
         << ", scrollScale " << c.scrollScale << ", zoomPercent " << c.zoomPercent << "}";
}

class FitTest : public EngineTest, public testing::WithParamInterface<FitCase> {};

TEST_P(FitTest, LaysOutTheFirstPage) {
    const FitCase& c = GetParam();
    MakePages(c.pageWidth, c.pageHeight, c.pageCount);
    FakeWindow window(c.clientWidth, c.clientHeight);
    mvImage& e = Open(window);
    // Starting on page 5 shows that FitToWindow goes back to the first page.
    e.currentIndex = 5;
    e.FitToWindow();

    EXPECT_EQ(e.drawWidth, c.drawWidth);
    EXPECT_EQ(e.drawHeight, c.drawHeight);
    EXPECT_EQ(e.originX, c.originX);
    EXPECT_EQ(e.originY, 0);
    EXPECT_EQ(e.hOffset, 0);
    EXPECT_EQ(e.vOffset, 0);
    EXPECT_EQ(e.currentIndex, 0);
    EXPECT_EQ(e.longDocument, c.longDocument);
    EXPECT_FLOAT_EQ(e.scrollScale, c.scrollScale);
    EXPECT_DOUBLE_EQ(e.zoomPercent, c.zoomPercent);
    EXPECT_FALSE(e.horzBarShown);
    EXPECT_FALSE(window.shown[SB_HORZ]);
    EXPECT_EQ(e.vertBarShown, c.barShown);
    EXPECT_EQ(window.shown[SB_VERT], c.barShown);
    EXPECT_FALSE(e.inLayout);

    // The layout hides both bars before deciding; a vertical bar that is needed then gets its info
    // with the maximum and a page of one client height, its range, position 0, and is shown, in
    // that order.
    std::vector<std::string> expected = {"show V 0", "show H 0"};
    if (c.barShown) {
        std::string max = std::to_string(c.barMaximum);
        std::string page = std::to_string(c.clientHeight);
        expected.insert(expected.end(), {"info V 0 " + max + " " + page + " 0", "range V 0 " + max,
                                         "pos V 0", "show V 1"});
    }
    EXPECT_EQ(window.calls, expected);
}

// Tall fits 1500 to 600 at 0.4, so 400 wide centred at (800 - 400) / 2 = 200, and 10 x 600 = 6000
// is the maximum. Past 30000 bar units the scale is document height over 30000 less the client
// height: 30001 / 28421, and 120000 / 29400 = 4.0816326.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FitTest,
    testing::Values(
        // Height first: a tall page in a wide window, ten pages high.
        FitCase{"Tall", 1000, 1500, 10, 800, 600, 400, 600, 200, true, false, 6000, 1.0f, 40.0},
        // Too wide by height: fitted by width instead, top-aligned.
        FitCase{"Wide", 2000, 1000, 1, 800, 600, 800, 400, 0, false, false, 0, 1.0f, 40.0},
        // One page that fits needs no bar.
        FitCase{"Single", 300, 600, 1, 800, 600, 300, 600, 250, false, false, 0, 1.0f, 100.0},
        // 50 x 600 = 30000 exactly is not long.
        FitCase{"AtLimit", 400, 600, 50, 800, 600, 400, 600, 200, true, false, 30000, 1.0f, 100.0},
        // 19 x 1579 = 30001 is long: the bar's range is scaled.
        FitCase{"OverLimit", 100, 1579, 19, 1000, 1579, 100, 1579, 450, true, true, 30000,
                static_cast<float>(30001.0 / (30000 - 1579)), 100.0},
        // 200 pages of 600: 120000 document pixels on 30000 bar units.
        FitCase{"TwoHundredPages", 400, 600, 200, 800, 600, 400, 600, 200, true, true, 30000,
                4.0816326f, 100.0}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// The single notification arrives while inLayout is still set, and the width and origin are those
// for the full 800: 400 wide at (800 - 400) / 2 = 200.
TEST_F(EngineTest, SizeNotificationsDuringFitArriveInsideTheLayout) {
    MakePages(1000, 1500, 10);
    FakeWindow window(800, 600);
    mvImage& e = Open(window);
    std::vector<bool> inLayoutAtNotification;
    window.onSize = [&](int, int) { inLayoutAtNotification.push_back(e.inLayout); };
    e.FitToWindow();
    // Showing the vertical bar narrowed the client area during the layout;
    // the page was not laid out again for it.
    ASSERT_EQ(inLayoutAtNotification, std::vector<bool>{true});
    EXPECT_EQ(e.drawWidth, 400);
    EXPECT_EQ(e.originX, 200);
}

// The surface spans only the client area beside the bar; at 40 percent the page covers columns 200
// to 599 on every row, with white on both sides.
TEST_F(EngineTest, DrawsThePageOnWhite) {
    MakePages(1000, 1500, 10);
    FakeWindow window(800, 600);
    mvImage& e = Open(window);
    e.FitToWindow();
    RetainedSurface& surface = window.Surface();
    ASSERT_EQ(surface.Width(), 800 - FakeWindow::kBarThickness);
    // Page rectangle 200..600 x 0..600.
    EXPECT_TRUE(NearColour(surface.PixelAt(200, 0), kRed));
    EXPECT_TRUE(NearColour(surface.PixelAt(599, 599), kRed));
    EXPECT_TRUE(NearColour(surface.PixelAt(400, 300), kRed));
    EXPECT_EQ(surface.PixelAt(199, 300), kWhite);
    EXPECT_EQ(surface.PixelAt(600, 300), kWhite);
    EXPECT_EQ(surface.PixelAt(0, 0), kWhite);
    ASSERT_FALSE(window.flushes.empty());
}

// A vOffset of -100 lifts the page to rows -100 to 499, uncovering rows 500 to 599; Draw(false)
// leaves the red of the first draw there, and Draw(true) paints it white.
TEST_F(EngineTest, DrawWithoutFillLeavesWhatThePageUncovered) {
    MakePages(1000, 1500, 10);
    FakeWindow window(800, 600);
    mvImage& e = Open(window);
    e.FitToWindow();
    e.vOffset = -100;
    e.Draw(false);
    // The strip the page moved away from keeps the old page pixels.
    EXPECT_TRUE(NearColour(window.Surface().PixelAt(400, 550), kRed));
    e.Draw(true);
    EXPECT_EQ(window.Surface().PixelAt(400, 550), kWhite);
}

// Bytes that are no picture still mark the document open and reset zoom to 100 and both offsets,
// with no frames; a real page gives one frame, yet no decoded image is kept and the engine is not
// ready until a page list arrives.
TEST_F(EngineTest, LoadImageFileResetsWithoutKeepingAPicture) {
    MakePages(100, 150, 1);
    FakeWindow window(800, 600);
    mvImage e(&window);
    e.zoomPercent = 250.0;
    e.hOffset = -40;
    e.vOffset = -70;

    WriteFileBytes(folder / "book.cbz", "PK\x03\x04 not really a picture");
    e.LoadImageFile(folder / "book.cbz");
    EXPECT_EQ(e.frameCount, 0u);
    EXPECT_EQ(e.image, nullptr);
    EXPECT_TRUE(e.documentOpen);
    EXPECT_DOUBLE_EQ(e.zoomPercent, 100.0);
    EXPECT_EQ(e.hOffset, 0);
    EXPECT_EQ(e.vOffset, 0);
    EXPECT_FALSE(e.IsReady());

    e.LoadImageFile(pages[0]);
    EXPECT_EQ(e.frameCount, 1u);
    EXPECT_EQ(e.image, nullptr);
}

// SetPageList stores the pointer and drops the image before rejecting an empty list, so after the
// throw the engine holds the empty list and is not ready.
TEST_F(EngineTest, PageListMakesItReadyOrRaises) {
    MakePages(120, 180, 3);
    FakeWindow window(800, 600);
    mvImage& e = Open(window);
    EXPECT_TRUE(e.IsReady());
    EXPECT_EQ(e.pageCount, 3);
    EXPECT_EQ(e.firstPageWidth, 120);
    EXPECT_EQ(e.firstPageHeight, 180);

    PageList empty;
    EXPECT_THROW(e.SetPageList(&empty), InvalidArgumentError);
    EXPECT_EQ(e.image, nullptr);
    EXPECT_EQ(e.pageList, &empty);
    EXPECT_FALSE(e.IsReady());
}

// A page that fails to decode reports 0 x 0 but is laid out as one pixel square: fitted to the 600
// height it is 600 x 600 at 600 x 100 = 60000 percent, centred at (800 - 600) / 2 = 100.
TEST_F(EngineTest, UndecodablePageIsLaidOutAsAnEmptySquare) {
    WriteFileBytes(folder / "broken.jpg", std::string("\xFF\xD8\xFF\xE0 broken", 11));
    pages = {folder / "broken.jpg", folder / "broken.jpg"};
    FakeWindow window(800, 600);
    // Something on screen from before, where the square will be.
    constexpr uint32_t kGreen = 0xFF00FF00;
    // Filling outside an empty rectangle turns the whole surface green before the engine draws.
    DrawingSurface(window).FillOutside(Rect{}, kGreen);
    mvImage& e = Open(window);
    EXPECT_TRUE(e.IsReady());
    EXPECT_EQ(e.firstPageWidth, 0);
    EXPECT_EQ(e.firstPageHeight, 0);
    e.FitToWindow();
    EXPECT_EQ(e.drawWidth, 600);
    EXPECT_EQ(e.drawHeight, 600);
    EXPECT_EQ(e.originX, (800 - 600) / 2);
    EXPECT_DOUBLE_EQ(e.zoomPercent, 60000.0);
    // Nothing is drawn inside the square; the white fill leaves it out.
    EXPECT_EQ(window.Surface().PixelAt(400, 300), kGreen);
    EXPECT_EQ(window.Surface().PixelAt(50, 300), kWhite);
}

}  // namespace
