// A frame's toolbar made from a toolbar table: its buttons in order, the
// commands they send, when they are disabled, what they say, their images,
// and a bar that outlives or predeceases its frame's window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include "SvgPictures.h"
#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/CToolBar.h"
#include "framework/ImageList.h"
#include "framework/ResourceModule.h"
#include "framework/qt/FrameWindow.h"
#include "support/FileBytes.h"
#include "support/IconPixels.h"
#include "support/TempFolder.h"

namespace {

// Number of the toolbar table in the resources. No table is stored under kBarId + 1, so loading
// that number fails in RefusesWhatItCannotBuild.
constexpr int kBarId = 7;
constexpr unsigned kOpen = 101;
constexpr unsigned kBack = 102;
constexpr unsigned kForward = 103;
// CommandFrame does not bind this command at construction, so its button starts out disabled until
// Handle(kNobody) is called.
constexpr unsigned kNobody = 104;

// A frame that handles three of the bar's four commands and records what
// reaches it.
class CommandFrame : public CFrameWnd {
  public:
    // The loop binds three of the four commands and leaves kNobody unbound.
    CommandFrame() {
        for (unsigned id : {kOpen, kBack, kForward}) Handle(id);
    }
    // From now on the frame handles `id` too.
    void Handle(unsigned id) {
        // The lambda captures id by value, so each binding appends its own command. As a result,
        // routed lists commands in the order they arrived.
        BindCommand(id, [this, id] { routed.push_back(id); });
    }
    // Commands that reached the frame, oldest first. The tests compare the whole vector or its
    // back.
    std::vector<unsigned> routed;
};

// The bar's table and its strings. In each string the part before the newline becomes the button's
// status prompt and the part after it the tooltip. For example, "Open a comic\nOpen" gives the
// prompt "Open a comic" and the tooltip "Open".
ResourceModule BarResources() {
    ResourceModule resources;
    // The table's icons are 24 by 24, and each 0 entry is a gap. These six entries read left to
    // right as button, gap, button, button, gap, button, which gives four buttons.
    resources.toolBars[kBarId] = ToolBarTemplate{24, 24, {kOpen, 0, kBack, kForward, 0, kNobody}};
    resources.strings = {
        {kOpen, "Open a comic\nOpen"},
        {kBack, "Go back one page\nBack"},
        {kForward, "Go on one page\nForward"},
        {kNobody, "Nothing handles this\nNobody"},
    };
    return resources;
}

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButtons buttons) {
    const QPointF centre = QRectF(widget->rect()).center();
    // The event is placed at the widget's centre in both local and global coordinates. The button
    // that changed is always the left one, while `buttons` gives the buttons still held after the
    // event.
    QMouseEvent event(type, centre, widget->mapToGlobal(centre), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void Click(QWidget* widget) {
    SendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton);
    // At release no button is held any more, so the held state passed is NoButton.
    SendMouse(widget, QEvent::MouseButtonRelease, Qt::NoButton);
}

void PointerEnters(QWidget* widget) {
    const QPointF inside(2, 2);
    // The enter event needs local, window and global positions; a point near the top-left corner
    // lies inside any button.
    QEnterEvent event(inside, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &event);
}

void PointerLeaves(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// A context menu would appear as a top-level QMenu, so the function scans top-level widgets for
// one that is visible.
bool AnyMenuShown() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu*>(widget) != nullptr && widget->isVisible()) return true;
    return false;
}

// The colour in the middle of the icon as the button would draw it.
QRgb IconCentre(const QToolButton* button, const QSize& size) {
    QImage picture = button->icon().pixmap(size).toImage();
    // The mask drops the alpha byte so the result compares directly with plain 0xRRGGBB colours.
    return picture.pixel(size.width() / 2, size.height() / 2) & 0xFFFFFF;
}

class ToolBarTest : public testing::Test {
  protected:
    // The frame loads its window with the fixture's resources. The status bar is created before
    // the window is shown, so hover prompts have a pane to show in.
    ToolBarTest() {
        CreateContext context;
        context.resources = &resources;
        frame.LoadFrame(context);
        frame.SetWindowPos(0, 0, 640, 480);
        statusBar.Create(&frame);
        frame.ShowWindow();
    }

    // Creation must come first, because LoadToolBar fails on a bar that has no window yet.
    void MakeBar() {
        ASSERT_TRUE(toolBar.CreateEx(&frame));
        ASSERT_TRUE(toolBar.LoadToolBar(kBarId));
    }

    // Returns the QToolBar the CToolBar put into the frame's window. After the CToolBar is
    // destroyed this returns nullptr (see the lifetime test).
    QToolBar* Bar() const { return frame.window()->findChild<QToolBar*>(); }

