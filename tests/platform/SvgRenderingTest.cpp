// The program's icon drawn as PNG for the desktop's icon theme: a square of
// the size asked, transparent around the picture, and nothing at all for
// what cannot be drawn. Also the build tool that makes those PNGs, which has
// no display and no application object of its own.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <filesystem>
#include <string>

#include "graphics/SvgRendering.h"
#include "support/EntryNames.h"
#include "support/FileBytes.h"
#include "support/ShellCommand.h"
#include "support/TempFolder.h"

namespace {

// A red disc in the middle of a 32 x 32 square, the corners left empty.
constexpr const char* kDisc =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"
    "<circle cx=\"16\" cy=\"16\" r=\"12\" fill=\"#ff0000\"/></svg>";

// A blue band twice as wide as it is high, filling its own picture.
constexpr const char* kWideBand =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"32\" viewBox=\"0 0 64 32\">"
    "<rect width=\"64\" height=\"32\" fill=\"#0000ff\"/></svg>";

// Text needs the toolkit's fonts, which abort a program without an
// application object.
constexpr const char* kLettering =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"
    "<text x=\"2\" y=\"24\" font-size=\"24\" fill=\"#000000\">Pv</text></svg>";

QImage Decoded(const std::string& png) {
    QImage image =
        QImage::fromData(QByteArray(png.data(), static_cast<qsizetype>(png.size())), "PNG");
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool SameColour(QRgb pixel, QRgb expected) {
    return qAlpha(pixel) == 255 && pixel == expected;
}

class SvgRenderingSizeTest : public testing::TestWithParam<int> {};

TEST_P(SvgRenderingSizeTest, DrawsTheDiscOnATransparentSquareOfTheSizeAsked) {
    const int pixels = GetParam();
    const QImage image = Decoded(RenderSvgAsPng(kDisc, pixels));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(pixels, pixels));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(pixels - 1, pixels - 1)), 0);
    EXPECT_PRED2(SameColour, image.pixel(pixels / 2, pixels / 2), qRgb(255, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(ThemeSizes, SvgRenderingSizeTest, testing::Values(16, 24, 48, 256),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Pixels" + std::to_string(info.param);
                         });

TEST(SvgRenderingTest, KeepsAWidePictureInProportionInTheMiddleOfTheSquare) {
    const QImage image = Decoded(RenderSvgAsPng(kWideBand, 64));
    ASSERT_EQ(image.size(), QSize(64, 64));
    // The band is 64 x 32: rows 16 to 47 hold it, the rest stays empty.
    EXPECT_EQ(qAlpha(image.pixel(32, 8)), 0);
    EXPECT_EQ(qAlpha(image.pixel(32, 55)), 0);
    EXPECT_PRED2(SameColour, image.pixel(0, 16), qRgb(0, 0, 255));
    EXPECT_PRED2(SameColour, image.pixel(63, 47), qRgb(0, 0, 255));
}

struct Unrenderable {
    const char* name;
    std::string svg;
    int pixels;
};

class SvgRenderingRefusalTest : public testing::TestWithParam<Unrenderable> {};

TEST_P(SvgRenderingRefusalTest, GivesNoBytes) {
    EXPECT_EQ(RenderSvgAsPng(GetParam().svg, GetParam().pixels), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SvgRenderingRefusalTest,
    testing::Values(Unrenderable{"Empty", "", 32}, Unrenderable{"PlainText", "a comic book", 32},
                    Unrenderable{"Jpeg", std::string("\xff\xd8\xff\xe0\0\x10JFIF", 10), 32},
                    Unrenderable{"OtherXml", "<html><body>page</body></html>", 32},
                    Unrenderable{"Truncated", std::string(kDisc).substr(0, 60), 32},
                    Unrenderable{"NoPixels", kDisc, 0}, Unrenderable{"NegativeSize", kDisc, -16},
                    Unrenderable{"AboveTheLargest", kDisc, kMaxSvgRenderingPixels + 1}),
    [](const testing::TestParamInfo<Unrenderable>& info) { return info.param.name; });

// The build tool runs with no display and makes no application object of its
// own; a display named in the environment must not be needed either.
class RenderAppIconToolTest : public testing::Test {
  protected:
    int Run(const std::string& svg, const std::string& pixels) {
        WriteFileBytes(input, svg);
        return RunShell("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb " +
                        ShellQuote(PANELVUE_RENDER_APP_ICON) + " " + ShellQuote(input) + " " +
                        pixels + " " + ShellQuote(output) + " 2>/dev/null");
    }

    TempFolder folder;
    std::string input = folder / "icon.svg";
    std::string output = folder / "hicolor/48x48/apps/icon.png";
};

TEST_F(RenderAppIconToolTest, DrawsTextWithoutADisplay) {
    ASSERT_EQ(Run(kLettering, "48"), 0);
    const QImage image = Decoded(ReadFileBytes(output));
    ASSERT_EQ(image.size(), QSize(48, 48));
    bool inked = false;
    for (int y = 0; y < 48 && !inked; ++y)
        for (int x = 0; x < 48 && !inked; ++x) inked = qAlpha(image.pixel(x, y)) > 0;
    EXPECT_TRUE(inked) << "the lettering left no mark";
}

TEST_F(RenderAppIconToolTest, FailsLeavingNoFileForWhatCannotBeDrawn) {
    EXPECT_EQ(Run("not a picture", "48"), 1);
    EXPECT_EQ(Run(kDisc, "48px"), 2);
    EXPECT_EQ(EntryNamesBelow(folder.path()), std::vector<std::string>{"icon.svg"});
}

}  // namespace
