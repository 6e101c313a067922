// Work a frame leaves for when the program is idle (the caption, the state of
// its menu items and buttons) is dropped once the frame has let go of its
// window, even though the window itself is deleted only later.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "framework/CFrameWnd.h"

namespace {

void ProcessEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(FrameIdleWorkTest, WorkQueuedBeforeTheWindowWentIsDropped) {
    auto frame = std::make_unique<CFrameWnd>();
    CreateContext context;
    ASSERT_TRUE(frame->LoadFrame(context));
    frame->SetAppTitle("Reader");
    frame->SetWindowText("Before");

    frame->DelayUpdateFrameTitle();
    frame->RouteCommand(1);  // leaves the update of the items for later
    frame->DestroyWindow();
    ProcessEvents();
    EXPECT_EQ(frame->GetWindowText(), "Before");

    // And after the frame itself is gone (run with the sanitizers, a late
    // call into it is reported).
    auto second = std::make_unique<CFrameWnd>();
    ASSERT_TRUE(second->LoadFrame(context));
    second->DelayUpdateFrameTitle();
    second->RouteCommand(1);
    second->DestroyWindow();
    second.reset();
    ProcessEvents();
}

TEST(FrameIdleWorkTest, ALiveFrameDoesItsWorkOnceIdle) {
    CFrameWnd frame;
    CreateContext context;
    ASSERT_TRUE(frame.LoadFrame(context));
    frame.SetAppTitle("Reader");
    frame.SetWindowText("Before");
    frame.DelayUpdateFrameTitle();
    EXPECT_EQ(frame.GetWindowText(), "Before");
    ProcessEvents();
    EXPECT_EQ(frame.GetWindowText(), "Reader");
}

}  // namespace
