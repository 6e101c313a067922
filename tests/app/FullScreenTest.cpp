// Full screen and the slide show through the real frame and view: what the
// window loses and gets back, where it goes and returns to, and how the
// slide show's ticks turn the pages. Ticks are delivered directly.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTest>
#include <QWindow>

#include "app/ReaderSession.h"
#include "engine/mvImage.h"
#include "frame/CMainFrame.h"
#include "frame/MainPlacement.h"
#include "framework/CStatusBar.h"
#include "framework/Monitors.h"
#include "framework/qt/NativeWidgets.h"
#include "strings/ResourceIds.h"
#include "strings/Strings.h"
#include "support/Colours.h"
#include "support/ComicFile.h"
#include "support/FileBytes.h"
#include "support/ScratchHome.h"
#include "system/RegistryKey.h"
#include "view/CPanelvueView.h"

namespace {

constexpr uint32_t kColours[] = {0xD02020, 0x20A020, 0x2020D0};
constexpr int kPageCount = 3;
constexpr uint32_t kDecorations = WS_CAPTION | WS_THICKFRAME;

class FullScreenTest : public testing::Test {
  protected:
    // Three pages, each of its own colour.
    static std::vector<SolidPage> Pages() {
        return SolidPages(kPageCount, 300, 450, {kColours, kColours + kPageCount});
    }
    std::string MakeComic(const char* name) { return WriteComic(home / name, Pages()); }

    // The reader shown at a known place, with a comic or without one.
    void Start(bool withComic) {
        const Rect window{40, 30, 560, 430};
        if (withComic) {
            ASSERT_TRUE(session.OpenComic(home / "book.cbz", Pages(), window));
        } else {
            ASSERT_TRUE(session.Start());
            Frame()->SetWindowPos(window.left, window.top, window.Width(), window.Height());
        }
        Settle();
        ASSERT_EQ(View()->EngineReady(), withComic);
        windowed = Frame()->GetWindowRect();
    }

    static void Settle() {
        for (int i = 0; i < 5; ++i) {
            ReaderSession::ProcessEvents();
            QTest::qWait(1);
        }
    }

    CMainFrame* Frame() const { return static_cast<CMainFrame*>(session.Frame()); }
    CPanelvueView* View() const { return session.View(); }
    QMainWindow* Window() const { return static_cast<QMainWindow*>(NativeWidget(Frame())); }
    bool Send(unsigned id) {
        bool handled = Frame()->RouteCommand(id);
        Settle();
        return handled;
    }
    void PressEscape() {
        QTest::keyClick(NativeWidget(View()), Qt::Key_Escape);
        Settle();
    }
    void Tick() {
        View()->OnTimer(CPanelvueView::kSlideTimerId);
        ReaderSession::ProcessEvents();
    }
    std::string Status() const { return Frame()->GetMessageBar()->GetPaneText(0); }
    uint32_t PageCentre() const {
        const mvImage& e = *View()->Engine();
        return session.Pixel(e.originX + e.hOffset + e.drawWidth / 2,
                             e.originY + e.vOffset + e.drawHeight / 2);
    }
    static Rect PrimaryScreen() { return Monitors().front().bounds; }

    void ExpectFullScreen() {
        const Rect screen = PrimaryScreen();
        EXPECT_TRUE(View()->IsFullScreen());
        EXPECT_EQ(Frame()->GetWindowRect(), screen);
        EXPECT_TRUE(Window()->isFullScreen());
        EXPECT_EQ(Frame()->GetStyle() & kDecorations, 0u);
        EXPECT_EQ(Frame()->GetMenu(), nullptr);
        EXPECT_FALSE(Frame()->toolBar.IsWindowVisible());
        EXPECT_FALSE(Frame()->statusBar.IsWindowVisible());
        EXPECT_FALSE(Frame()->linkCtrl.IsWindowVisible()) << "the link lives in the status bar";
        // The view takes the whole window and keeps the keys.
        EXPECT_EQ(NativeWidget(View())->geometry(), QRect(0, 0, screen.Width(), screen.Height()));
        EXPECT_TRUE(NativeWidget(View())->isVisible());
        EXPECT_EQ(Window()->focusWidget(), NativeWidget(View()));
    }

