#include "animation/RandomGenerator.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <vector>

namespace {

class RandomRangeTest : public testing::TestWithParam<int> { };

TEST_P(RandomRangeTest, StaysWithinRangeAndReachesEveryValue)
{
    const int n = GetParam();
    RandomGenerator generator;
    generator.Seed(20240229);
    std::vector<int> hits(static_cast<std::size_t>(n), 0);

    for (int i = 0; i < 200 * n; ++i) {
        const int value = generator.Next(n);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, n);
        ++hits[static_cast<std::size_t>(value)];
    }
    for (int value = 0; value < n; ++value)
        EXPECT_GT(hits[static_cast<std::size_t>(value)], 0) << "value " << value;
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomRangeTest, testing::Values(2, 5, 10, 1000));

TEST(RandomGeneratorTest, EmptyOrSingleRangesGiveZero)
{
    RandomGenerator generator;
    generator.Seed(7);
    for (const int n : { 1, 0, -5, INT_MIN }) {
        EXPECT_EQ(generator.Next(n), 0) << "n = " << n;
    }
}

TEST(RandomGeneratorTest, TheWidestRangeStaysWithinIt)
{
    RandomGenerator generator;
    generator.Seed(1);
    int largest = 0;
    for (int i = 0; i < 1000; ++i) {
        const int value = generator.Next(INT_MAX);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, INT_MAX);
        largest = value > largest ? value : largest;
    }
    EXPECT_GT(largest, INT_MAX / 2);
}

} // namespace
