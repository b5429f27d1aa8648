#include "settings/SaverSettings.h"

#include <gtest/gtest.h>

namespace {

struct HundredthsCase {
    float thickness;
    int hundredths;
};

class ThicknessToHundredthsTest : public testing::TestWithParam<HundredthsCase> { };

TEST_P(ThicknessToHundredthsTest, RoundsToNearestWithHalvesToEven)
{
    EXPECT_EQ(ThicknessToHundredths(GetParam().thickness), GetParam().hundredths);
}

INSTANTIATE_TEST_SUITE_P(Values, ThicknessToHundredthsTest,
    testing::Values(
        HundredthsCase { 0.35f, 35 }, // held as 0.3499999940
        HundredthsCase { 0.0f, 0 },
        HundredthsCase { 2.0f, 200 },
        HundredthsCase { 0.125f, 12 }, // 12.5 exactly
        HundredthsCase { 0.375f, 38 }, // 37.5 exactly
        HundredthsCase { 0.994f, 99 },
        HundredthsCase { 0.996f, 100 }));

TEST(HundredthsToThicknessTest, EveryHundredthSurvivesTheRoundTrip)
{
    for (int k = 0; k <= MaxThicknessHundredths; ++k)
        EXPECT_EQ(ThicknessToHundredths(HundredthsToThickness(k)), k) << k;
}

TEST(HundredthsToThicknessTest, GivesTheNearestFloat)
{
    EXPECT_EQ(HundredthsToThickness(35), 0.35f);
    EXPECT_EQ(HundredthsToThickness(1), 0.01f);
    EXPECT_EQ(HundredthsToThickness(0), 0.0f);
    EXPECT_EQ(HundredthsToThickness(200), 2.0f);
}

} // namespace
