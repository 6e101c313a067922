// The view's numbered timers on a real event loop: they tick, restart, stop
// and end with the view. The waits below only wait for a tick to arrive;
// nothing depends on how fast it comes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <map>

#include "ViewInFrame.h"
#include "framework/CScrollView.h"
#include "framework/qt/NativeWidgets.h"

namespace {

class CountingView : public CScrollView {
  public:
    void OnTimer(uintptr_t id) override { ++ticks[id]; }
    std::map<uintptr_t, int> ticks;
};

class ViewTimersTest : public testing::Test, public ViewInFrame<CountingView> {};

TEST_F(ViewTimersTest, EachNumberTicksOnItsOwnUntilStopped) {
    EXPECT_EQ(view->SetTimer(1, 5), 1u);
    EXPECT_EQ(view->SetTimer(7, 5), 7u);
    EXPECT_EQ(view->TimerPeriod(1), 5u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->ticks[1] >= 2 && view->ticks[7] >= 2; }));

    EXPECT_TRUE(view->KillTimer(1));
    EXPECT_FALSE(view->KillTimer(1)) << "it no longer runs";
    EXPECT_EQ(view->TimerPeriod(1), 0u);
    const int stoppedAt = view->ticks[1];
    const int otherAt = view->ticks[7];
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->ticks[7] >= otherAt + 3; }));
    EXPECT_EQ(view->ticks[1], stoppedAt);
}

// Started again, a timer is replaced, not doubled: with a long period its
// first tick is still far away.
TEST_F(ViewTimersTest, StartingARunningTimerAgainReplacesIt) {
    view->SetTimer(3, 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->ticks[3] >= 1; }));
    EXPECT_EQ(view->SetTimer(3, 600000), 3u);
    EXPECT_EQ(view->TimerPeriod(3), 600000u);
    const int ticked = view->ticks[3];
    QTest::qWait(50);
    EXPECT_EQ(view->ticks[3], ticked);
}

TEST_F(ViewTimersTest, NumberZeroIsRefused) {
    EXPECT_EQ(view->SetTimer(0, 5), 0u);
    EXPECT_EQ(view->TimerPeriod(0), 0u);
}

TEST(ViewTimersLifetimeTest, ATimerEndsWithTheViewsWindow) {
    auto* document = new CDocument;
    auto* frame = new CFrameWnd;
    CountingView* view = nullptr;
    CreateContext context;
    context.makeView = [&] {
        auto made = std::make_unique<CountingView>();
        view = made.get();
        return made;
    };
    context.document = document;
    ASSERT_TRUE(frame->LoadFrame(context));
    view->SetTimer(1, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->ticks[1] >= 1; }));
    delete frame;
    // Nothing is left to tick into the deleted view.
    QTest::qWait(20);
    delete document;
}

// Hidden and shown again, the view has the keys back, as it had before,
// although hiding it gave them to another control of the window.
TEST_F(ViewTimersTest, AViewShownAgainTakesBackTheFocusItHad) {
    auto* other = new QLineEdit(NativeWidget(&frame));
    other->show();
    frame.ShowWindow();
    frame.ActivateFrame();
    QWidget* viewWidget = NativeWidget(view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewWidget->window()));
    viewWidget->setFocus();
    ASSERT_EQ(viewWidget->window()->focusWidget(), viewWidget);
    view->ShowWindow(false);
    EXPECT_FALSE(view->IsWindowVisible());
    EXPECT_EQ(QApplication::focusWidget(), other);
    view->ShowWindow(true);
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_EQ(QApplication::focusWidget(), viewWidget);
}

}  // namespace
