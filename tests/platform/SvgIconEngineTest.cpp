// Icons drawn from SVG: sharp at every pixel density, greyed when disabled.
#include <gtest/gtest.h>

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "SvgPictures.h"
#include "framework/qt/SvgIconEngine.h"
#include "support/FileBytes.h"
#include "support/IconPixels.h"
#include "support/TempFolder.h"

namespace {

// A line half a unit wide on a whole pixel's edge: at 32 pixels it is a
// faint half-covered column, at 64 a solid one, so a picture drawn small and
// scaled up does not pass for one drawn at the size.
constexpr const char* kHairline =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"
    "<path d=\"M4.25 0V32M20.25 0V32\" stroke=\"#102080\" stroke-width=\".5\"/>"
    "<circle cx=\"12\" cy=\"16\" r=\"5.3\" fill=\"#c03020\"/></svg>";

QImage Comparable(QImage image) {
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    return image;
}

// What the renderer draws when asked for this size directly.
QImage RenderedAt(const std::string& path, int size) {
    QSvgRenderer renderer(QString::fromStdString(path));
    return RenderedSvg(renderer, size);
}

class SvgIconEngineTest : public testing::Test {
  protected:
    SvgIconEngineTest() { WriteFileBytes(path, kHairline); }

    QIcon Icon() const { return QIcon(new SvgIconEngine(QString::fromStdString(path))); }

    TempFolder folder;
    std::string path = folder / "hairline.svg";
};

struct Density {
    const char* name;
    double ratio;
    int devicePixels;
};

void PrintTo(const Density& density, std::ostream* out) {
    *out << "{ratio " << density.ratio << ", " << density.devicePixels << " device pixels}";
}

class SvgIconDensityTest : public SvgIconEngineTest, public testing::WithParamInterface<Density> {};

TEST_P(SvgIconDensityTest, AnIconIsDrawnAtItsSizeInDevicePixels) {
    const Density& density = GetParam();
    QPixmap pixmap = Icon().pixmap(QSize(32, 32), density.ratio);
    EXPECT_EQ(pixmap.size(), QSize(density.devicePixels, density.devicePixels));
    EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), density.ratio);
    const QImage direct = RenderedAt(path, density.devicePixels);
    EXPECT_EQ(Comparable(pixmap.toImage()), direct);
    if (density.devicePixels != 32) {
        QImage scaled = RenderedAt(path, 32).scaled(direct.size(), Qt::IgnoreAspectRatio,
                                                    Qt::SmoothTransformation);
        EXPECT_NE(Comparable(scaled), direct) << "the fixture tells scaled from sharp";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SvgIconDensityTest,
                         testing::Values(Density{"Single", 1.0, 32},
                                         Density{"OneAndAHalf", 1.5, 48},
                                         Density{"Double", 2.0, 64}, Density{"Triple", 3.0, 96}),
                         [](const testing::TestParamInfo<Density>& info) {
                             return info.param.name;
                         });

TEST_F(SvgIconEngineTest, PaintingOnADoubleDensityPictureDrawsItSharp) {
    QImage target(64, 64, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(2);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    Icon().paint(&painter, QRect(0, 0, 32, 32));
    painter.end();
    EXPECT_EQ(Comparable(target), RenderedAt(path, 64));
}

TEST_F(SvgIconEngineTest, TheDisabledPictureIsAGreyedNormalOne) {
    WriteFileBytes(path, SolidSquareSvg("#e02010"));
    QIcon icon = Icon();
    QImage normal = icon.pixmap(QSize(32, 32), 1.0, QIcon::Normal).toImage();
    QImage disabled = icon.pixmap(QSize(32, 32), 1.0, QIcon::Disabled).toImage();
    ASSERT_EQ(disabled.size(), normal.size());
    EXPECT_GT(MeanSaturation(normal), 200);
    EXPECT_LT(MeanSaturation(disabled), 60);
}

// The window system asks for the window's icon at the same sizes each time
// the window is made or its icon set; a size once drawn is not drawn again,
// for the icon and for its copies, and the other sizes stay sharp.
TEST_F(SvgIconEngineTest, ASizeOnceDrawnIsNotDrawnAgain) {
    QIcon icon = Icon();
    const QPixmap first = icon.pixmap(QSize(32, 32), 1.0);
    QIcon copy = icon;
    EXPECT_EQ(copy.pixmap(QSize(32, 32), 1.0).cacheKey(), first.cacheKey());
    EXPECT_EQ(icon.pixmap(QSize(32, 32), 1.0).cacheKey(), first.cacheKey());
    const QPixmap larger = icon.pixmap(QSize(64, 64), 1.0);
    EXPECT_NE(larger.cacheKey(), first.cacheKey());
    EXPECT_EQ(Comparable(larger.toImage()), RenderedAt(path, 64));
}

TEST_F(SvgIconEngineTest, AFileThatIsNotSvgMakesANullIcon) {
    WriteFileBytes(path, "<html>not a picture</html>");
    EXPECT_TRUE(Icon().isNull());
    EXPECT_TRUE(Icon().pixmap(QSize(32, 32)).isNull());
}

// The build draws the program's icon at the theme's sizes; the window's
// icon takes those pictures instead of drawing them again. A size without
// one, or a picture of the wrong size, is drawn from the SVG.
TEST_F(SvgIconEngineTest, TakesAPictureDrawnInAdvanceAtItsSizeOnly) {
    QImage green(16, 16, QImage::Format_ARGB32_Premultiplied);
    green.fill(QColor(0, 200, 0));
    ASSERT_TRUE(green.save(QString::fromStdString(folder / "drawn-16.png"), "PNG"));
    ASSERT_TRUE(green.scaled(30, 30).save(QString::fromStdString(folder / "drawn-32.png"), "PNG"));
    const QIcon icon(new SvgIconEngine(QString::fromStdString(path),
                                       QString::fromStdString(folder / "drawn-%1.png")));

    EXPECT_EQ(Comparable(icon.pixmap(16).toImage()), Comparable(green));
    EXPECT_EQ(Comparable(icon.pixmap(32).toImage()), Comparable(RenderedAt(path, 32)));
    EXPECT_EQ(Comparable(icon.pixmap(64).toImage()), Comparable(RenderedAt(path, 64)));
}

}  // namespace
