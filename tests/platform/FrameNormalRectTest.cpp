// The normal rectangle a close keeps is a real one even for a window the
// desktop maximized from its first show (a tiling desktop marks its tiles
// maximized) and that then went full screen: the window was never seen
// normal, and its normal rectangle is the one the program gave it.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "framework/CFrameWnd.h"
#include "framework/Monitors.h"
#include "framework/WindowPlacement.h"
#include "framework/qt/NativeWidgets.h"

namespace {

constexpr uint32_t kDecorations = WS_CAPTION | WS_THICKFRAME;

void Settle() {
    for (int i = 0; i < 5; ++i) QTest::qWait(1);
}

TEST(FrameNormalRectTest, AWindowNeverSeenNormalKeepsTheRectangleItWasGiven) {
    CFrameWnd frame;
    CreateContext context;
    ASSERT_TRUE(frame.LoadFrame(context));
    frame.SetWindowPos(30, 40, 400, 300);
    NativeWidget(&frame)->setWindowState(Qt::WindowMaximized);  // as the desktop does
    frame.ShowWindow();
    Settle();

    const Rect screen = Monitors().front().bounds;
    frame.SetStyle(frame.GetStyle() & ~kDecorations);
    frame.SetWindowPos(screen.left, screen.top, screen.Width(), screen.Height());
    Settle();
    ASSERT_TRUE(NativeWidget(&frame)->isFullScreen());

    WindowPlacement placement;
    ASSERT_TRUE(frame.GetWindowPlacement(placement));
    EXPECT_EQ(placement.normalPosition, (Rect{30, 40, 430, 340}));
}

}  // namespace
