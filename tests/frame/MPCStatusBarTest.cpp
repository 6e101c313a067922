// The status bar with hosted controls: inserting panes without losing the
// others' settings, and keeping each hosted control on its pane.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <memory>
#include <ostream>
#include <string>

#include "frame/MPCStatusBar.h"
#include "framework/CFrameWnd.h"
#include "framework/CMFCLinkCtrl.h"
#include "framework/qt/NativeWidgets.h"

namespace {

// One pane's id, style, width and text, compared whole so that a single check catches a change to
// any of them.
struct PaneState {
    unsigned id = 0;
    unsigned style = 0;
    int width = 0;
    std::string text;
    bool operator==(const PaneState&) const = default;
};

void PrintTo(const PaneState& pane, std::ostream* out) {
    *out << "{id " << pane.id << ", style " << pane.style << ", width " << pane.width << ", \""
         << pane.text << "\"}";
}

// Reads a pane back through the bar's own getters, so each check sees what the bar reports.
PaneState PaneAt(const CStatusBar& bar, int index) {
    PaneState pane;
    bar.GetPaneInfo(index, pane.id, pane.style, pane.width);
    pane.text = bar.GetPaneText(index);
    return pane;
}

// Where the control's window lies, in the bar's client coordinates.
QRect Placement(const ChildWindow& control) {
    return NativeWidget(&control)->geometry();
}

class MPCStatusBarTest : public testing::Test {
  protected:
    // A 640 x 480 frame hosting the message bar with a single pane of id 0, which every test
    // starts from.
    MPCStatusBarTest() {
        CreateContext context;
        frame.LoadFrame(context);
        frame.SetWindowPos(0, 0, 640, 480);
        bar.Create(&frame, CStatusBar::kMessageBarId);
        bar.SetIndicators({0});
    }

