// The frame's caption and sizing-border bits as the window's decorations:
// without them a window over a whole screen is the full-screen window, one
// anywhere else is frameless, and with them back it is an ordinary window
// where it was.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "framework/CFrameWnd.h"
#include "framework/Monitors.h"
#include "framework/qt/NativeWidgets.h"

namespace {

constexpr uint32_t kDecorations = WS_CAPTION | WS_THICKFRAME;

// Each test starts from a window that is shown and settled at 30,40 with size 400 by 300, and
// windowed records where that left it.
class FrameStyleTest : public testing::Test {
  protected:
    FrameStyleTest() {
        CreateContext context;
        frame.LoadFrame(context);
        // SetWindowPos takes left, top, width and height, while Rect holds right and bottom, so
        // 30+400 and 40+300 give Rect{30, 40, 430, 340}.
        frame.SetWindowPos(30, 40, 400, 300);
        frame.ShowWindow();
        Settle();
        windowed = frame.GetWindowRect();
    }
    // Five 1 ms waits, each processing events, let the window system apply a state or geometry
    // change before the checks read it.
    static void Settle() {
        for (int i = 0; i < 5; ++i) QTest::qWait(1);
    }
    QWidget* Window() const { return NativeWidget(&frame); }

    CFrameWnd frame;
    Rect windowed;
};

TEST_F(FrameStyleTest, StartsWithEveryDecorationOfAnOrdinaryWindow) {
    EXPECT_EQ(frame.GetStyle(), WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(windowed, (Rect{30, 40, 430, 340}));
}

TEST_F(FrameStyleTest, BorderlessOverAScreenIsFullScreenUntilTheDecorationsReturn) {
    const Rect screen = Monitors().front().bounds;
    frame.SetStyle(frame.GetStyle() & ~kDecorations);
    // The borderless window is sized to exactly the first monitor's bounds, which is the case that
    // makes it the full-screen window.
    frame.SetWindowPos(screen.left, screen.top, screen.Width(), screen.Height());
    Settle();
    EXPECT_TRUE(Window()->isFullScreen());
    EXPECT_FALSE(Window()->windowFlags().testFlag(Qt::FramelessWindowHint))
        << "the desktop takes the frame off a full-screen window itself";
    EXPECT_EQ(frame.GetWindowRect(), screen);

    // The decorations come back before the old rectangle is set again, so the window returns as an
    // ordinary framed window where it was.
    frame.SetStyle(frame.GetStyle() | kDecorations);
    frame.SetWindowPos(windowed.left, windowed.top, windowed.Width(), windowed.Height());
    Settle();
    EXPECT_FALSE(Window()->isFullScreen());
    EXPECT_EQ(frame.GetWindowRect(), windowed);
}

TEST_F(FrameStyleTest, BorderlessElsewhereIsAFramelessWindowThere) {
    // There is no SetWindowPos after removing the decorations, so the window stays at its
    // rectangle, which covers no whole screen, and becomes frameless there.
    frame.SetStyle(frame.GetStyle() & ~kDecorations);
    Settle();
    EXPECT_TRUE(Window()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(Window()->isVisible()) << "changing the frame must not hide the window";
    frame.SetWindowPos(50, 60, 300, 200);
    Settle();
    EXPECT_FALSE(Window()->isFullScreen());
    // The new position 50,60 with size 300 by 200 gives right 350 and bottom 260.
    EXPECT_EQ(frame.GetWindowRect(), (Rect{50, 60, 350, 260}));

    frame.SetStyle(frame.GetStyle() | kDecorations);
    Settle();
    EXPECT_FALSE(Window()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(Window()->isVisible());
}

}  // namespace