    // Left to right, whether each entry of the bar is a gap.
    std::vector<bool> Gaps() const {
        std::vector<bool> gaps;
        // actions() lists buttons and separators in their left-to-right order, and separators are
        // exactly the table's 0 entries.
        for (QAction* action : Bar()->actions()) gaps.push_back(action->isSeparator());
        return gaps;
    }

    // For this table the tests expect one button per non-gap entry, which makes four.
    std::vector<QToolButton*> Buttons() const { return ToolBarButtons(Bar()); }

    // Declared before frame so the resources exist when the constructor passes their address. The
    // image test adds icons to them later.
    ResourceModule resources = BarResources();
    CommandFrame frame;
    CStatusBar statusBar;
    CToolBar toolBar;
};

TEST_F(ToolBarTest, ButtonsAndGapsFollowTheTableWithTheirCommandsTexts) {
    MakeBar();
    // Loading again replaces the buttons rather than adding to them.
    ASSERT_TRUE(toolBar.LoadToolBar(kBarId));
    // The bar keeps exactly one entry per table entry, so loading twice did not double anything.
    EXPECT_EQ(Gaps(), (std::vector<bool>{false, true, false, false, true, false}));
    std::vector<QString> tooltips;
    std::vector<QString> prompts;
    for (QToolButton* button : Buttons()) {
        ASSERT_NE(button, nullptr);
        tooltips.push_back(button->toolTip());
        prompts.push_back(button->statusTip());
    }
    EXPECT_EQ(tooltips, (std::vector<QString>{"Open", "Back", "Forward", "Nobody"}));
    EXPECT_EQ(prompts, (std::vector<QString>{"Open a comic", "Go back one page", "Go on one page",
                                             "Nothing handles this"}));
    // The icon size comes from the table's 24 by 24.
    EXPECT_EQ(Bar()->iconSize(), QSize(24, 24));
}

TEST_F(ToolBarTest, AClickSendsTheCommandAndAButtonNobodyHandlesIsDisabled) {
    MakeBar();
    // Enabled states are set by this update pass, not at load, so every enable check comes after
    // an update.
    frame.UpdateCommandUI();
    std::vector<QToolButton*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 4u);
    // All four buttons are clicked, but routed gets only three commands: the fourth button is
    // disabled and nothing handles its command.
    for (QToolButton* button : buttons) Click(button);
    EXPECT_EQ(frame.routed, (std::vector<unsigned>{kOpen, kBack, kForward}));
    EXPECT_TRUE(buttons[2]->isEnabled());
    EXPECT_FALSE(buttons[3]->isEnabled());

    // Once somebody handles the command, the button follows.
    frame.Handle(kNobody);
    // Binding the command alone does not enable the button; the next update pass does.
    frame.UpdateCommandUI();
    EXPECT_TRUE(buttons[3]->isEnabled());
    Click(buttons[3]);
    EXPECT_EQ(frame.routed.back(), kNobody);
}

TEST_F(ToolBarTest, ThePointerOnAButtonShowsItsPromptUntilItLeaves) {
    MakeBar();
    frame.UpdateCommandUI();
    const std::vector<std::string> prompts{"Open a comic", "Go back one page", "Go on one page",
                                           "Nothing handles this"};
    std::vector<QToolButton*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), prompts.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        // "Ready" is the idle text. Checking it before each button also confirms that the previous
        // Leave restored it.
        ASSERT_EQ(statusBar.GetPaneText(0), "Ready");
        PointerEnters(buttons[i]);
        // The fourth button is disabled here, yet the pointer still shows its prompt.
        EXPECT_EQ(statusBar.GetPaneText(0), prompts[i]);
        PointerLeaves(buttons[i]);
        EXPECT_EQ(statusBar.GetPaneText(0), "Ready");
    }
}

TEST_F(ToolBarTest, ARightClickOnTheBarOffersNoMenuToHideIt) {
    MakeBar();
    QToolBar* bar = Bar();
    // On a button, and on the bar's empty end.
    for (QWidget* target : {static_cast<QWidget*>(Buttons().front()), static_cast<QWidget*>(bar)}) {
        const QPoint at =
            target == bar ? QPoint(bar->width() - 3, bar->height() / 2) : QPoint(3, 3);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        // Neither target may open a menu, and the bar must stay visible afterwards.
        EXPECT_FALSE(AnyMenuShown());
    }
    EXPECT_TRUE(toolBar.IsWindowVisible());
}

