// The main window as the user sees it: the bars around the page, and the
// toolbar's buttons driving the reader.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/ReaderSession.h"
#include "engine/mvImage.h"
#include "frame/CMainFrame.h"
#include "framework/CStatusBar.h"
#include "framework/FileDialogs.h"
#include "framework/qt/NativeWidgets.h"
#include "strings/ResourceIds.h"
#include "support/Colours.h"
#include "support/ScratchHome.h"
#include "view/CPanelvueView.h"

namespace {

// Colours are given as 0xRRGGBB without alpha; the pixel check below adds 0xFF000000 before
// comparing. kPages must match the array's six entries and the "/6 Pages" in the expected status
// text.
constexpr uint32_t kPageColours[] = {0xC00000, 0x00A000, 0x0000C0, 0xC0C000, 0x00C0C0, 0xC000C0};
constexpr int kPages = 6;

// The constructor installs a file dialog sink that counts each request and answers std::nullopt,
// as a cancelled dialog would. The destructor clears the sink, because the lambda captures this
// and must not be called after the fixture is gone.
class MainWindowTest : public testing::Test {
  protected:
    MainWindowTest() {
        SetFileDialogSink([this](const FileDialogRequest&) -> std::optional<std::string> {
            ++dialogs;
            return std::nullopt;
        });
    }
    ~MainWindowTest() override { SetFileDialogSink(nullptr); }

    // Writes six 600x900 pages, page index i coloured kPageColours[i], and opens them as book.cbz
    // in the scratch home.
    void OpenComic() {
        std::vector<SolidPage> pages;
        for (uint32_t colour : kPageColours) pages.push_back({600, 900, colour});
        ASSERT_TRUE(session.OpenComic(home / "book.cbz", pages, std::nullopt));
    }

    // Assumes the frame's native widget is a QMainWindow; the static_cast does not check this.
    QMainWindow* Window() const { return static_cast<QMainWindow*>(NativeWidget(session.Frame())); }
    CMainFrame& Frame() const { return *static_cast<CMainFrame*>(session.Frame()); }
    // A widget's rectangle in the window's coordinates.
    QRect InWindow(const QWidget* widget) const {
        return QRect(widget->mapTo(Window(), QPoint(0, 0)), widget->size());
    }
    // Looks only in the first QToolBar found, skipping buttons without a default action. Returns
    // nullptr when no tooltip matches, and the callers assert against that.
    QToolButton* Button(const char* tooltip) const {
        for (QToolButton* button : Window()->findChild<QToolBar*>()->findChildren<QToolButton*>())
            if (button->defaultAction() != nullptr && button->toolTip() == tooltip) return button;
        return nullptr;
    }
    std::string Status() const { return Frame().statusBar.GetPaneText(0); }

    ScratchHome home;
    ReaderSession session;
    // Counts how often the sink set in the constructor was asked for a file.
    int dialogs = 0;
};

// The four rectangles are mapped into window coordinates, so the comparisons check the
// top-to-bottom order of menu, toolbar, view and status bar.
TEST_F(MainWindowTest, ThePageFitsBetweenTheBars) {
    OpenComic();
    QRect menu = InWindow(Window()->menuBar());
    QRect tools = InWindow(Window()->findChild<QToolBar*>());
    QRect view = InWindow(NativeWidget(session.View()));
    QRect status = InWindow(Window()->statusBar());
    ASSERT_FALSE(tools.isEmpty());
    ASSERT_FALSE(status.isEmpty());
    EXPECT_LE(menu.bottom(), tools.top());
    EXPECT_LE(tools.bottom(), view.top());
    EXPECT_LE(view.bottom(), status.top());
    EXPECT_LE(status.bottom(), Window()->rect().bottom());

    // The page is fitted to the view's own height, and the view's client
    // area lies wholly inside the view widget.
    Rect client = session.View()->GetClientRect();
    EXPECT_EQ(session.Engine().drawHeight, client.Height());
    EXPECT_EQ(session.Engine().originY, 0);
    EXPECT_LE(client.Height(), view.height());

    // The link sits inside the status bar, against its right end.
    QRect link = InWindow(Window()->statusBar()->findChild<QAbstractButton*>());
    EXPECT_TRUE(status.contains(link)) << "link outside the bar";
    EXPECT_GT(link.left(), status.center().x());
    // The link must sit right of the status bar's centre and end within 8 pixels of its right
    // edge.
    EXPECT_LE(status.right() - link.right(), 8);
    EXPECT_TRUE(Frame().linkCtrl.IsWindowEnabled());
}

// One toolbar button and the page it must leave the reader on (from page 3),
// or -1 for the zoom buttons, which change the zoom instead.
struct ButtonCase {
    // tooltip finds the button; page is the expected index after the click; zoomDirection is +1,
    // -1 or 0 for zoom up, down or unchanged.
    const char* tooltip;
    int page;
    int zoomDirection;
};

// Each case starts again from index 2, so no case depends on the one before. For example,
// "Previous Page" must leave index 1; the sampled pixel must be near 0x00A000 and the status must
// end in "2/6 Pages".
TEST_F(MainWindowTest, EachToolbarButtonReachesItsCommand) {
    OpenComic();
    const ButtonCase cases[] = {
        {"Go to first page", 0, 0}, {"Previous Page", 1, 0}, {"Next Page", 3, 0},
        {"Go to last page", 5, 0},  {"Zoom In", 2, +1},      {"Zoom Out", 2, -1},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.tooltip);
        // Going to the first page and then forward twice yields index 2, which the assertion below
        // confirms before the click.
        Frame().RouteCommand(ID_FIRST_PAGE);
        Frame().RouteCommand(ID_NEXT_PAGE);
        Frame().RouteCommand(ID_NEXT_PAGE);
        ASSERT_EQ(session.Engine().currentIndex, 2);
        // The zoom is recorded before the click so the expectations can tell a rise, a fall or no
        // change. Page buttons must leave it exactly equal.
        double zoom = session.Engine().zoomPercent;
        QToolButton* button = Button(c.tooltip);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        // Lets queued events from the click run before the engine's state is read.
        ReaderSession::ProcessEvents();
        EXPECT_EQ(session.Engine().currentIndex, c.page);
        EXPECT_EQ(session.Engine().zoomPercent > zoom, c.zoomDirection > 0);
        EXPECT_EQ(session.Engine().zoomPercent < zoom, c.zoomDirection < 0);
        if (c.zoomDirection == 0) {
            // Samples the page's horizontal centre, 20 pixels below its drawn top, so the point
            // lies inside the page whatever its zoom.
            EXPECT_TRUE(
                NearColour(session.Pixel(session.Engine().originX + session.Engine().drawWidth / 2,
                                         session.Engine().originY + session.Engine().vOffset + 20),
                           0xFF000000 | kPageColours[c.page]));
            EXPECT_EQ(Status(),
                      "Image Size (600*900)      " + std::to_string(c.page + 1) + "/6 Pages");
        }
    }
    // Open goes through the sink, which answers nullopt, so the count becomes 1 and no comic is
    // loaded.
    QToolButton* open = Button("Open");
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_EQ(dialogs, 1);
}

}  // namespace
