// Reading a comic with keys, wheel and scroll bars through the real view: the
// page shown, the zoom, the status line, and what is decoded on the way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <filesystem>

#include "app/ReaderSession.h"
#include "engine/mvImage.h"
#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/qt/NativeWidgets.h"
#include "framework/qt/ViewWidget.h"
#include "graphics/Image.h"
#include "graphics/SurfacePixels.h"
#include "support/Colours.h"
#include "support/ScratchHome.h"
#include "support/ScrollBarMouse.h"
#include "view/CPanelvueView.h"

namespace {

// White is what the view shows where no page is drawn. The empty view and the margin left after a
// resize are both checked against it.
constexpr uint32_t kWhite = 0xFFFFFFFF;
// The marker is written straight into the view's surface, so a pixel that still holds it
// afterwards proves that no paint reached that pixel.
constexpr uint32_t kMarker = 0xFF00FF00;

// One distinct colour per page, so the pixels tell which page is shown.
uint32_t PageColour(int index) {
    // Red is index*37 mod 256, blue is 255 minus index*23 mod 256, and green stays 0. So page 0
    // gives 0xFF0000FF and page 1 gives 0xFF2500E8.
    return 0xFF000000 | static_cast<uint32_t>((index * 37 % 256) << 16 | (255 - index * 23 % 256));
}

// Each test gets its own scratch home and reader session. Members are destroyed in reverse order,
// so the session closes its windows before the home goes.
class ReaderInputTest : public testing::Test {
  protected:
    // Opens a comic of `count` pages of 600 x 900 in a window of a known size.
    void OpenComic(int count) {
        std::vector<SolidPage> pages;
        // The alpha byte is masked off for the page description. The checks later compare the
        // shown pixel with the opaque colour through NearColour.
        for (int i = 0; i < count; ++i) pages.push_back({600, 900, PageColour(i) & 0xFFFFFF});
        // The session's default reading window of 820 by 700 applies, so every test starts at the
        // same client size.
        ASSERT_TRUE(session.OpenComic(home / "book.cbz", pages));
    }

    QWidget* ViewWidget() const { return NativeWidget(session.View()); }
    // The bars are indexed by ScrollBarId and are the toolkit's own scroll bars, which tests press
    // and drag like a user.
    QScrollBar* Bar(ScrollBarId bar) const { return session.View()->widget()->bars[bar]; }
    // Pane 0 of the frame's message bar carries the size and page-count line that the tests
    // compare.
    std::string Status() const { return session.Frame()->GetMessageBar()->GetPaneText(0); }

    void Key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Only the press is sent, and sendEvent delivers it synchronously, so its effect is
        // visible as soon as Key returns.
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
        QApplication::sendEvent(ViewWidget(), &press);
    }