TEST_F(ToolBarTest, ImagesGoToTheButtonsInOrderSkippingGaps) {
    MakeBar();
    TempFolder folder;
    const std::vector<std::pair<std::string, QRgb>> pictures{
        {"#ff0000", 0xFF0000}, {"#00ff00", 0x00FF00}, {"#0000ff", 0x0000FF}};
    for (size_t i = 0; i < pictures.size(); ++i) {
        std::string path = folder / ("picture" + std::to_string(i) + ".svg");
        WriteFileBytes(path, SolidSquareSvg(pictures[i].first));
        // Each picture becomes icon resource i, stored as the path of its SVG file.
        resources.icons[static_cast<int>(i)] = path;
    }
    {
        // The image list lives only inside this scope, so the checks below run after it is
        // destroyed.
        ImageList images;
        ASSERT_TRUE(images.Create(20, 20));
        for (size_t i = 0; i < pictures.size(); ++i) images.AddIcon(resources, static_cast<int>(i));
        toolBar.SetImageList(images);
    }
    // The list is gone; the bar kept its own copies.
    EXPECT_EQ(Bar()->iconSize(), QSize(20, 20));
    std::vector<QToolButton*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 4u);
    for (size_t i = 0; i < pictures.size(); ++i)
        EXPECT_EQ(IconCentre(buttons[i], QSize(20, 20)), pictures[i].second) << "button " << i;
    // Three images for four buttons leave the last button without an icon.
    EXPECT_TRUE(buttons[3]->icon().isNull()) << "more buttons than images";
}

TEST_F(ToolBarTest, HiddenAndShownAgain) {
    EXPECT_FALSE(toolBar.IsWindowVisible());
    MakeBar();
    // The bar shows as soon as it is made, because the fixture's frame is already shown.
    EXPECT_TRUE(toolBar.IsWindowVisible());
    EXPECT_TRUE(Bar()->isVisible());
    toolBar.ShowWindow(false);
    EXPECT_FALSE(toolBar.IsWindowVisible());
    EXPECT_FALSE(Bar()->isVisible());
    toolBar.ShowWindow(true);
    EXPECT_TRUE(toolBar.IsWindowVisible());
    EXPECT_TRUE(Bar()->isVisible());
}

TEST_F(ToolBarTest, RefusesWhatItCannotBuild) {
    EXPECT_FALSE(toolBar.LoadToolBar(kBarId)) << "no window yet";
    EXPECT_FALSE(toolBar.CreateEx(nullptr));
    CFrameWnd unloaded;
    EXPECT_FALSE(toolBar.CreateEx(&unloaded)) << "a frame without its window";
    // None of the failed calls leaves a half-made bar behind.
    EXPECT_FALSE(toolBar.IsCreated());

    ASSERT_TRUE(toolBar.CreateEx(&frame));
    EXPECT_TRUE(toolBar.IsCreated());
    // Creating the bar a second time fails even on the same frame.
    EXPECT_FALSE(toolBar.CreateEx(&frame)) << "made twice";
    EXPECT_FALSE(toolBar.LoadToolBar(kBarId + 1)) << "no such table";

    CFrameWnd withoutResources;
    CreateContext context;
    // A frame loads without any resources; only loading a table from it fails.
    ASSERT_TRUE(withoutResources.LoadFrame(context));
    CToolBar other;
    ASSERT_TRUE(other.CreateEx(&withoutResources));
    EXPECT_FALSE(other.LoadToolBar(kBarId)) << "a frame without resources";
}

TEST(ToolBarLifetime, EitherTheBarOrTheFrameMayGoFirst) {
    ResourceModule resources = BarResources();
    CreateContext context;
    context.resources = &resources;
    {
        // The frame is held on the heap so it can be destroyed while the bar still lives.
        auto frame = std::make_unique<CommandFrame>();
        frame->LoadFrame(context);
        CToolBar bar;
        ASSERT_TRUE(bar.CreateEx(frame.get()));
        ASSERT_TRUE(bar.LoadToolBar(kBarId));
        // The frame goes first here.
        frame.reset();
        // The window and its toolkit bar are gone; the object still answers.
        EXPECT_FALSE(bar.IsCreated());
        EXPECT_FALSE(bar.LoadToolBar(kBarId));
        // Every call on the orphaned bar returns without effect, and it still reports itself as
        // not visible.
        bar.SetImageList(ImageList());
        bar.ShowWindow(true);
        EXPECT_FALSE(bar.IsWindowVisible());
    }
    {
        // Here the bar goes first, while the frame keeps running.
        CommandFrame frame;
        frame.LoadFrame(context);
        {
            CToolBar bar;
            ASSERT_TRUE(bar.CreateEx(&frame));
            ASSERT_TRUE(bar.LoadToolBar(kBarId));
        }
        EXPECT_EQ(frame.window()->findChild<QToolBar*>(), nullptr);
        // The buttons' commands are still bound; updating them finds none.
        frame.UpdateCommandUI();
        frame.DestroyWindow();
        // Pending deferred deletions are delivered now, while the frame object still exists.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
