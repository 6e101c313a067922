// Zoom steps of ten points stop short of 500 and of 10, whatever value the
// zoom started from. The page is decoded again only once, when a step first
// draws it larger than it was decoded for (fitted into the window when it
// was opened): then it is decoded whole, which serves every step after.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/EngineFixture.h"

namespace {

struct ZoomLimitCase {
    const char* name;
    bool fitFirst;  // start from the fitted zoom instead of the 100 of a fresh opening
    bool zoomIn;
    double first;           // the zoom after the first step
    double last;            // the zoom where the steps stop
    int drawHeightAtLimit;  // the page rectangle's height there
    int decodes;            // over all the steps
};

void PrintTo(const ZoomLimitCase& c, std::ostream* out) {
    *out << "{fitFirst " << (c.fitFirst ? "true" : "false") << ", zoomIn "
         << (c.zoomIn ? "true" : "false") << ", first " << c.first << ", last " << c.last
         << ", drawHeightAtLimit " << c.drawHeightAtLimit << ", decodes " << c.decodes << "}";
}

class ZoomLimitTest : public EngineTest, public testing::WithParamInterface<ZoomLimitCase> {};

TEST_P(ZoomLimitTest, StepsByTenUntilTheLimitThenStays) {
    const ZoomLimitCase& c = GetParam();
    // 40 x 160: fitted into a client 60 high it is laid out at 37.5 percent,
    // 15 x 60, and decoded at half its size, 20 x 80.
    MakePages(40, 160, 1);
    FakeWindow window(800, 60);
    mvImage& e = Open(window);
    if (c.fitFirst) e.FitToWindow();
    StartRecording(window);

    const double direction = c.zoomIn ? 10.0 : -10.0;
    const int stepsToLimit = static_cast<int>(std::lround((c.last - c.first) / direction));
    for (int step = 0; step <= stepsToLimit + 2; ++step) {
        c.zoomIn ? e.ZoomIn() : e.ZoomOut();
        const double expected = step <= stepsToLimit ? c.first + direction * step : c.last;
        ASSERT_DOUBLE_EQ(e.zoomPercent, expected) << "after step " << step + 1;
    }
    EXPECT_EQ(e.drawHeight, c.drawHeightAtLimit);
    EXPECT_FALSE(e.inLayout);
    EXPECT_EQ(DecodesSinceRecording(), c.decodes);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ZoomLimitTest,
    // From 100 the first step draws it larger than 20 x 80; from the fit the
    // step to 57.5 percent (23 x 92) does; zooming out of the fit never.
    testing::Values(ZoomLimitCase{"InFromHundred", false, true, 110.0, 490.0, 784, 1},
                    ZoomLimitCase{"OutFromHundred", false, false, 90.0, 20.0, 32, 1},
                    ZoomLimitCase{"InFromFitted", true, true, 47.5, 497.5, 796, 1},
                    ZoomLimitCase{"OutFromFitted", true, false, 27.5, 17.5, 28, 0}),
    [](const testing::TestParamInfo<ZoomLimitCase>& info) { return info.param.name; });

}  // namespace