    void Wheel(int delta) {
        QPointF at(20, 20);
        // The vertical angle delta is in eighths of a degree, 120 per notch, with no pixel delta,
        // no scroll phase and no inversion, as a plain mouse wheel sends.
        QWheelEvent event(at, ViewWidget()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(ViewWidget(), &event);
    }

    // The colour in the middle of the page rectangle as placed now.
    uint32_t PageCentre() const {
        const mvImage& e = session.Engine();
        // The page's placed position is origin plus scroll offset. y is clamped into the client
        // height because a page taller than the view has its centre below the last visible row; x
        // is not clamped.
        int y = std::clamp(e.originY + e.vOffset + e.drawHeight / 2, 0,
                           session.View()->GetClientRect().Height() - 1);
        return session.Pixel(e.originX + e.hOffset + e.drawWidth / 2, y);
    }

    // Runs `action` and says how many pages it decoded.
    template <typename Action>
    int64_t DecodesDuring(Action action) {
        // DecodeCount is a running total, so the difference around the action counts only the
        // decodes that the action caused.
        int64_t before = Image::DecodeCount();
        action();
        return Image::DecodeCount() - before;
    }

    ScratchHome home;
    ReaderSession session;
};

TEST_F(ReaderInputTest, EachPageKeyTurnsOnePageItsOwnWay) {
    OpenComic(4);
    EXPECT_EQ(Status(), "Image Size (600*900)      1/4 Pages");
    struct Step {
        int key;
        int index;
    };
    // PageUp and Right step forward, PageDown and Left step back, and each decodes only the page
    // it lands on. With 4 pages the steps visit indexes 1, 2, 1, 0.
    const Step steps[] = {
        {Qt::Key_PageUp, 1}, {Qt::Key_Right, 2}, {Qt::Key_PageDown, 1}, {Qt::Key_Left, 0}};
    for (const Step& step : steps) {
        EXPECT_EQ(DecodesDuring([&] { Key(step.key); }), 1) << "key " << step.key;
        EXPECT_EQ(session.Engine().currentIndex, step.index);
        EXPECT_TRUE(NearColour(PageCentre(), PageColour(step.index))) << "key " << step.key;
        // The status shows the one-based index, so index 2 reads "3/4 Pages".
        EXPECT_EQ(Status(),
                  "Image Size (600*900)      " + std::to_string(step.index + 1) + "/4 Pages");
    }
    EXPECT_EQ(session.Title(), "book.cbz - Panelvue");
}

TEST_F(ReaderInputTest, KeysAtTheEndsOfTheBookDecodeNothing) {
    OpenComic(2);
    // At index 0 there is no earlier page, so Left neither decodes nor moves.
    EXPECT_EQ(DecodesDuring([&] { Key(Qt::Key_Left); }), 0);
    EXPECT_EQ(session.Engine().currentIndex, 0);
    // Right moves to the last of the two pages; its decode falls outside the counted span.
    Key(Qt::Key_Right);
    // Holding the key at the last page repeats it for nothing.
    EXPECT_EQ(DecodesDuring([&] {
                  for (int i = 0; i < 5; ++i) Key(Qt::Key_PageUp);
              }),
              0);
    EXPECT_EQ(session.Engine().currentIndex, 1);
}

TEST_F(ReaderInputTest, OnlyTheKeypadZoomsQuietly) {
    OpenComic(3);
    double fitted = session.Engine().zoomPercent;
    // A sentinel in the status pane reveals whether any key rewrites the line; zooming must leave
    // it untouched.
    session.Frame()->GetMessageBar()->SetPaneText(0, "left alone");

    int64_t decodes = DecodesDuring([&] {
        // On the main keyboard Plus, Minus and Equal are ignored, like Home, End, Up and Down;
        // only the same keys carrying KeypadModifier zoom.
        for (int key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_Plus,
                        Qt::Key_Minus, Qt::Key_Equal})
            Key(key);
    });
    EXPECT_EQ(decodes, 0);
    EXPECT_EQ(session.Engine().currentIndex, 0);
    EXPECT_DOUBLE_EQ(session.Engine().zoomPercent, fitted);

