// The program's own icon at the sizes a desktop shows it: it fills its
// square, reads on a light and on a dark desktop, and at sixteen pixels still
// shows a comic's panels as a grid.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QSvgRenderer>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "IconContrast.h"
#include "PanelGrid.h"
#include "framework/qt/ResourceIcon.h"
#include "res/ProgramResources.h"
#include "strings/ResourceIds.h"
#include "support/IconPixels.h"

namespace {

QImage ApplicationIconAt(int size) {
    return ResourceIcon(ProgramResources(), IDR_MAINFRAME).pixmap(QSize(size, size), 1.0).toImage();
}

double OpaqueShare(const QImage& image) {
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= 128) ++opaque;
    return static_cast<double>(opaque) / (image.width() * image.height());
}

std::string Described(const PanelGrid& grid) {
    std::ostringstream text;
    text << grid.panels.size() << " panels:";
    for (const QRect& panel : grid.panels)
        text << " " << panel.width() << "x" << panel.height() << " at " << panel.x() << ","
             << panel.y();
    if (grid.sideBySide) text << ", side by side";
    if (grid.stacked) text << ", stacked";
    return text.str();
}

class ApplicationIconSizeTest : public testing::TestWithParam<int> {};

TEST_P(ApplicationIconSizeTest, FillsItsSquareAndReadsOnALightAndADarkDesktop) {
    const int size = GetParam();
    const QImage icon = ApplicationIconAt(size);
    ASSERT_EQ(icon.size(), QSize(size, size));
    // A book standing in the square, not a speck in a corner of it.
    EXPECT_GE(OpaqueShare(icon), 0.6);
    EXPECT_GE(ShareStandingOut(icon, kLightBar), kLeastShareStandingOut);
    EXPECT_GE(ShareStandingOut(icon, kDarkBar), kLeastShareStandingOut);
}

INSTANTIATE_TEST_SUITE_P(Desktop, ApplicationIconSizeTest, testing::Values(16, 32, 256),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Pixels" + std::to_string(info.param);
                         });

TEST(ApplicationIconTest, ShowsItsPanelsAsAGridAtSixteenPixels) {
    const PanelGrid grid = FindPanelGrid(ApplicationIconAt(16));
    EXPECT_TRUE(grid.IsGrid()) << Described(grid);
}

// The measure itself, on pictures drawn for it: it takes a plain grid and
// refuses what is not one, the icon blurred included.
struct GridCase {
    const char* name;
    std::function<QImage()> picture;
    bool grid;
};

void PrintTo(const GridCase& c, std::ostream* out) {
    *out << "{" << c.name << "}";
}

// Light rectangles ("x y w h" each) on a dark square of 16 units.
QImage LightRectsOnDark(const std::vector<const char*>& rects) {
    QByteArray source(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 16\">"
        "<rect width=\"16\" height=\"16\" fill=\"#5a1710\"/>");
    for (const char* rect : rects) {
        const QList<QByteArray> numbers = QByteArray(rect).split(' ');
        source += "<rect x=\"" + numbers[0] + "\" y=\"" + numbers[1] + "\" width=\"" + numbers[2] +
                  "\" height=\"" + numbers[3] + "\" fill=\"#fff3b0\"/>";
    }
    source += "</svg>";
    QSvgRenderer renderer(source);
    return RenderedSvg(renderer, 16);
}

class PanelGridMeasureTest : public testing::TestWithParam<GridCase> {};

TEST_P(PanelGridMeasureTest, TellsAGridFromWhatIsNotOne) {
    const PanelGrid grid = FindPanelGrid(GetParam().picture());
    EXPECT_EQ(grid.IsGrid(), GetParam().grid) << Described(grid);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PanelGridMeasureTest,
    testing::Values(
        GridCase{"TwoByTwo",
                 [] {
                     return LightRectsOnDark({"1 1 6 6", "9 1 6 6", "1 9 6 6", "9 9 6 6"});
                 },
                 true},
        GridCase{"OneLightSquare", [] { return LightRectsOnDark({"1 1 14 14"}); }, false},
        GridCase{"Rows",
                 [] {
                     return LightRectsOnDark({"1 1 14 3", "1 6 14 3", "1 11 14 3"});
                 },
                 false},
        GridCase{"Columns",
                 [] {
                     return LightRectsOnDark({"1 1 3 14", "6 1 3 14", "11 1 3 14"});
                 },
                 false},
        GridCase{"BlurredIcon",
                 [] {
                     return ApplicationIconAt(16)
                         .scaled(6, 6, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                 },
                 false}),
    [](const testing::TestParamInfo<GridCase>& info) { return info.param.name; });

}  // namespace
