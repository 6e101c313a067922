// The main window's toolbar: the program's buttons with their texts and
// pictures, and their prompts in the window's own status bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "frame/CMainFrame.h"
#include "framework/ImageList.h"
#include "framework/qt/FrameWindow.h"
#include "framework/qt/ImageListImages.h"
#include "res/ProgramResources.h"
#include "strings/ResourceIds.h"
#include "support/IconPixels.h"
#include "unpack/WorkFolders.h"

namespace {

// One button of the main toolbar as the user meets it.
struct Button {
    // The button's icon resource id.
    int icon;
    // The text shown on hovering over the button.
    const char* tooltip;
    // The text the status bar's pane 0 shows while the pointer is on the button.
    const char* prompt;
};

// Listed in the order the bar shows them from left to right, with separators after Open and after
// the last-page button.
const std::vector<Button> kButtons{
    {IDI_OPEN, "Open", "Open"},
    {IDI_FIRST_PAGE, "Go to first page", "Go to first page"},
    {IDI_PREVIOUS_PAGE, "Previous Page", "Previous Page"},
    {IDI_NEXT_PAGE, "Next Page", "Next Page"},
    {IDI_LAST_PAGE, "Go to last page", "Go to last page"},
    {IDI_ZOOM_IN, "Zoom In", "Zoom In"},
    {IDI_ZOOM_OUT, "Zoom Out", "Zoom Out"},
};

// Renders at 32 x 32 and scale 1 and converts to one pixel format, so the QImage comparison
// compares pixels and not the formats the icons came in.
QImage Picture(const QIcon& icon) {
    QImage image = icon.pixmap(QSize(32, 32), 1.0).toImage();
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

class MainFrameToolBarTest : public testing::Test {
  protected:
    // workFolders is declared before frame, so it is built first and the reference the frame is
    // given is already valid.
    MainFrameToolBarTest() : frame(workFolders) {
        CreateContext context;
        context.resources = &ProgramResources();
        context.resourceId = IDR_MAINFRAME;
        // Kept rather than asserted because a constructor cannot use gtest's ASSERT; each test
        // asserts it first.
        created = frame.LoadFrame(context);
        frame.SetWindowPos(0, 0, 800, 600);
        frame.ShowWindow();
    }

    // Takes the first QToolBar found under the frame's window; the frame is expected to have one
    // toolbar.
    QToolBar* Bar() const { return frame.window()->findChild<QToolBar*>(); }

    std::vector<QToolButton*> Buttons() const { return ToolBarButtons(Bar()); }

    WorkFolders workFolders;
    CMainFrame frame;
    bool created = false;
};

TEST_F(MainFrameToolBarTest, HasTheProgramsButtonsInGroupsWithTheirTextsAndPictures) {
    ASSERT_TRUE(created);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_TRUE(frame.toolBar.IsWindowVisible());
    std::vector<bool> gaps;
    for (QAction* action : Bar()->actions()) gaps.push_back(action->isSeparator());
    // One entry per action, true for a separator: Open, gap, four page buttons, gap, two zoom
    // buttons.
    EXPECT_EQ(gaps,
              (std::vector<bool>{false, true, false, false, false, false, true, false, false}));
    EXPECT_EQ(Bar()->iconSize(), QSize(32, 32));

    std::vector<QToolButton*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), kButtons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(kButtons[i].tooltip);
        EXPECT_EQ(buttons[i]->toolTip().toStdString(), kButtons[i].tooltip);
        EXPECT_EQ(buttons[i]->statusTip().toStdString(), kButtons[i].prompt);
        // The picture is the program's icon for that button.
        ImageList expected;
        expected.Create(32, 32);
        ASSERT_EQ(expected.AddIcon(ProgramResources(), kButtons[i].icon), 0);
        EXPECT_EQ(Picture(buttons[i]->icon()), Picture(expected.images().icons[0]));
    }
}

TEST_F(MainFrameToolBarTest, APromptShowsInTheStatusBarWhileThePointerIsOnItsButton) {
    ASSERT_TRUE(created);
    std::vector<QToolButton*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), kButtons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(kButtons[i].tooltip);
        const QPointF inside(2, 2);
        // The same point serves as local and window position; only the global one is mapped.
        QEnterEvent enter(inside, inside, buttons[i]->mapToGlobal(inside));
        QApplication::sendEvent(buttons[i], &enter);
        EXPECT_EQ(frame.statusBar.GetPaneText(0), kButtons[i].prompt);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(buttons[i], &leave);
        // Leaving the button puts the idle text back before the next button is tried.
        EXPECT_EQ(frame.statusBar.GetPaneText(0), "Ready");
    }
}

TEST_F(MainFrameToolBarTest, TheBarLiesBetweenTheMenuAndTheStatusBar) {
    ASSERT_TRUE(created);
    QRect bar = Bar()->geometry();
    // The toolbar starts no higher than the menu's bottom and ends above the status bar's top.
    EXPECT_GE(bar.top(), frame.window()->menuBar()->geometry().bottom());
    EXPECT_LT(bar.bottom(), frame.window()->statusBar()->geometry().top());
    // The toolbar spans the whole window width.
    EXPECT_EQ(bar.width(), frame.window()->width());
}

}  // namespace
