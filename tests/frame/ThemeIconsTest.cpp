// The program's icon as the PNGs of the desktop's icon theme, compiled into
// the program: one at each theme size, each the SVG drawn at that size (not a
// smaller one scaled up, which would look soft).
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QSvgRenderer>

#include "support/IconPixels.h"

namespace {

class ThemeIconTest : public testing::TestWithParam<int> {};

TEST_P(ThemeIconTest, IsTheProgramsSvgDrawnAtItsSize) {
    const int size = GetParam();
    const QString path =
        QString(":/panelvue/hicolor/%1x%1/apps/panelvue.png").arg(QString::number(size));
    QImage png(path, "PNG");
    ASSERT_FALSE(png.isNull()) << path.toStdString() << " is not compiled in";
    QSvgRenderer renderer(QString(":/panelvue/icons/panelvue.svg"));
    ASSERT_TRUE(renderer.isValid());
    // PNG holds unpremultiplied colour: compared in that form on both sides.
    EXPECT_EQ(png.convertToFormat(QImage::Format_ARGB32),
              RenderedSvg(renderer, size).convertToFormat(QImage::Format_ARGB32));
}

INSTANTIATE_TEST_SUITE_P(ThemeSizes, ThemeIconTest, testing::Values(16, 24, 32, 48, 64, 128, 256),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Pixels" + std::to_string(info.param);
                         });

}  // namespace
