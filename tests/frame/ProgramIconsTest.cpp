// The program's seven toolbar icons and its own icon: each loads, is drawn
// sharp on a 2x screen, reads on a light and on a dark bar, and greys when
// disabled.
#include <gtest/gtest.h>

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>

#include "IconContrast.h"
#include "framework/ImageList.h"
#include "framework/qt/ImageListImages.h"
#include "res/ProgramResources.h"
#include "strings/ResourceIds.h"
#include "support/IconPixels.h"

namespace {

// name becomes part of the test name; id is the resource id the icon is loaded by.
struct ProgramIcon {
    const char* name;
    int id;
};

// Prints only the id when googletest shows the parameter in a failure.
void PrintTo(const ProgramIcon& icon, std::ostream* out) {
    *out << "{icon " << icon.id << "}";
}

class ProgramIconTest : public testing::TestWithParam<ProgramIcon> {
  protected:
    // Each test gets a new 32-pixel list holding only this row's icon; the tests assert it landed
    // at index 0, the first slot.
    ProgramIconTest() {
        images.Create(32, 32);
        index = images.AddIcon(ProgramResources(), GetParam().id);
    }

    // at() throws if index is not a slot of the list.
    const QIcon& Icon() const { return images.images().icons.at(index); }
    QString Source() const {
        // QSvgRenderer given a QString treats it as a file name, so this resource entry is the
        // path of the icon's SVG.
        return QString::fromStdString(ProgramResources().icons.at(GetParam().id));
    }

    ImageList images;
    int index = -1;
};

TEST_P(ProgramIconTest, LoadsAsSvgDrawnOnTheThirtyTwoPixelGrid) {
    ASSERT_EQ(index, 0);
    QSvgRenderer renderer(Source());
    ASSERT_TRUE(renderer.isValid());
    // Lines placed on this grid fall on whole pixels at 32 and 64 pixels.
    EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, 32, 32));
}

TEST_P(ProgramIconTest, IsDrawnAtSixtyFourPixelsOnADoubleDensityScreen) {
    ASSERT_EQ(index, 0);
    // Asks for 32 logical pixels at a device pixel ratio of 2, which is 64 by 64 device pixels.
    QPixmap pixmap = Icon().pixmap(QSize(32, 32), 2.0);
    EXPECT_EQ(pixmap.size(), QSize(64, 64));
    EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), 2.0);
    QSvgRenderer renderer(Source());
    // Compared with the SVG rendered straight at 64, so a 32-pixel image scaled up would fail.
    EXPECT_EQ(PlainPixels(pixmap.toImage()), RenderedSvg(renderer, 64));
}

TEST_P(ProgramIconTest, ReadsOnALightAndOnADarkBar) {
    ASSERT_EQ(index, 0);
    const QImage icon = Icon().pixmap(QSize(32, 32), 1.0).toImage();
    // Both bars must pass the same least share, not just one of them.
    EXPECT_GE(ShareStandingOut(icon, kLightBar), kLeastShareStandingOut);
    EXPECT_GE(ShareStandingOut(icon, kDarkBar), kLeastShareStandingOut);
}

TEST_P(ProgramIconTest, IsGreyedWhenDisabled) {
    ASSERT_EQ(index, 0);
    const QImage normal = Icon().pixmap(QSize(32, 32), 1.0, QIcon::Normal).toImage();
    const QImage disabled = Icon().pixmap(QSize(32, 32), 1.0, QIcon::Disabled).toImage();
    EXPECT_NE(PlainPixels(disabled), PlainPixels(normal));
    // The disabled icon's mean saturation must fall below half the normal one's: normal 0.6 needs
    // disabled under 0.3.
    EXPECT_LT(MeanSaturation(disabled), MeanSaturation(normal) / 2);
}

// Test names come from each row's name, as Toolbar/…/Open.
INSTANTIATE_TEST_SUITE_P(
    Toolbar, ProgramIconTest,
    testing::Values(ProgramIcon{"Open", IDI_OPEN}, ProgramIcon{"FirstPage", IDI_FIRST_PAGE},
                    ProgramIcon{"PreviousPage", IDI_PREVIOUS_PAGE},
                    ProgramIcon{"NextPage", IDI_NEXT_PAGE}, ProgramIcon{"LastPage", IDI_LAST_PAGE},
                    ProgramIcon{"ZoomIn", IDI_ZOOM_IN}, ProgramIcon{"ZoomOut", IDI_ZOOM_OUT}),
    [](const testing::TestParamInfo<ProgramIcon>& info) { return info.param.name; });

// The same resource id the main frame is loaded with.
INSTANTIATE_TEST_SUITE_P(Program, ProgramIconTest,
                         testing::Values(ProgramIcon{"Application", IDR_MAINFRAME}),
                         [](const testing::TestParamInfo<ProgramIcon>& info) {
                             return info.param.name;
                         });

// The measure itself: an icon of one light or one dark colour only must fail
// on the bar of its own shade, and pass on the other.
struct OneColourIcon {
    const char* name;
    const char* colour;
    // The bar this colour should not stand out on.
    QRgb ownShadeBar;
    // The bar this colour should stand out on.
    QRgb otherBar;
};

void PrintTo(const OneColourIcon& icon, std::ostream* out) {
    *out << "{" << icon.colour << "}";
}

class OneColourIconTest : public testing::TestWithParam<OneColourIcon> {};

TEST_P(OneColourIconTest, FailsOnTheBarOfItsOwnShadeOnly) {
    // An arrow, drawn in the colour alone.
    const QByteArray source =
        QByteArray(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32 32\">"
            "<path d=\"M4.5 12.5H16.5V5.5L27.5 16L16.5 26.5V19.5H4.5Z\" fill=\"") +
        GetParam().colour + "\"/></svg>";
    // Given a QByteArray, the renderer parses the bytes as SVG content rather than opening a file.
    QSvgRenderer renderer(source);
    ASSERT_TRUE(renderer.isValid());
    const QImage icon = RenderedSvg(renderer, 32);
    // Strictly below the least share, while the other bar must reach it, so the threshold sits
    // between the two.
    EXPECT_LT(ShareStandingOut(icon, GetParam().ownShadeBar), kLeastShareStandingOut);
    EXPECT_GE(ShareStandingOut(icon, GetParam().otherBar), kLeastShareStandingOut);
}

// White only must fail on the light bar, and black only must fail on the dark one.
INSTANTIATE_TEST_SUITE_P(
    Shades, OneColourIconTest,
    testing::Values(OneColourIcon{"WhiteOnly", "#ffffff", kLightBar, kDarkBar},
                    OneColourIcon{"BlackOnly", "#000000", kDarkBar, kLightBar}),
    [](const testing::TestParamInfo<OneColourIcon>& info) { return info.param.name; });

}  // namespace
