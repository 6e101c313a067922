// How a status bar lays out and draws its panes, and when it tells its
// owner that it was resized.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <ostream>
#include <string>
#include <vector>

#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/qt/NativeWidgets.h"

namespace {

// One pane's style flags and width, as handed to SetPaneInfo.
struct PaneSetting {
    unsigned style;
    int width;
};

// One bar: its size, its panes in order, and the rectangle each pane is expected to get, by index.
struct PaneLayoutCase {
    std::string name;
    int barWidth;
    int barHeight;
    std::vector<PaneSetting> panes;
    std::vector<Rect> expected;
};

// Lets googletest name a failing case by its name field instead of dumping its bytes.
void PrintTo(const PaneLayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class PaneLayoutTest : public testing::TestWithParam<PaneLayoutCase> {
  protected:
    // Each case loads the frame's window so that the bar has a parent to be created in.
    PaneLayoutTest() {
        CreateContext context;
        frame.LoadFrame(context);
    }

    CFrameWnd frame;
};

TEST_P(PaneLayoutTest, PanesLieLeftToRightBetweenTheBorders) {
    const PaneLayoutCase& c = GetParam();
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(&frame));
    // SetIndicators makes one pane per setting, all with id 0; SetPaneInfo then gives each pane
    // its style and width.
    bar.SetIndicators(std::vector<unsigned>(c.panes.size(), 0));
    for (size_t i = 0; i < c.panes.size(); ++i)
        bar.SetPaneInfo(static_cast<int>(i), 0, c.panes[i].style, c.panes[i].width);
    // The fixed size decides the width the panes share. In the first case, 250 less the fixed 150
    // and one 2-pixel gap leaves 98 for the stretching pane, so it spans 0 to 98 and the other
    // spans 100 to 250, each from 2 down to 22 - 2 = 20.
    NativeWidget(&bar)->setFixedSize(c.barWidth, c.barHeight);

    // Only the listed rectangles are checked, by the same index the bar uses.
    for (size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_EQ(bar.GetItemRect(static_cast<int>(i)), c.expected[i]) << "pane " << i;
}

// The borders are 0 left and right and 2 above and below, and panes are 2 apart.
INSTANTIATE_TEST_SUITE_P(
    Bars, PaneLayoutTest,
    testing::Values(PaneLayoutCase{"StretchingPaneTakesTheFreeWidth",
                                   250,
                                   22,
                                   {{SBPS_STRETCH, 0}, {0, 150}},
                                   {{0, 2, 98, 20}, {100, 2, 250, 20}}},
                    PaneLayoutCase{"StretchingPaneInTheMiddlePushesTheRestToTheRightEdge",
                                   300,
                                   24,
                                   {{0, 40}, {SBPS_STRETCH | SBPS_NOBORDERS, 0}, {0, 60}},
                                   {{0, 2, 40, 22}, {42, 2, 238, 22}, {240, 2, 300, 22}}},
                    PaneLayoutCase{"StretchingPaneKeepsItsOwnWidthWhenLittleIsFree",
                                   100,
                                   22,
                                   {{SBPS_STRETCH, 80}, {0, 60}},
                                   {{0, 2, 80, 20}, {82, 2, 142, 20}}},
                    PaneLayoutCase{"FixedPanesLeaveTheRestEmpty",
                                   300,
                                   22,
                                   {{0, 40}, {0, 60}},
                                   {{0, 2, 40, 20}, {42, 2, 102, 20}}},
                    PaneLayoutCase{"OnlyTheFirstStretchingPaneStretches",
                                   200,
                                   22,
                                   {{SBPS_STRETCH, 0}, {SBPS_STRETCH, 30}},
                                   {{0, 2, 168, 20}, {170, 2, 200, 20}}}),
    [](const testing::TestParamInfo<PaneLayoutCase>& info) { return info.param.name; });

class StatusBarPanesTest : public testing::Test {
  protected:
    StatusBarPanesTest() {
        CreateContext context;
        frame.LoadFrame(context);
        // The frame is given a size before any test creates its bar in it.
        frame.SetWindowPos(0, 0, 640, 480);
    }

    CFrameWnd frame;
};

TEST_F(StatusBarPanesTest, PanesAndBordersAreAnsweredOnlyForWhatExists) {
    CStatusBar bar;
    // Before Create there is no window, and GetItemRect answers an empty rectangle.
    EXPECT_EQ(bar.GetItemRect(0), Rect{});
    ASSERT_TRUE(bar.Create(&frame));
    bar.SetIndicators({0, 310});
    bar.SetPaneInfo(1, 311, SBPS_NOBORDERS, 70);

    // Starting at 1 rather than 0 lets the checks after GetPaneInfo(2, ...) show that a pane past
    // the last one sets all three values to zero.
    unsigned id = 1;
    unsigned style = 1;
    int width = 1;
    bar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(id, 311u);
    EXPECT_EQ(style, SBPS_NOBORDERS);
    EXPECT_EQ(width, 70);
    EXPECT_EQ(bar.CommandToIndex(311), 1);
    // SetPaneInfo replaced the id 310 that SetIndicators gave pane 1, so the old id no longer
    // finds a pane.
    EXPECT_EQ(bar.CommandToIndex(310), -1);
    // SetPaneStyle changes only the style; the id and width stay as SetPaneInfo left them.
    bar.SetPaneStyle(1, SBPS_STRETCH);
    EXPECT_EQ(bar.GetPaneStyle(1), SBPS_STRETCH);
    bar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(id, 311u);
    EXPECT_EQ(width, 70);

    bar.GetPaneInfo(2, id, style, width);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(style, 0u);
    EXPECT_EQ(width, 0);
    // A negative index is ignored, so no pane takes id 5.
    bar.SetPaneInfo(-1, 5, 5, 5);
    EXPECT_EQ(bar.CommandToIndex(5), -1);
    EXPECT_EQ(bar.GetItemRect(2), Rect{});
    EXPECT_FALSE(bar.GetItemRect(1).IsEmpty());
}

TEST_F(StatusBarPanesTest, TheMessagePaneIsTallEnoughForALineOfItsFont) {
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(&frame));
    // One small font and one large font make sure the pane's height follows the font, whichever
    // size it is.
    for (int pixels : {11, 30}) {
        QFont font = NativeWidget(&bar)->font();
        font.setPixelSize(pixels);
        NativeWidget(&bar)->setFont(font);
        // The frame is placed again after each font change, and only then is the pane measured.
        frame.SetWindowPos(0, 0, 640, 480);
        EXPECT_GE(bar.GetItemRect(0).Height(), NativeWidget(&bar)->fontMetrics().height())
            << pixels << " pixel font";
    }
}

// A bar that records each resize it is told of, with the message pane's
// rectangle as it stood then.
class SizeRecordingBar : public CStatusBar {
  public:
    // One resize as OnSize was told of it.
    struct Resize {
        int width;
        int height;
        Rect messagePane;
    };
    std::vector<Resize> resizes;

