// A window settles its first size until it has first been active: sizes
// given before then are the window system's (a tile, a frame), never the
// user's. A maximized window never settles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>

#include "framework/CFrameWnd.h"
#include "framework/qt/NativeWidgets.h"
#include "support/Watchdog.h"

namespace {

// Waits for the next event (the activation, the program's next idle turn).
void ProcessEvents() {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

TEST(FirstSizeSettlingTest, SettlesUntilActiveThenIdle) {
    CFrameWnd frame;
    CreateContext context;
    ASSERT_TRUE(frame.LoadFrame(context));
    frame.SetWindowPos(0, 0, 640, 480);
    EXPECT_TRUE(frame.IsSettlingFirstSize()) << "before the first show";

    frame.ShowWindow();
    const Watchdog watchdog("the window's first activation");
    while (!NativeWidget(&frame)->isActiveWindow()) ProcessEvents();
    // The activation itself may carry the window system's size (a tile):
    // that is still taken as settling; the program's next idle ends it.
    while (frame.IsSettlingFirstSize()) ProcessEvents();
    frame.SetWindowPos(0, 0, 700, 500);
    EXPECT_FALSE(frame.IsSettlingFirstSize()) << "a resize after the window was active";
}

TEST(FirstSizeSettlingTest, AMaximizedWindowDoesNotSettle) {
    CFrameWnd frame;
    CreateContext context;
    ASSERT_TRUE(frame.LoadFrame(context));
    NativeWidget(&frame)->showMaximized();
    EXPECT_FALSE(frame.IsSettlingFirstSize());
}

}  // namespace
