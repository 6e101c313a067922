// Page 1 is fitted to the view the window ends up showing: a size the
// desktop gives the window before it was first active (its tile, or the
// window shrunk to a frame learnt only once shown) fits the page again,
// while a resize after that keeps the zoom.
#include <gtest/gtest.h>

#include "app/ReaderSession.h"
#include "engine/mvImage.h"
#include "framework/CFrameWnd.h"
#include "graphics/ScrollWindow.h"
#include "support/ScratchHome.h"
#include "support/Watchdog.h"
#include "view/CPanelvueView.h"

namespace {

class FirstSizeFitTest : public testing::Test {
  protected:
    // Starts the reader on a comic of tall pages, as the program starts,
    // and stops before the window system's events (the window's
    // activation among them) are taken in.
    void StartBeforeTheWindowIsActive() {
        const std::string archive =
            WriteComic(home / "book.cbz", SolidPages(3, 600, 900, {0xC00000}));
        session.app.SetArguments({archive});
        ASSERT_TRUE(session.app.InitInstance());
        ASSERT_TRUE(session.Frame()->IsSettlingFirstSize());
    }
    // The page's height when fitted to the view as it is now.
    int FittedHeight() const {
        const Rect client = session.View()->GetClientRect();
        return std::min(client.Height(), client.Width() * 900 / 600);
    }

    ScratchHome home;
    ReaderSession session;
};

TEST_F(FirstSizeFitTest, ASizeGivenBeforeTheWindowWasActiveFitsThePageAgain) {
    StartBeforeTheWindowIsActive();
    session.Frame()->SetWindowPos(0, 0, 900, 820);
    EXPECT_NEAR(session.Engine().drawHeight, FittedHeight(), 1);
    EXPECT_EQ(session.Engine().currentIndex, 0);
}

TEST_F(FirstSizeFitTest, AResizeOnceTheWindowWasActiveKeepsTheZoom) {
    StartBeforeTheWindowIsActive();
    {
        const Watchdog watchdog("the window's first activation");
        while (session.Frame()->IsSettlingFirstSize()) ReaderSession::ProcessEvents();
    }
    const double zoom = session.Engine().zoomPercent;
    const int height = session.Engine().drawHeight;
    session.Frame()->SetWindowPos(0, 0, 900, 820);
    EXPECT_EQ(session.Engine().zoomPercent, zoom);
    EXPECT_EQ(session.Engine().drawHeight, height);
    EXPECT_NE(session.Engine().drawHeight, FittedHeight()) << "the view's new size fits another";
}

}  // namespace