  protected:
    // Pane 0's rectangle is read inside OnSize, so a recorded right edge equal to the new width
    // shows that the panes were laid out before the bar was told of the resize.
    void OnSize(int, int width, int height) override {
        resizes.push_back(Resize{width, height, GetItemRect(0)});
    }
};

TEST_F(StatusBarPanesTest, AResizeIsToldAfterThePanesAreLaidOutForTheNewSize) {
    SizeRecordingBar bar;
    ASSERT_TRUE(bar.Create(&frame));
    // The window is hidden: its bar is resized by the frame's layout alone.
    frame.SetWindowPos(0, 0, 500, 400);
    ASSERT_FALSE(bar.resizes.empty());
    EXPECT_EQ(bar.resizes.back().width, 500);
    EXPECT_EQ(bar.resizes.back().messagePane.right, 500);

    // Counts the resizes so far; placing the frame again at the same size must add none.
    size_t told = bar.resizes.size();
    frame.SetWindowPos(0, 0, 500, 400);
    EXPECT_EQ(bar.resizes.size(), told) << "the same size again is no resize";

    // Shown, the window has a frame: the bar spans the client's width.
    frame.ShowWindow();
    frame.SetWindowPos(0, 0, 700, 400);
    // The shown window's new size is checked only after pending events have been handled.
    QApplication::processEvents();
    ASSERT_GT(bar.resizes.size(), told);
    // The client width comes from the frame's widget; the shown window's frame keeps it below 700
    // but above 600.
    int clientWidth = NativeWidget(&frame)->width();
    EXPECT_GT(clientWidth, 600);
    EXPECT_EQ(bar.resizes.back().width, clientWidth);
    EXPECT_EQ(bar.resizes.back().messagePane.right, clientWidth);
    // The message pane stops at the lower border, 2 pixels above the bar's bottom.
    EXPECT_EQ(bar.resizes.back().messagePane.bottom, bar.resizes.back().height - 2);
}

// Whether a pane's top edge is drawn: a sunken frame shows a dark line there.
bool HasTopEdge(QWidget* widget, const Rect& pane) {
    // The widget is drawn onto white. Then the pane's top row is scanned, leaving out its first
    // and last pixel, and any pixel lighter than grey 200 means no edge. For a pane of {0, 2, 98,
    // 20}, x runs from 1 to 96 at y = 2.
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int x = pane.left + 1; x < pane.right - 1; ++x)
        if (qGray(image.pixel(x, pane.top)) > 200) return false;
    return true;
}

TEST_F(StatusBarPanesTest, PanesWithBordersAreFramedAndTextStaysInsideItsPane) {
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(&frame));
    bar.SetIndicators({0, 310});
    bar.SetPaneInfo(1, 310, 0, 60);
    QWidget* widget = NativeWidget(&bar);
    widget->setFixedSize(300, 24);
    // Pane 1 was given style 0, without SBPS_NOBORDERS, and is expected framed; the message pane
    // is expected to have no top edge.
    EXPECT_FALSE(HasTopEdge(widget, bar.GetItemRect(0)));
    EXPECT_TRUE(HasTopEdge(widget, bar.GetItemRect(1)));

    // A text too long for its pane is cut short inside it, not drawn over
    // the next pane.
    bar.SetPaneText(0, std::string(200, 'W'));
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    Rect message = bar.GetItemRect(0);
    Rect link = bar.GetItemRect(1);
    bool inkInGap = false;
    // A pixel darker than grey 200 anywhere in the gap columns, at any height, counts as ink.
    for (int x = message.right; x < link.left; ++x)
        for (int y = 0; y < image.height(); ++y) inkInGap |= qGray(image.pixel(x, y)) < 200;
    EXPECT_FALSE(inkInGap);
    bool inkInLinkPane = false;
    // Pane 1's inside is scanned from 2 pixels within each of its edges, which leaves out its
    // frame, so only ink spilled from the message pane would show.
    for (int x = link.left + 2; x < link.right - 2; ++x)
        for (int y = link.top + 2; y < link.bottom - 2; ++y)
            inkInLinkPane |= qGray(image.pixel(x, y)) < 200;
    EXPECT_FALSE(inkInLinkPane);
}

}  // namespace