    void ExpectWindowed(const Rect& where) {
        EXPECT_FALSE(View()->IsFullScreen());
        EXPECT_EQ(Frame()->GetWindowRect(), where);
        EXPECT_FALSE(Window()->isFullScreen());
        EXPECT_EQ(Frame()->GetStyle() & kDecorations, kDecorations);
        EXPECT_NE(Frame()->GetMenu(), nullptr);
        EXPECT_TRUE(Frame()->toolBar.IsWindowVisible());
        EXPECT_TRUE(Frame()->statusBar.IsWindowVisible());
        EXPECT_TRUE(Frame()->linkCtrl.IsWindowVisible());
        EXPECT_TRUE(NativeWidget(View())->isVisible());
    }

    ScratchHome home;
    ReaderSession session;
    Rect windowed;
};

TEST_F(FullScreenTest, EscapeGivesBackAllThatCoveringTheScreenTook) {
    Start(true);
    const int zoomedHeight = View()->Engine()->drawHeight;
    EXPECT_TRUE(Send(ID_FULL_SCREEN));
    ExpectFullScreen();
    EXPECT_EQ(View()->SlideTimer(), 0u);
    // Laid out again for the larger view at the same scale, centred.
    const mvImage& engine = *View()->Engine();
    EXPECT_EQ(engine.drawHeight, zoomedHeight);
    EXPECT_EQ(engine.originX, (View()->GetClientRect().Width() - engine.drawWidth) / 2);
    EXPECT_TRUE(NearColour(PageCentre(), 0xFF000000 | kColours[0]));

    PressEscape();
    ExpectWindowed(windowed);
}

// Where the user left the window, moved or resized, is where it returns to;
// a maximized window comes back maximized.
TEST_F(FullScreenTest, ReturnsToAWindowTheUserMovedResizedOrMaximized) {
    Start(true);
    Frame()->SetWindowPos(15, 25, 610, 333);
    Settle();
    const Rect moved = Frame()->GetWindowRect();
    ASSERT_NE(moved, windowed);
    Send(ID_FULL_SCREEN);
    ExpectFullScreen();
    PressEscape();
    ExpectWindowed(moved);

    Window()->showMaximized();
    Settle();
    const Rect maximized = Frame()->GetWindowRect();
    Send(ID_FULL_SCREEN);
    ExpectFullScreen();
    PressEscape();
    ExpectWindowed(maximized);
    EXPECT_TRUE(Window()->isMaximized());
}

TEST_F(FullScreenTest, TheFKeyEntersOnlyOnce) {
    Start(true);
    Frame()->ShowWindow();
    Frame()->ActivateFrame();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    QTest::keyClick(Window(), Qt::Key_F);
    Settle();
    ExpectFullScreen();

    // Neither command enters again, so leaving still finds the window's
    // rectangle and menu.
    Send(ID_FULL_SCREEN);
    Send(ID_SLIDE_SHOW);
    ExpectFullScreen();
    EXPECT_EQ(Frame()->savedRect, windowed);
    PressEscape();
    ExpectWindowed(windowed);
    EXPECT_EQ(View()->SlideTimer(), 0u) << "Esc ends the slide show started in full screen";
}

TEST_F(FullScreenTest, WithoutAComicNeitherFullScreenNorEscapeActs) {
    Start(false);
    Send(ID_FULL_SCREEN);
    ExpectWindowed(windowed);
    PressEscape();
    ExpectWindowed(windowed);
}

TEST_F(FullScreenTest, TheSlideShowTurnsAPageATickAndWrapsToTheFirst) {
    Start(true);
    Send(ID_SLIDE_SHOW);
    ExpectFullScreen();
    EXPECT_EQ(View()->SlideTimer(), CPanelvueView::kSlideTimerId);
    EXPECT_EQ(View()->TimerPeriod(CPanelvueView::kSlideTimerId), 5000u);

    for (int expected : {1, 2, 0, 1}) {
        Tick();
        EXPECT_EQ(View()->CurrentPage(), expected);
        EXPECT_EQ(View()->Engine()->currentIndex, expected);
        EXPECT_TRUE(NearColour(PageCentre(), 0xFF000000 | kColours[expected])) << expected;
        EXPECT_EQ(Status(),
                  "Image Size (300*450)      " + std::to_string(expected + 1) + "/3 Pages");
    }
    ExpectFullScreen();

    PressEscape();
    ExpectWindowed(windowed);
    EXPECT_EQ(View()->SlideTimer(), 0u);
    EXPECT_EQ(View()->TimerPeriod(CPanelvueView::kSlideTimerId), 0u);
}

// Started before any comic, the timer runs in the window; its ticks turn
// pages once a comic is open, and the window never goes full screen.
TEST_F(FullScreenTest, ASlideShowStartedWithoutAComicWaitsForOneWindowed) {
    Start(false);
    Send(ID_SLIDE_SHOW);
    ExpectWindowed(windowed);
    EXPECT_EQ(View()->TimerPeriod(CPanelvueView::kSlideTimerId), 5000u);
    Tick();
    EXPECT_FALSE(View()->EngineReady());

    session.app.OpenDocumentFile(MakeComic("later.cbz"));
    Settle();
    ASSERT_TRUE(View()->EngineReady());
    Tick();
    EXPECT_EQ(View()->CurrentPage(), 1);
    EXPECT_EQ(View()->Engine()->currentIndex, 1);
    PressEscape();
    ExpectWindowed(windowed);
    EXPECT_EQ(View()->TimerPeriod(CPanelvueView::kSlideTimerId), 5000u)
        << "Esc in the window leaves the timer running";
}

// Esc works only on a shown page: after an open that took the page away,
// full screen stays until a page is shown again.
TEST_F(FullScreenTest, EscapeWaitsForAShownPageAfterARefusedOpen) {
    Start(true);
    Send(ID_FULL_SCREEN);
    WriteFileBytes(home / "notes.txt", "not a comic");
    session.app.OpenDocumentFile(home / "notes.txt");
    Settle();
    ASSERT_EQ(session.messages.size(), 1u);
    ASSERT_FALSE(View()->EngineReady());
    PressEscape();
    ExpectFullScreen();

    session.app.OpenDocumentFile(MakeComic("good.cbz"));
    Settle();
    ASSERT_TRUE(View()->EngineReady());
    PressEscape();
    ExpectWindowed(windowed);
}

TEST_F(FullScreenTest, PagesWrapBothWaysWhenShownByIndex) {
    Start(true);
    for (auto [index, shown] : {std::pair{3, 0}, {-1, 2}, {1, 1}, {7, 0}}) {
        View()->ShowPageAt(index);
        EXPECT_EQ(View()->CurrentPage(), shown) << index;
        EXPECT_EQ(View()->Engine()->currentIndex, shown) << index;
    }
}

// Closing in full screen keeps the rectangle the window had as a window:
// the next start must not open a captioned window over the whole screen.
TEST_F(FullScreenTest, ClosingInFullScreenKeepsTheWindowedRectangle) {
    Start(true);
    Send(ID_FULL_SCREEN);
    Frame()->Close();
    ReaderSession::ProcessEvents();

    std::unique_ptr<RegistryKey> key =
        OpenOrCreateKey(RegistryRoot::CurrentUser, strings::kMakerSettingsPath);
    ASSERT_NE(key, nullptr);
    PlacementRecord record{};
    ASSERT_EQ(ReadMainPlacement(key.get(), record), kPlacementRecordSize);
    WindowPlacement placement = DecodePlacement(record);
    EXPECT_EQ(placement.showCmd, WindowPlacement::kShowNormal);
    EXPECT_EQ(placement.normalPosition, windowed);
}

}  // namespace
