// A page turned from the event loop, as a key from the window system is: the
// page is painted while the key is handled, and what is not the page waits
// until the key is done: the scroll bar's thumb is painted straight after,
// and the neighbours are made ahead only then, so that neither holds up the
// page on its way to the screen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMetaObject>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "ahead/PageMakerProbe.h"
#include "app/ReaderSession.h"
#include "engine/mvImage.h"
#include "framework/qt/NativeWidgets.h"
#include "framework/qt/ViewWidget.h"
#include "graphics/PagesAhead.h"
#include "support/Colours.h"
#include "support/ScratchHome.h"
#include "view/CPanelvueView.h"

namespace {

// Notes which of the widgets it watches have painted.
class PaintLog : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted.push_back(watched);
        return false;
    }
    bool Painted(const QObject* widget) const {
        for (const QObject* entry : painted)
            if (entry == widget) return true;
        return false;
    }
    std::vector<QObject*> painted;
};

class TurnFirstPaintTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(session.OpenComic(home / "book.cbz", SolidPages(10, 600, 900, {0x2050A0})));
        PagesAhead& ahead = session.View()->PagesMadeAhead();
        ahead.WaitUntilSettled();
        ahead.MakePagesWith(probe.Maker());
        CScrollView::Widget* view = session.View()->widget();
        bar = view->bars[SB_VERT];
        client = view->client;
        ASSERT_TRUE(bar->isVisible());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        client->installEventFilter(&log);
        bar->installEventFilter(&log);
    }

    // Runs an event loop, as the program's own runs, until `done`, bounded
    // only by a last resort.
    template <typename Condition>
    bool RunUntil(Condition done) {
        QEventLoop loop;
        QDeadlineTimer lastResort(60000);
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (done() || lastResort.hasExpired()) loop.quit();
        });
        check.start(1);
        loop.exec();
        return done();
    }

    ScratchHome home;
    PageMakerProbe probe;  // outlives the reader, whose pages ahead it makes
    ReaderSession session;
    QScrollBar* bar = nullptr;
    QWidget* client = nullptr;
    PaintLog log;
};

TEST_F(TurnFirstPaintTest, PageIsPaintedWithinTheKeyThumbAndWorkAheadAfterIt) {
    PagesAhead& ahead = session.View()->PagesMadeAhead();
    const int thumbBefore = bar->value();
    bool handled = false;
    bool pagePaintedInKey = false;
    bool barPaintedInKey = true;
    bool workWaitedForKey = false;
    size_t madeInKey = 1;
    QMetaObject::invokeMethod(
        client,
        [&] {
            QKeyEvent pageUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
            QCoreApplication::sendEvent(NativeWidget(session.View()), &pageUp);
            pagePaintedInKey = log.Painted(client);
            barPaintedInKey = log.Painted(bar);
            workWaitedForKey = ahead.WaitsForTheAskingEvent();
            madeInKey = probe.MadeSoFar().size();
            handled = true;
        },
        Qt::QueuedConnection);
    ASSERT_TRUE(RunUntil([&] { return handled; }));
    ASSERT_EQ(session.Engine().currentIndex, 1);

    EXPECT_TRUE(pagePaintedInKey) << "the page is on its way while the key is handled";
    EXPECT_FALSE(barPaintedInKey) << "the thumb waits until the page has gone";
    EXPECT_TRUE(workWaitedForKey) << "the neighbours wait until the page has gone";
    EXPECT_EQ(madeInKey, 0u);
    EXPECT_NE(bar->value(), thumbBefore) << "the thumb has moved, only its paint waits";

    // Once the key is done, the thumb is painted and the neighbours are made.
    EXPECT_TRUE(RunUntil([&] { return log.Painted(bar); })) << "the thumb was never painted";
    EXPECT_TRUE(bar->updatesEnabled());
    ahead.WaitUntilSettled();
    EXPECT_FALSE(ahead.WaitsForTheAskingEvent());
    EXPECT_FALSE(probe.MadeSoFar().empty());
}

TEST_F(TurnFirstPaintTest, OutsideTheEventLoopNothingWaits) {
    // A command run by a test or at start-up, not from an event: the work
    // ahead begins at once and the bar paints as usual.
    QKeyEvent pageUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QCoreApplication::sendEvent(NativeWidget(session.View()), &pageUp);
    ASSERT_EQ(session.Engine().currentIndex, 1);
    PagesAhead& ahead = session.View()->PagesMadeAhead();
    EXPECT_FALSE(ahead.WaitsForTheAskingEvent());
    EXPECT_TRUE(bar->updatesEnabled());
    ahead.WaitUntilSettled();
    EXPECT_FALSE(probe.MadeSoFar().empty());
}

}  // namespace