    decodes = DecodesDuring([&] { Key(Qt::Key_Plus, Qt::KeypadModifier); });
    EXPECT_EQ(decodes, 0);
    // Each keypad step moves the zoom by 10 percentage points, not by a factor. A fitted 50
    // becomes 60, and two minus steps then give 40.
    EXPECT_DOUBLE_EQ(session.Engine().zoomPercent, fitted + 10);
    Key(Qt::Key_Minus, Qt::KeypadModifier);
    Key(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_DOUBLE_EQ(session.Engine().zoomPercent, fitted - 10);
    EXPECT_EQ(Status(), "left alone");
}

TEST_F(ReaderInputTest, WheelTurnsAFittingPageOnceAMessage) {
    OpenComic(3);
    // The fitted page must fit vertically, or the wheel would scroll it instead of turning it, as
    // the next test shows.
    ASSERT_GE(session.View()->GetClientRect().Height(), session.Engine().drawHeight);
    // A negative delta is a turn towards the user and goes to the next page.
    EXPECT_EQ(DecodesDuring([&] { Wheel(-120); }), 1);
    EXPECT_EQ(session.Engine().currentIndex, 1);
    Wheel(0);  // no delta counts as a turn towards the user
    EXPECT_EQ(session.Engine().currentIndex, 2);
    Wheel(240);  // two notches in one message are one step
    EXPECT_EQ(session.Engine().currentIndex, 1);
    EXPECT_TRUE(NearColour(PageCentre(), PageColour(1)));
    EXPECT_EQ(Status(), "Image Size (600*900)      2/3 Pages");
}

TEST_F(ReaderInputTest, WheelScrollsATallPageWithoutDecoding) {
    OpenComic(3);
    // Four keypad steps add 40 points of zoom, which makes the page taller than the view.
    for (int i = 0; i < 4; ++i) Key(Qt::Key_Plus, Qt::KeypadModifier);
    ASSERT_LT(session.View()->GetClientRect().Height(), session.Engine().drawHeight);
    int top = session.Engine().originY + session.Engine().vOffset;
    EXPECT_EQ(DecodesDuring([&] {
                  Wheel(-120);
                  Wheel(-120);
              }),
              0);
    // Each notch moves the page up 30 pixels, so two notches lower its top by 60 and stay on the
    // same page.
    EXPECT_EQ(session.Engine().originY + session.Engine().vOffset, top - 60);
    EXPECT_EQ(session.Engine().currentIndex, 0);
}

TEST_F(ReaderInputTest, ThumbDragPicksAPageShownAtRelease) {
    OpenComic(10);
    QScrollBar* bar = Bar(SB_VERT);
    ASSERT_TRUE(bar->isVisible());
    int64_t before = Image::DecodeCount();
    QPoint thumb = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    // Dragging two thirds of the bar's height down from the thumb lands well past the first of the
    // ten pages.
    QPoint end = thumb + QPoint(0, bar->height() * 2 / 3);
    SendMouse(bar, QEvent::MouseButtonPress, thumb);
    SendMouse(bar, QEvent::MouseMove, end);

    // While the thumb is held the status line follows it, the page stays.
    int index = session.Engine().currentIndex;
    // The engine's index already moves with the thumb and thumbTracking marks the drag, but
    // decoding waits for release.
    EXPECT_GT(index, 0);
    EXPECT_TRUE(session.Engine().thumbTracking);
    EXPECT_EQ(Status(), "Image Size (600*900)      " + std::to_string(index + 1) + "/10 Pages");
    EXPECT_TRUE(NearColour(PageCentre(), PageColour(0)));
    EXPECT_EQ(Image::DecodeCount(), before);

    SendMouse(bar, QEvent::MouseButtonRelease, end);
    int dropped = bar->value();
    ASSERT_GT(dropped, 0);
    EXPECT_EQ(session.Engine().currentIndex, index);
    // Release decodes only the chosen page, not the pages passed over during the drag.
    EXPECT_EQ(Image::DecodeCount() - before, 1);
    EXPECT_FALSE(session.Engine().thumbTracking);
    EXPECT_TRUE(NearColour(PageCentre(), PageColour(index)));
    EXPECT_EQ(Status(), "Image Size (600*900)      " + std::to_string(index + 1) + "/10 Pages");
    // The thumb stays where it was dropped.
    EXPECT_EQ(session.View()->GetScrollInfo(SB_VERT).pos, dropped);
}

TEST_F(ReaderInputTest, BarArrowsStepPagesAndTheHorizontalBarScrollsAWidePage) {
    OpenComic(3);
    // Clicking the vertical bar's down arrow steps one page, as the keys do.
    ClickScrollBarPart(Bar(SB_VERT), QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(session.Engine().currentIndex, 1);

    // Wide enough that the centred page has room for a whole line step to the left.
    while (session.Engine().drawWidth < session.View()->GetClientRect().Width() + 60)
        Key(Qt::Key_Plus, Qt::KeypadModifier);
    QScrollBar* horizontal = Bar(SB_HORZ);
    ASSERT_TRUE(horizontal->isVisible());
    int left = session.Engine().originX + session.Engine().hOffset;
    std::string status = Status();
    EXPECT_EQ(DecodesDuring([&] { ClickScrollBarPart(horizontal, QStyle::SC_ScrollBarAddLine); }),
              0);
    // A line step moves the page 30 pixels left, and the horizontal value is the page's left edge
    // negated. A left edge of -40 becomes -70, and the bar then reads 70.
    EXPECT_EQ(session.Engine().originX + session.Engine().hOffset, left - 30);
    EXPECT_EQ(horizontal->value(), -(left - 30));
    EXPECT_EQ(session.Engine().currentIndex, 1);
    // Scrolling within a page leaves the status line as it was.
    EXPECT_EQ(Status(), status);
}

TEST_F(ReaderInputTest, ResizingKeepsTheZoomAndCentresThePage) {
    OpenComic(3);
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    double zoom = session.Engine().zoomPercent;
    int64_t decodes = DecodesDuring([&] {
        // SetWindowPos resizes the frame, and ProcessEvents lets the resulting layout and paint
        // run before anything is checked.
        session.Frame()->SetWindowPos(0, 0, 1400, 1300);
        ReaderSession::ProcessEvents();
    });
    EXPECT_EQ(decodes, 0);
    EXPECT_DOUBLE_EQ(session.Engine().zoomPercent, zoom);
    Rect client = session.View()->GetClientRect();
    // Centring uses integer division. For example, a client width of 1381 and a page width of 800
    // give an originX of 290.
    EXPECT_EQ(session.Engine().originX, (client.Width() - session.Engine().drawWidth) / 2);
    EXPECT_EQ(session.Engine().originY, (client.Height() - session.Engine().drawHeight) / 2);
    EXPECT_TRUE(NearColour(PageCentre(), PageColour(0)));
    // The top-left corner lies outside the centred page, so it shows the white background.
    EXPECT_EQ(session.Pixel(0, 0), kWhite);
}

TEST_F(ReaderInputTest, WithNoComicEveryInputDoesNothing) {
    ASSERT_TRUE(session.Start());
    // This matches the reading window's size, set by hand because no comic is opened through
    // OpenComic.
    session.Frame()->SetWindowPos(0, 0, 820, 700);
    ReaderSession::ProcessEvents();
    std::string title = session.Title();
    for (int key : {Qt::Key_PageUp, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_Left, Qt::Key_Escape})
        Key(key);
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    Key(Qt::Key_Minus, Qt::KeypadModifier);
    Wheel(120);
    Wheel(-120);
    // triggerAction drives each bar as a click or drag would, without needing a visible part to
    // press.
    for (ScrollBarId id : {SB_VERT, SB_HORZ})
        for (auto action : {QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderMove,
                            QAbstractSlider::SliderToMaximum})
            Bar(id)->triggerAction(action);
    ReaderSession::ProcessEvents();
    // No message box was raised, the status keeps its idle text, and the view stays white.
    EXPECT_TRUE(session.messages.empty());
    EXPECT_EQ(Status(), "Ready");
    EXPECT_EQ(session.Title(), title);
    EXPECT_EQ(session.Pixel(10, 10), kWhite);
}

// The view paints nothing while the engine lays out, and while a comic is
// shown the window system never erases its background first.
TEST_F(ReaderInputTest, PaintingDuringALayoutDrawsNothingAndNeverErases) {
    OpenComic(2);
    RetainedSurface& surface = session.View()->Surface();
    surface.pixels().image.fill(kMarker);
    // With inLayout set, the paint leaves both a margin pixel and a pixel over the page holding
    // the marker.
    session.Engine().inLayout = true;
    session.View()->Invalidate();
    session.View()->UpdateWindow();
    EXPECT_EQ(session.Pixel(1, 1), kMarker);
    EXPECT_EQ(session.Pixel(session.Engine().originX + 10, 10), kMarker);

    // Once the layout is over the next paint draws the page; the skipped one
    // is not repeated on its own.
    session.Engine().inLayout = false;
    ReaderSession::ProcessEvents();
    EXPECT_EQ(session.Pixel(1, 1), kMarker);
    // An explicit invalidate followed by a synchronous update is what finally draws the page.
    session.View()->Invalidate();
    session.View()->UpdateWindow();
    EXPECT_TRUE(NearColour(PageCentre(), PageColour(0)));
}

TEST_F(ReaderInputTest, WithoutAComicTheBackgroundIsErased) {
    ASSERT_TRUE(session.Start());
    // Without a comic the background is erased before painting, so the marker gives way to white.
    session.View()->Surface().pixels().image.fill(kMarker);
    session.View()->Invalidate();
    session.View()->UpdateWindow();
    EXPECT_EQ(session.Pixel(1, 1), kWhite);
}

}  // namespace