    CFrameWnd frame;
    MPCStatusBar bar;
};

TEST_F(MPCStatusBarTest, InsertingAPaneKeepsEveryOtherPaneAsItWas) {
    bar.SetPaneInfo(0, 0, SBPS_STRETCH, 33);
    bar.SetPaneText(0, "Image Size (1*2)      3/4 Pages");

    ASSERT_TRUE(bar.InsertPane(1, 310));
    ASSERT_EQ(bar.GetCount(), 2);
    EXPECT_EQ(PaneAt(bar, 0), (PaneState{0, SBPS_STRETCH, 33, "Image Size (1*2)      3/4 Pages"}));
    // A pane inserted by id alone gets style 0, width 50 and no text.
    EXPECT_EQ(PaneAt(bar, 1), (PaneState{310, 0, 50, ""}));
    EXPECT_TRUE(NativeWidget(&bar)->updatesEnabled()) << "the bar is painted again afterwards";

    // A pane id the bar has already, or a place outside the bar, changes nothing.
    bar.ChangePaneWidth(1, 90);
    EXPECT_FALSE(bar.InsertPane(1, 310));
    EXPECT_FALSE(bar.InsertPane(0, 310));
    // Index 3 lies past the end of a bar that has two panes.
    EXPECT_FALSE(bar.InsertPane(3, 311));
    EXPECT_FALSE(bar.InsertPane(-1, 311));
    ASSERT_EQ(bar.GetCount(), 2);
    EXPECT_EQ(PaneAt(bar, 0), (PaneState{0, SBPS_STRETCH, 33, "Image Size (1*2)      3/4 Pages"}));
    EXPECT_EQ(PaneAt(bar, 1), (PaneState{310, 0, 90, ""}));
}

TEST_F(MPCStatusBarTest, ABarWithoutPanesTakesTheNewPaneAtAnyPosition) {
    bar.SetIndicators({});
    // With no panes at all, even an index past the end is taken and the pane lands at 0.
    ASSERT_TRUE(bar.InsertPane(3, 310));
    ASSERT_EQ(bar.GetCount(), 1);
    EXPECT_EQ(PaneAt(bar, 0), (PaneState{310, 0, 50, ""}));
}

TEST_F(MPCStatusBarTest, APaneMovedByAnInsertTakesItsSettingsAndItsControlAlong) {
    bar.SetIndicators({300, 310});
    bar.SetPaneInfo(0, 300, SBPS_NOBORDERS, 80);
    bar.SetPaneText(0, "first");
    bar.SetPaneInfo(1, 310, 0, 60);
    CMFCLinkCtrl link;
    ASSERT_TRUE(link.Create("link", &bar, 300));
    ASSERT_TRUE(bar.AttachControl(&link, 300, false));
    QRect before = Placement(link);

    // Inserting at 0 pushes pane 300 to index 1; its style, width and text must go with it, and
    // the hosted link must follow it.
    ASSERT_TRUE(bar.InsertPane(0, 311));
    ASSERT_EQ(bar.CommandToIndex(300), 1);
    EXPECT_EQ(PaneAt(bar, 0), (PaneState{311, 0, 50, ""}));
    EXPECT_EQ(PaneAt(bar, 1), (PaneState{300, SBPS_NOBORDERS, 80, "first"}));
    EXPECT_EQ(PaneAt(bar, 2), (PaneState{310, 0, 60, ""}));
    Rect pane = bar.GetItemRect(1);
    EXPECT_EQ(Placement(link).left(), pane.left + 2);
    // The link moves right by 50, the default width of the pane inserted before it, and keeps its
    // width.
    EXPECT_EQ(Placement(link).left(), before.left() + 50 + 2);
    EXPECT_EQ(Placement(link).width(), before.width());
}

TEST_F(MPCStatusBarTest, APaneHostsOneControlAndOnlyAPaneTheBarHas) {
    ASSERT_TRUE(bar.InsertPane(1, 310));
    bar.ChangePaneWidth(1, 120);
    CMFCLinkCtrl first;
    CMFCLinkCtrl second;
    ASSERT_TRUE(first.Create("first", &bar, 310));
    ASSERT_TRUE(second.Create("second", &bar, 311));
    second.MoveWindow(5, 1, 30, 10);

    ASSERT_TRUE(bar.AttachControl(&first, 310, false));
    QRect firstPlace = Placement(first);
    // Pane 310 hosts a control already, so a second one is refused and neither control is moved by
    // the next layout.
    EXPECT_FALSE(bar.AttachControl(&second, 310, false));
    bar.LayoutControls();
    EXPECT_EQ(Placement(first), firstPlace);
    EXPECT_EQ(Placement(second), QRect(5, 1, 30, 10));

    // Refused for want of a pane, the control is not kept for later either.
    EXPECT_FALSE(bar.AttachControl(&second, 311, false));
    // After pane 311 exists, a layout still leaves the second control where it was, and the first
    // follows its pane from index 1 to index 2.
    ASSERT_TRUE(bar.InsertPane(1, 311));
    bar.LayoutControls();
    EXPECT_EQ(Placement(second), QRect(5, 1, 30, 10));
    EXPECT_EQ(Placement(first).left(), bar.GetItemRect(2).left + 2);
}

TEST_F(MPCStatusBarTest, AControlIsNarrowedByBorderAndGapAndRaisedByTheVerticalBorder) {
    int horizontal = -1;
    int vertical = -1;
    int spacing = -1;
    bar.GetBorders(horizontal, vertical, spacing);
    ASSERT_EQ(horizontal, 0);
    ASSERT_EQ(vertical, 2);
    ASSERT_EQ(spacing, 2);
    // A fixed height of 22 gives panes from y 2 to 20, inside the vertical border of 2.
    NativeWidget(&bar)->setFixedHeight(22);
    frame.SetWindowPos(0, 0, 250, 300);
    ASSERT_TRUE(bar.InsertPane(1, 310));
    bar.ChangePaneWidth(1, 150);
    // Pane 1 takes the last 150 pixels of the 250-pixel bar, so it starts at 100.
    ASSERT_EQ(bar.GetItemRect(1), (Rect{100, 2, 250, 20}));

    CMFCLinkCtrl link;
    ASSERT_TRUE(link.Create("link", &bar, 310));
    ASSERT_TRUE(bar.AttachControl(&link, 310, false));
    // The 150-wide pane less 2 on each side gives 146 from x 102; its top of 2 less the vertical
    // border gives y 0, and the height stays 18.
    EXPECT_EQ(Placement(link), QRect(102, 0, 146, 18));
}

struct ResizeCase {
    std::string name;
    bool shown;
};

void PrintTo(const ResizeCase& c, std::ostream* out) {
    *out << c.name;
}

class HostedControlResizeTest : public MPCStatusBarTest,
                                public testing::WithParamInterface<ResizeCase> {};

// Run hidden and shown, because a shown frame lays its bar out through events, hence the
// processEvents calls.
TEST_P(HostedControlResizeTest, ResizingTheFrameMovesTheControlWithItsPane) {
    ASSERT_TRUE(bar.InsertPane(1, 310));
    bar.ChangePaneWidth(1, 120);
    CMFCLinkCtrl link;
    ASSERT_TRUE(link.Create("link", &bar, 310));
    ASSERT_TRUE(bar.AttachControl(&link, 310, false));
    if (GetParam().shown) {
        frame.ShowWindow();
        QApplication::processEvents();
    }
    QRect before = Placement(link);

    frame.SetWindowPos(0, 0, 800, 480);
    QApplication::processEvents();
    // The frame grows by 800 - 640 = 160 pixels; the stretch pane takes all of it, so pane 1 and
    // its link move right by 160.
    EXPECT_EQ(Placement(link).left(), before.left() + 160);
    EXPECT_EQ(Placement(link).left(), bar.GetItemRect(1).left + 2);
    EXPECT_EQ(Placement(link).width(), before.width());
}

INSTANTIATE_TEST_SUITE_P(Windows, HostedControlResizeTest,
                         testing::Values(ResizeCase{"Hidden", false}, ResizeCase{"Shown", true}),
                         [](const testing::TestParamInfo<ResizeCase>& info) {
                             return info.param.name;
                         });

// A link that counts its destructions.
class RecordingLink : public CMFCLinkCtrl {
  public:
    explicit RecordingLink(int& destructions) : destructions_(destructions) {}
    ~RecordingLink() override { ++destructions_; }

