/*
 * Checks the integer weight tables of the area average: for each target pixel a first source pixel
 * and a fixed count of weights in units of kOne. The parameterised test rebuilds each target's
 * span in floating point, compares every non-zero weight with its overlap and demands that the
 * weights sum to kOne exactly; the part test builds taps for a range of targets only and requires
 * them to match the whole's.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "graphics/AreaAverageTaps.h"

namespace {

class AreaAverageTapsTest : public testing::TestWithParam<std::tuple<int, int>> {};

// Every target's weights are whole fractions of one that add up exactly, lie
// on the source pixels it covers, and come in an even number.
TEST_P(AreaAverageTapsTest, WeightsCoverEachTargetExactly) {
    const auto [source, target] = GetParam();
    // The last two arguments are the targets wanted, here all of them, so the source range must be
    // the whole source.
    const AreaAverageTaps taps(source, target, 0, target);

    EXPECT_EQ(taps.Count() % 2, 0);
    EXPECT_EQ(taps.SourceBegin(), 0);
    EXPECT_EQ(taps.SourceEnd(), source);
    for (int t = 0; t < target; ++t) {
        // For 7 to 3, target 1 spans 2.333 to 4.667; pixels 2, 3 and 4 overlap by 0.667, 1 and
        // 0.667, shares of 2/7, 3/7 and 2/7.
        const double begin = double(t) * source / target;
        const double end = double(t + 1) * source / target;
        int sum = 0;
        for (int k = 0; k < taps.Count(); ++k) {
            const int pixel = taps.First(t) + k;
            const int weight = taps.Weights(t)[k];
            ASSERT_GE(weight, 0) << "target " << t;
            sum += weight;
            // Zero weights pad targets that cover fewer pixels than Count, and may lie past the
            // source's end, so only non-zero ones are placed.
            if (weight == 0) continue;
            // The pixel overlaps the target's span, and its weight is its share.
            ASSERT_LT(pixel, source);
            const double overlap = std::min(end, pixel + 1.0) - std::max(begin, double(pixel));
            // One unit of slack for rounding each share; the sum check below then requires the
            // rounding to settle on exactly kOne.
            EXPECT_NEAR(weight, overlap / (end - begin) * AreaAverageTaps::kOne, 1.0)
                << "target " << t << " pixel " << pixel;
        }
        ASSERT_EQ(sum, AreaAverageTaps::kOne) << "target " << t;
    }
}

// Identity, halving, uneven ratios, large reductions, a factor just over one and an extreme one.
INSTANTIATE_TEST_SUITE_P(Factors, AreaAverageTapsTest,
                         testing::Values(std::make_tuple(10, 10), std::make_tuple(2, 1),
                                         std::make_tuple(7, 3), std::make_tuple(1800, 640),
                                         std::make_tuple(2700, 961), std::make_tuple(1000, 999),
                                         std::make_tuple(8000, 7)),
                         [](const testing::TestParamInfo<AreaAverageTapsTest::ParamType>& info) {
                             return "From" + std::to_string(std::get<0>(info.param)) + "To" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(AreaAverageTapsPartTest, APartHasTheSameTapsAsTheWhole) {
    const AreaAverageTaps whole(1800, 640, 0, 640);
    const AreaAverageTaps part(1800, 640, 300, 310);

    EXPECT_EQ(part.SourceBegin(), whole.First(300));
    // The part's source may take in the pixel its last target shares with target 310, and nothing
    // past it.
    EXPECT_LE(part.SourceEnd(), whole.First(310) + 1);
    for (int t = 0; t < 10; ++t) {
        EXPECT_EQ(part.First(t), whole.First(300 + t));
        for (int k = 0; k < part.Count(); ++k)
            EXPECT_EQ(part.Weights(t)[k], k < whole.Count() ? whole.Weights(300 + t)[k] : 0);
    }
}

}  // namespace
