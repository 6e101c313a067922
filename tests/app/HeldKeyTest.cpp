// A page key held down: its repeats turn the pages as fast as the reader
// takes them and no faster, so that no queue of turns builds up behind a
// slow page; when the key is released the page shown is the one last drawn
// or the one after it, and the status line and the scroll bar say so. The
// repeats are queued as the window system queues them while the reader is
// busy; the test waits for the turn, never for a time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "app/ReaderSession.h"
#include "engine/mvImage.h"
#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/qt/NativeWidgets.h"
#include "framework/qt/ViewWidget.h"
#include "support/Colours.h"
#include "support/ScratchHome.h"
#include "view/CPanelvueView.h"

namespace {

constexpr int kPages = 12;
constexpr int kLongestWaitMs = 60'000;

uint32_t PageColour(int index) {
    return 0xFF000000 | static_cast<uint32_t>((index * 37 % 256) << 16 | (255 - index * 23 % 256));
}

class HeldKeyTest : public testing::Test {
  protected:
    void SetUp() override {
        std::vector<SolidPage> pages;
        for (int i = 0; i < kPages; ++i) pages.push_back({600, 900, PageColour(i) & 0xFFFFFF});
        ASSERT_TRUE(session.OpenComic(home / "book.cbz", pages));
        // Fitted to the reading window, as ShowPage fits each page it shows.
        session.View()->ShowPage(0);
        // Where the scroll bar stands for each page, as single presses leave it.
        for (int i = 0; i < kPages; ++i) {
            barAt.push_back(Bar());
            Press(Qt::Key_PageUp);
        }
        session.View()->OnFirstPage();
    }

    QWidget* ViewWidget() const { return NativeWidget(session.View()); }
    int Shown() const { return session.Engine().currentIndex; }
    int Bar() const { return session.View()->widget()->bars[SB_VERT]->value(); }
    std::string Status() const { return session.Frame()->GetMessageBar()->GetPaneText(0); }

    void Press(int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(ViewWidget(), &press);
    }

    // Queues key presses as the window system hands them over while the
    // reader is busy: all of them before the reader gets to any.
    void Queue(int key, int count, bool repeat) {
        for (int i = 0; i < count; ++i)
            QCoreApplication::postEvent(
                ViewWidget(),
                new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat));
    }
    void QueueRelease(int key) {
        QCoreApplication::postEvent(ViewWidget(),
                                    new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
    }

    // Waits until page `index` is shown, then lets whatever else is queued
    // run: the page must stay.
    testing::AssertionResult SettlesOn(int index) {
        if (!QTest::qWaitFor([&] { return Shown() == index; }, kLongestWaitMs))
            return testing::AssertionFailure() << "page " << index << " was never shown";
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (Shown() != index)
            return testing::AssertionFailure() << "the reader went on to page " << Shown();
        return AgreesWithTheWindow(index);
    }

    // The page shown agrees with the window: its colour, the status line's
    // page number, the scroll bar.
    testing::AssertionResult AgreesWithTheWindow(int index) {
        const mvImage& e = session.Engine();
        const uint32_t centre =
            session.Pixel(e.originX + e.drawWidth / 2, e.originY + e.drawHeight / 2);
        if (!NearColour(centre, PageColour(index)))
            return testing::AssertionFailure() << "the window shows another page's colour";
        const std::string pageNumber =
            " " + std::to_string(index + 1) + "/" + std::to_string(kPages) + " Pages";
        if (!Status().ends_with(pageNumber))
            return testing::AssertionFailure() << "the status line says " << Status();
        if (Bar() != barAt[index])
            return testing::AssertionFailure()
                   << "the scroll bar is at " << Bar() << ", not " << barAt[index];
        return testing::AssertionSuccess();
    }

    ScratchHome home;
    ReaderSession session;
    std::vector<int> barAt;
};

// The reader fell behind the key: ten repeats came, and the release, before
// it got to the first. They turn one page, forwards and backwards.
TEST_F(HeldKeyTest, RepeatsQueuedBehindABusyReaderTurnOnePage) {
    struct Hold {
        int key;
        int from;
        int to;
    };
    for (const Hold& hold : {Hold{Qt::Key_PageUp, 3, 4}, Hold{Qt::Key_PageDown, 8, 7},
                             Hold{Qt::Key_Right, 5, 6}, Hold{Qt::Key_Left, 5, 4}}) {
        session.View()->ShowPage(hold.from);
        Queue(hold.key, 10, true);
        QueueRelease(hold.key);
        EXPECT_TRUE(SettlesOn(hold.to)) << "key " << hold.key;
    }
}

// The reader keeps up: each repeat comes once the last is done with, and
// each turns a page.
TEST_F(HeldKeyTest, RepeatsThatComeOneAtATimeTurnAPageEach) {
    for (int index = 1; index <= 5; ++index) {
        Queue(Qt::Key_PageUp, 1, true);
        ASSERT_TRUE(SettlesOn(index));
    }
    for (int index = 4; index >= 2; --index) {
        Queue(Qt::Key_Left, 1, true);
        ASSERT_TRUE(SettlesOn(index));
    }
}

// A held key over a busy stretch: bursts of repeats, each queued while the
// last page was being drawn. Each burst turns one page, so that at the
// release the page shown is the last one drawn, or one past it.
TEST_F(HeldKeyTest, EachBurstOfRepeatsTurnsOnePage) {
    int drawn = Shown();
    for (int burst : {1, 4, 2, 7, 3}) {
        Queue(Qt::Key_PageUp, burst, true);
        EXPECT_TRUE(SettlesOn(drawn + 1)) << "a burst of " << burst;
        drawn = Shown();
    }
    QueueRelease(Qt::Key_PageUp);
    EXPECT_TRUE(SettlesOn(5));
}

// Keys pressed anew are commands, never let go: each turns a page, however
// many come before the reader gets to them, and in the order they came, a
// repeat waiting before them included.
TEST_F(HeldKeyTest, KeysPressedAnewTurnAPageEachInTheirOrder) {
    Queue(Qt::Key_PageUp, 6, false);
    EXPECT_TRUE(SettlesOn(6));

    // At the last page the repeat does nothing; after the key back it would
    // turn forward again.
    session.View()->ShowPage(kPages - 1);
    Queue(Qt::Key_PageUp, 3, true);
    Queue(Qt::Key_PageDown, 1, false);
    EXPECT_TRUE(SettlesOn(kPages - 2)) << "the repeat came after the key pressed anew";
}

}  // namespace
