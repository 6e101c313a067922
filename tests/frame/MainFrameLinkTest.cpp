// The main window's status bar: the message pane, and the maker's web
// address as a link in the pane at the bar's right end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "frame/CMainFrame.h"
#include "framework/UrlOpener.h"
#include "framework/qt/NativeWidgets.h"
#include "res/ProgramResources.h"
#include "strings/ResourceIds.h"
#include "strings/Strings.h"
#include "support/ScrollBarMouse.h"
#include "unpack/WorkFolders.h"

namespace {

// The main frame, with a handler for the link's command when asked (the
// reader's view brings one).
class LinkFrame : public CMainFrame {
  public:
    // The link command is bound only when handleLink is set, which decides whether the link is
    // enabled and clickable.
    LinkFrame(WorkFolders& workFolders, bool handleLink) : CMainFrame(workFolders) {
        if (handleLink) BindCommand(ID_LINK_PANE, [this] { ++linkCommands; });
    }
    int linkCommands = 0;
};

class MainFrameLinkTest : public testing::Test {
  protected:
    MainFrameLinkTest() {
        // Opened addresses are recorded here instead of being opened, and the sink reports
        // success.
        SetUrlOpenerSink([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // Clears the sink so that no later test calls a lambda holding this destroyed fixture.
    ~MainFrameLinkTest() override { SetUrlOpenerSink(nullptr); }

    // Uses EXPECT rather than ASSERT for the load, as gtest's ASSERT only works in functions
    // returning void.
    std::unique_ptr<LinkFrame> MakeFrame(bool handleLink) {
        auto frame = std::make_unique<LinkFrame>(workFolders, handleLink);
        CreateContext context;
        context.resources = &ProgramResources();
        context.resourceId = IDR_MAINFRAME;
        EXPECT_TRUE(frame->LoadFrame(context));
        frame->SetWindowPos(0, 0, 640, 480);
        return frame;
    }

    WorkFolders workFolders;
    std::vector<std::string> opened;
};

TEST_F(MainFrameLinkTest, TheLinkSitsInsideTheBarAtItsRightEnd) {
    auto frame = MakeFrame(true);
    MPCStatusBar& bar = frame->statusBar;
    // The status bar doubles as the frame's message bar, so prompts land in its pane 0.
    EXPECT_EQ(frame->GetMessageBar(), &bar);
    EXPECT_EQ(bar.GetPaneText(0), "Ready");
    ASSERT_EQ(bar.GetCount(), 2);
    ASSERT_EQ(bar.CommandToIndex(ID_LINK_PANE), 1);
    EXPECT_NE(bar.GetPaneStyle(1) & SBPS_NOBORDERS, 0u);

    QWidget* link = NativeWidget(&frame->linkCtrl);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->parentWidget(), NativeWidget(&bar));
    EXPECT_GE(link->width(), link->fontMetrics().horizontalAdvance(strings::kMakerWebAddress))
        << "the address is not cut";
    unsigned id = 0;
    unsigned style = 0;
    int width = 0;
    bar.GetPaneInfo(1, id, style, width);
    // The pane is 4 wider than the link: 2 on each side, as the checks below confirm at both frame
    // widths.
    EXPECT_EQ(width, frame->linkCtrl.GetWindowRect().Width() + 4);

    // At both 640 and 900, the pane stays flush with the bar's right edge and the link stays 2
    // inside it and within the bar's height.
    for (int frameWidth : {640, 900}) {
        frame->SetWindowPos(0, 0, frameWidth, 480);
        Rect pane = bar.GetItemRect(1);
        EXPECT_EQ(pane.right, NativeWidget(&bar)->width()) << "at the right end";
        EXPECT_EQ(link->x(), pane.left + 2);
        EXPECT_EQ(link->x() + link->width(), pane.right - 2);
        EXPECT_GE(link->y(), 0);
        EXPECT_LE(link->y() + link->height(), NativeWidget(&bar)->height());
    }
}

TEST_F(MainFrameLinkTest, TheLinkHidesWithTheBar) {
    auto frame = MakeFrame(true);
    frame->ShowWindow();
    QApplication::processEvents();
    EXPECT_TRUE(frame->linkCtrl.IsWindowVisible());
    frame->statusBar.ShowWindow(false);
    EXPECT_FALSE(frame->linkCtrl.IsWindowVisible());
    frame->statusBar.ShowWindow(true);
    EXPECT_TRUE(frame->linkCtrl.IsWindowVisible());
}

struct LinkCommandCase {
    std::string name;
    bool handled;
};

void PrintTo(const LinkCommandCase& c, std::ostream* out) {
    *out << c.name;
}

class MainFrameLinkCommandTest : public MainFrameLinkTest,
                                 public testing::WithParamInterface<LinkCommandCase> {};

TEST_P(MainFrameLinkCommandTest, AClickOpensTheAddressAndRoutesTheLinkOnlyWhenHandled) {
    bool handled = GetParam().handled;
    auto frame = MakeFrame(handled);
    // The link is enabled only when the frame has a handler for its command.
    EXPECT_EQ(frame->linkCtrl.IsWindowEnabled(), handled);

    QWidget* link = NativeWidget(&frame->linkCtrl);
    // A press and a release at the link's centre make one click.
    SendMouse(link, QEvent::MouseButtonPress, link->rect().center());
    SendMouse(link, QEvent::MouseButtonRelease, link->rect().center());
    // A disabled link takes no click, so nothing opens and no command is routed.
    EXPECT_EQ(opened, handled ? std::vector<std::string>{strings::kMakerWebAddress}
                              : std::vector<std::string>{});
    EXPECT_EQ(frame->linkCommands, handled ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, MainFrameLinkCommandTest,
                         testing::Values(LinkCommandCase{"WithAHandler", true},
                                         LinkCommandCase{"WithoutAHandler", false}),
                         [](const testing::TestParamInfo<LinkCommandCase>& info) {
                             return info.param.name;
                         });

}  // namespace
