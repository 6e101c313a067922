// The title and the status line while reading: the comic's name, the first
// page's size and the number of the page on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "app/ReaderSession.h"
#include "engine/mvImage.h"
#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/qt/NativeWidgets.h"
#include "support/ComicFile.h"
#include "support/ScratchHome.h"
#include "view/CPanelvueView.h"

namespace {

class StatusLineTest : public testing::Test {
  protected:
    std::string Status() const { return session.Frame()->GetMessageBar()->GetPaneText(0); }

    void Key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
        QApplication::sendEvent(NativeWidget(session.View()), &press);
    }

    ScratchHome home;
    ReaderSession session;
};

TEST_F(StatusLineTest, ShowsTheFirstPagesSizeWithTheNumberOfThePageOnScreen) {
    std::string archive =
        WriteComic(home / "Issue 12.cbz",
                   {{1200, 1800, 0xFF0000}, {500, 300, 0x00FF00}, {640, 960, 0x0000FF}});

    ASSERT_TRUE(session.Start());
    EXPECT_EQ(Status(), "Ready");
    CPanelvueView* view = session.View();
    // Nothing is open: nothing is written.
    EXPECT_EQ(view->UpdateStatusText(), 0);
    EXPECT_EQ(Status(), "Ready");

    ASSERT_TRUE(session.app.OpenDocumentFile(archive) != nullptr);
    ReaderSession::ProcessEvents();
    EXPECT_EQ(session.Title(), "Issue 12.cbz - Panelvue");
    EXPECT_EQ(Status(), "Image Size (1200*1800)      1/3 Pages");

    // Another page's own size, a zoom and a resize leave the first page's size.
    Key(Qt::Key_Right);
    EXPECT_EQ(Status(), "Image Size (1200*1800)      2/3 Pages");
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    session.Frame()->SetWindowPos(0, 0, 700, 500);
    EXPECT_EQ(Status(), "Image Size (1200*1800)      2/3 Pages");

    // The text is written again on every call, even after something else
    // took the pane.
    session.Frame()->SetMessageText("Ready");
    session.Frame()->SetWindowText("something else");
    EXPECT_EQ(view->UpdateStatusText(), 1);
    EXPECT_EQ(Status(), "Image Size (1200*1800)      2/3 Pages");
    EXPECT_EQ(session.Title(), "Issue 12.cbz - Panelvue");
}

}  // namespace