  private:
    // A reference, so the counter must outlive the link.
    int& destructions_;
};

TEST_F(MPCStatusBarTest, TheBarFreesTheControlsItOwnsAndLeavesTheOthers) {
    int ownedGone = 0;
    int keptGone = 0;
    auto* owned = new RecordingLink(ownedGone);
    auto kept = std::make_unique<RecordingLink>(keptGone);
    {
        // The bar lives only in this block; its end destroys the bar while both links are still
        // attached.
        MPCStatusBar local;
        ASSERT_TRUE(local.Create(&frame, 4242));
        local.SetIndicators({0, 310, 311});
        ASSERT_TRUE(owned->Create("owned", &local, 310));
        ASSERT_TRUE(kept->Create("kept", &local, 311));
        // Attached with true, this link belongs to the bar and is destroyed with it.
        ASSERT_TRUE(local.AttachControl(owned, 310, true));
        // Attached with false, the bar leaves this object to the unique_ptr.
        ASSERT_TRUE(local.AttachControl(kept.get(), 311, false));
    }
    EXPECT_EQ(ownedGone, 1);
    EXPECT_EQ(keptGone, 0);
    // Its window went with the bar's; the object is its owner's to free.
    EXPECT_FALSE(kept->IsCreated());
    kept.reset();
    EXPECT_EQ(keptGone, 1);
}

}  // namespace
