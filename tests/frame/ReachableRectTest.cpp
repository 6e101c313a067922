// Where a window from an earlier run goes on today's screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/ReachableRect.h"

namespace {

// Two screens side by side, the primary on the left with a panel at its top.
const std::vector<MonitorInfo> kTwoScreens{
    {Rect{0, 0, 1920, 1080}, Rect{0, 30, 1920, 1080}, true},
    {Rect{1920, 0, 3200, 1024}, Rect{1920, 0, 3200, 1024}, false},
};

struct ReachableCase {
    const char* name;
    Rect stored;
    Rect expected;
};

class ReachableRectTest : public testing::TestWithParam<ReachableCase> {};

TEST_P(ReachableRectTest, KeepsWhatCanBeSeenAndBringsBackWhatCannot) {
    EXPECT_EQ(ReachableRect(GetParam().stored, kTwoScreens), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, ReachableRectTest,
    testing::Values(
        ReachableCase{"OnThePrimaryScreen", {100, 100, 900, 700}, {100, 100, 900, 700}},
        ReachableCase{"OnTheSecondScreen", {2000, 50, 2800, 650}, {2000, 50, 2800, 650}},
        ReachableCase{"AcrossBothScreens", {1500, 100, 2300, 700}, {1500, 100, 2300, 700}},
        // Mostly off the edge but with a usable corner left: the user's choice.
        ReachableCase{"UsableCornerLeft", {-736, -536, 64, 64}, {-736, -536, 64, 64}},
        ReachableCase{"LargerThanEveryScreen", {-10, -10, 4000, 2000}, {-10, -10, 4000, 2000}},
        // A sliver is not enough: centred on the primary screen's free area.
        ReachableCase{"OnlyASliverShows", {-790, 100, 10, 700}, {560, 255, 1360, 855}},
        ReachableCase{"WhereAnUnpluggedScreenWas", {3400, 100, 4200, 700}, {560, 255, 1360, 855}},
        ReachableCase{"AboveEveryScreen", {100, -900, 900, -300}, {560, 255, 1360, 855}},
        ReachableCase{"TooLargeForThePrimary", {5000, 0, 7500, 1500}, {0, 30, 1920, 1080}},
        ReachableCase{"Empty", {5000, 5000, 5000, 5000}, {928, 523, 992, 587}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReachableRectWithoutScreens, LeavesTheRectangleAlone) {
    EXPECT_EQ(ReachableRect(Rect{-5000, -5000, -4000, -4000}, {}),
              (Rect{-5000, -5000, -4000, -4000}));
}

}  // namespace
