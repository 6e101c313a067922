// The engine's fake window against the reader view it stands in for: the same
// ScrollWindow calls leave the same bars, shown alike, take the same number of
// bar thicknesses from the client area, and bring as many size notifications.
#include <gtest/gtest.h>

#include <QStyle>
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ViewInFrame.h"
#include "framework/CScrollView.h"
#include "framework/qt/ViewWidget.h"
#include "windowless/FakeWindow.h"

namespace {

// One ScrollWindow call.
struct Step {
    enum Kind { Show, Info, Range, Pos } kind;
    ScrollBarId bar;
    ScrollInfo info;  // Info: all of it; Range: min and max; Pos: pos
    bool show = false;
};

Step ShowBar(ScrollBarId bar) {
    return Step{Step::Show, bar, {}, true};
}
Step HideBar(ScrollBarId bar) {
    return Step{Step::Show, bar, {}, false};
}
Step Info(ScrollBarId bar, int min, int max, int page, int pos) {
    return Step{Step::Info, bar, ScrollInfo{min, max, page, pos}};
}
Step Range(ScrollBarId bar, int min, int max) {
    return Step{Step::Range, bar, ScrollInfo{min, max, 0, 0}};
}
Step Pos(ScrollBarId bar, int pos) {
    return Step{Step::Pos, bar, ScrollInfo{0, 0, 0, pos}};
}

void Apply(ScrollWindow& window, const Step& step) {
    switch (step.kind) {
        case Step::Show:
            window.ShowScrollBar(step.bar, step.show);
            break;
        case Step::Info:
            window.SetScrollInfo(step.bar, step.info);
            break;
        case Step::Range:
            window.SetScrollRange(step.bar, step.info.min, step.info.max);
            break;
        case Step::Pos:
            window.SetScrollPos(step.bar, step.info.pos);
            break;
    }
}

// A step as the fake window records it: what was asked, before any clamping.
std::string Asked(const Step& step) {
    std::string bar = step.bar == SB_VERT ? " V" : " H";
    const ScrollInfo& i = step.info;
    switch (step.kind) {
        case Step::Show:
            return "show" + bar + (step.show ? " 1" : " 0");
        case Step::Info:
            return "info" + bar + " " + std::to_string(i.min) + " " + std::to_string(i.max) + " " +
                   std::to_string(i.page) + " " + std::to_string(i.pos);
        case Step::Range:
            return "range" + bar + " " + std::to_string(i.min) + " " + std::to_string(i.max);
        case Step::Pos:
            return "pos" + bar + " " + std::to_string(i.pos);
    }
    return {};
}

// A bar's state, readable in a failure message.
std::string Shows(const ScrollInfo& i, bool shown) {
    return std::string(shown ? "shown" : "hidden") + ", min " + std::to_string(i.min) + " max " +
           std::to_string(i.max) + " page " + std::to_string(i.page) + " pos " +
           std::to_string(i.pos);
}

// How many bar thicknesses the client area is narrower and shorter than the
// window with no bar shown. The bars' thickness is the style's in the real
// view and a constant in the fake, so only these counts can be compared.
struct BarsTaken {
    double across = 0;
    double down = 0;
    bool operator==(const BarsTaken&) const = default;
};

void PrintTo(const BarsTaken& taken, std::ostream* out) {
    *out << taken.across << " across, " << taken.down << " down";
}

BarsTaken Taken(const Rect& bare, const Rect& client, int thickness) {
    return BarsTaken{static_cast<double>(bare.Width() - client.Width()) / thickness,
                     static_cast<double>(bare.Height() - client.Height()) / thickness};
}

struct ContractCase {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const ContractCase& c, std::ostream* out) {
    *out << c.name;
}

// A view that counts its size notifications.
class CountingView : public CScrollView {
  public:
    int sizeNotifications = 0;
    void OnSize(int, int) override { ++sizeNotifications; }
};

class ScrollWindowContractTest : public testing::TestWithParam<ContractCase>,
                                 protected ViewInFrame<CountingView> {
  protected:
    ScrollWindowContractTest() { view->sizeNotifications = 0; }

    // The real bars' thickness in device pixels, as the view lays them out.
    int RealBarThickness() const {
        QWidget* widget = view->widget();
        int layout = widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
        return static_cast<int>(std::lround(layout * widget->devicePixelRatioF()));
    }
};

TEST_P(ScrollWindowContractTest, TheFakeWindowEndsEachCallAsTheViewDoes) {
    const ContractCase& c = GetParam();
    ASSERT_FALSE(view->IsScrollBarShown(SB_HORZ));
    ASSERT_FALSE(view->IsScrollBarShown(SB_VERT));
    const Rect bare = view->GetClientRect();
    ASSERT_FALSE(bare.IsEmpty());
    const int thickness = RealBarThickness();
    ASSERT_GT(thickness, 0);
    // Room for both bars and more, in either window.
    ASSERT_GT(bare.Width(), 2 * std::max(thickness, int{FakeWindow::kBarThickness}));
    ASSERT_GT(bare.Height(), 2 * std::max(thickness, int{FakeWindow::kBarThickness}));

    FakeWindow fake(bare.Width(), bare.Height());
    int fakeNotifications = 0;
    fake.onSize = [&](int, int) { ++fakeNotifications; };

    for (const Step& step : c.steps) {
        SCOPED_TRACE(Asked(step));
        const int viewNotificationsBefore = view->sizeNotifications;
        const int fakeNotificationsBefore = fakeNotifications;
        Apply(*view, step);
        Apply(fake, step);

        for (ScrollBarId bar : {SB_HORZ, SB_VERT}) {
            EXPECT_EQ(Shows(fake.bars[bar], fake.shown[bar]),
                      Shows(view->GetScrollInfo(bar), view->IsScrollBarShown(bar)))
                << (bar == SB_VERT ? "vertical" : "horizontal") << " bar: fake, then view";
        }
        EXPECT_EQ(Taken(bare, fake.GetClientRect(), FakeWindow::kBarThickness),
                  Taken(bare, view->GetClientRect(), thickness));
        EXPECT_EQ(fakeNotifications - fakeNotificationsBefore,
                  view->sizeNotifications - viewNotificationsBefore)
            << "size notifications: fake, then view";
        ASSERT_FALSE(fake.calls.empty());
        EXPECT_EQ(fake.calls.back(), Asked(step)) << "the fake records what was asked";
    }
    EXPECT_EQ(fake.calls.size(), c.steps.size());
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ScrollWindowContractTest,
    testing::Values(
        // Each bar takes one thickness; showing a shown bar changes nothing.
        ContractCase{"ShowAndHideBars",
                     {ShowBar(SB_VERT), ShowBar(SB_VERT), ShowBar(SB_HORZ), HideBar(SB_VERT),
                      HideBar(SB_VERT), HideBar(SB_HORZ), HideBar(SB_HORZ)}},
        // Bar state does not depend on whether the bar is shown.
        ContractCase{"InfoWhileShownAndHidden",
                     {Info(SB_VERT, 0, 6000, 600, 3000), ShowBar(SB_VERT),
                      Info(SB_VERT, 0, 6000, 600, 4000), HideBar(SB_VERT), Pos(SB_VERT, 100)}},
        ContractCase{"PositionsBelowMin",
                     {Info(SB_VERT, 10, 1000, 100, 3), Pos(SB_VERT, -5), Pos(SB_VERT, 9),
                      Info(SB_HORZ, -50, 50, 10, -51)}},
        // The last position is max - page + 1: 5401 for 0..6000 by 600.
        ContractCase{"PositionsPastTheLastWholePage",
                     {Info(SB_VERT, 0, 6000, 600, 5401), Info(SB_VERT, 0, 6000, 600, 5402),
                      Pos(SB_VERT, 99999), Info(SB_HORZ, 0, 999, 1000, 1)}},
        ContractCase{"PageLargerThanTheRange",
                     {Info(SB_HORZ, 0, 500, 800, 50), Info(SB_VERT, 100, 200, 5000, 150),
                      Pos(SB_VERT, 101)}},
        ContractCase{"NegativePage", {Info(SB_VERT, 0, 100, -5, 100), Pos(SB_VERT, 101)}},
        // A new range keeps the page and moves the position into it.
        ContractCase{"RangeThenPos",
                     {Info(SB_VERT, 0, 6000, 600, 3000), Range(SB_VERT, 0, 1000), Pos(SB_VERT, 700),
                      Pos(SB_VERT, 200), Range(SB_VERT, 500, 900), Range(SB_VERT, 0, 6000),
                      Pos(SB_VERT, 5401)}},
        ContractCase{
            "RangeAndPosOnAFreshBar",
            {Range(SB_HORZ, 0, 300), Pos(SB_HORZ, 300), Pos(SB_HORZ, 301), Range(SB_HORZ, 0, 100)}},
        ContractCase{"ZeroRanges",
                     {Info(SB_VERT, 0, 0, 0, 0), Info(SB_VERT, 0, 0, 600, 5), Pos(SB_VERT, -1),
                      Info(SB_HORZ, 0, 6000, 600, 3000), Range(SB_HORZ, 0, 0), Pos(SB_HORZ, 1)}},
        ContractCase{"BackwardRanges",
                     {Info(SB_VERT, 100, 50, 10, 70), Range(SB_VERT, 500, 100), Pos(SB_VERT, 499)}},
        // Positions beyond 16 bits, and ranges as wide as an int goes.
        ContractCase{"WideRanges",
                     {Info(SB_VERT, 0, INT_MAX, 1000, INT_MAX), Pos(SB_VERT, 70000),
                      Info(SB_HORZ, INT_MIN, INT_MAX, INT_MAX, INT_MIN), Pos(SB_HORZ, INT_MAX)}}),
    [](const testing::TestParamInfo<ContractCase>& info) { return std::string(info.param.name); });

}  // namespace
