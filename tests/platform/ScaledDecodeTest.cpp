// A page is decoded no larger than it is shown: at the smallest of the JPEG
// decoder's halvings that still covers the size it is drawn at (a quarter or
// an eighth only at twice that size, so that the page stays as sharp),
// never smaller than that size, and never smaller than the page itself
// where it is shown larger. Drawn larger than it was decoded for (zoomed
// in), it is decoded again, once, at once.
#include <gtest/gtest.h>

#include <ostream>

#include "graphics/DrawingSurface.h"
#include "graphics/Image.h"
#include "support/FileBytes.h"
#include "support/JpegFile.h"
#include "support/PictureBytes.h"
#include "support/TempFolder.h"
#include "windowless/FakeWindow.h"

namespace {

struct ScaleCase {
    const char* name;
    PictureSize page;
    ShownSize shown;
    PictureSize decoded;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << "{page " << c.page.width << "x" << c.page.height << ", decoded " << c.decoded.width
         << "x" << c.decoded.height << "}";
}

class ScaledDecodeTest : public testing::TestWithParam<ScaleCase> {
  protected:
    TempFolder folder;
};

TEST_P(ScaledDecodeTest, DecodesTheSmallestHalvingThatCoversTheShownSize) {
    const ScaleCase& c = GetParam();
    const std::string path = folder / "page.jpg";
    WriteJpeg(path, c.page.width, c.page.height, 0x3060C0);

    Image page(path, c.shown);

    ASSERT_TRUE(page.HasPicture());
    EXPECT_EQ(page.DecodedSize(), c.decoded);
    EXPECT_EQ(page.Width(), c.page.width) << "the page's own size, whatever it was decoded at";
    EXPECT_EQ(page.Height(), c.page.height);
}

constexpr PictureSize kPage{1800, 2700};

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScaledDecodeTest,
    testing::Values(
        // The reader fitted into a 1280x1024 screen shows such a page 446 x
        // 666: a quarter (450 x 675) would cover it, but not twice over.
        ScaleCase{"AHalfForTheFittedPage", kPage, ShownSize::Exactly({446, 666}), {900, 1350}},
        ScaleCase{"AHalfExactly", kPage, ShownSize::Exactly({900, 1350}), {900, 1350}},
        ScaleCase{"MoreThanHalfIsWhole", kPage, ShownSize::Exactly({901, 1350}), {1800, 2700}},
        ScaleCase{"AQuarterTwiceOver", kPage, ShownSize::Exactly({225, 337}), {450, 675}},
        ScaleCase{"AQuarterNotQuiteTwiceOver", kPage, ShownSize::Exactly({226, 338}), {900, 1350}},
        ScaleCase{"AnEighthTwiceOver", kPage, ShownSize::Exactly({112, 169}), {225, 338}},
        ScaleCase{"AnEighthAtMost", kPage, ShownSize::Exactly({10, 10}), {225, 338}},
        ScaleCase{"NeverSmallerThanThePageShownLarger",
                  kPage,
                  ShownSize::Exactly({2000, 3000}),
                  {1800, 2700}},
        ScaleCase{"StretchedCoversBothSides", kPage, ShownSize::Exactly({800, 400}), {900, 1350}},
        ScaleCase{"FittedToTheHeight", kPage, ShownSize::FittedInto({1280, 337}), {450, 675}},
        ScaleCase{"FittedToTheWidth", kPage, ShownSize::FittedInto({225, 2000}), {450, 675}},
        ScaleCase{"WholeForPrinting", kPage, ShownSize::Whole(), {1800, 2700}},
        // Reduced sides round up, so an odd page is still covered.
        ScaleCase{"OddSidesRoundUp", {1801, 2701}, ShownSize::Exactly({901, 1351}), {901, 1351}},
        ScaleCase{"ASmallPageWhole", {300, 200}, ShownSize::FittedInto({1280, 960}), {300, 200}}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

TEST(ScaledDecodeOtherFormatsTest, APngIsDecodedWhole) {
    TempFolder folder;
    const std::string path = folder / "page.jpg";
    WriteFileBytes(path, EncodePng(SolidImage(400, 600, 0x20A040)));
    Image page(path, ShownSize::Exactly({50, 75}));
    EXPECT_EQ(page.DecodedSize(), (PictureSize{400, 600}));
}

// Drawn at the size it was decoded for or smaller, the page is only scaled;
// drawn larger, it is decoded again at the size that covers the new one,
// and that serves every smaller size after.
TEST(ScaledDecodeZoomTest, DrawingLargerThanDecodedDecodesAgainOnce) {
    TempFolder folder;
    const std::string path = folder / "page.jpg";
    WriteJpeg(path, 1800, 2700, 0x3060C0);
    FakeWindow window(2000, 3000);
    Image page(path, ShownSize::Exactly({225, 337}));
    ASSERT_EQ(page.DecodedSize(), (PictureSize{450, 675}));

    struct Draw {
        PictureSize dest;
        int64_t decodes;
        PictureSize decoded;
    };
    const Draw draws[] = {
        {{225, 337}, 0, {450, 675}},     {{200, 300}, 0, {450, 675}},
        {{300, 450}, 1, {900, 1350}},    {{225, 337}, 0, {900, 1350}},
        {{900, 1350}, 0, {900, 1350}},   {{1000, 1500}, 1, {1800, 2700}},
        {{1980, 2970}, 0, {1800, 2700}},
    };
    for (const Draw& draw : draws) {
        const int64_t before = Image::DecodeCount();
        DrawingSurface surface(window);
        surface.DrawImage(&page, Rect{0, 0, draw.dest.width, draw.dest.height});
        EXPECT_EQ(Image::DecodeCount() - before, draw.decodes)
            << "drawn " << draw.dest.width << "x" << draw.dest.height;
        EXPECT_EQ(page.DecodedSize(), draw.decoded)
            << "drawn " << draw.dest.width << "x" << draw.dest.height;
    }
}

}  // namespace
