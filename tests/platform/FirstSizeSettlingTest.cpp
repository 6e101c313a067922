// A window settles its first size until it has first been active: sizes
// given before then are the window system's (a tile, a frame), never the
// user's. Once the program has maximized it, it settles no more.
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

// A maximize the program asks for (a maximized record) keeps the zoom; one
// the desktop makes on its own before the window was active (a tile some
// desktops mark maximized, a window too large for the screen) is its size.
TEST(FirstSizeSettlingTest, OnlyTheProgramsOwnMaximizeEndsIt) {
    CFrameWnd byDesktop;
    CreateContext context;
    ASSERT_TRUE(byDesktop.LoadFrame(context));
    NativeWidget(&byDesktop)->setWindowState(Qt::WindowMaximized);
    EXPECT_TRUE(byDesktop.IsSettlingFirstSize());

    CFrameWnd byProgram;
    ASSERT_TRUE(byProgram.LoadFrame(context));
    byProgram.SetWindowPos(0, 0, 640, 480);
    byProgram.PostSysCommand(CFrameWnd::SC_MAXIMIZE);
    const Watchdog watchdog("the maximize the program asked for");
    while (!NativeWidget(&byProgram)->isMaximized()) ProcessEvents();
    EXPECT_FALSE(byProgram.IsSettlingFirstSize());
}

}  // namespace
