// The shared generator: bounds of Range and replay from a seed.

#include "engine/core/Random.h"

#include <gtest/gtest.h>
#include <set>

namespace
{

// Only a full set proves that each value can be drawn; the bounds checks alone would also pass for
// a generator stuck on one number.
TEST(RandomTest, IntRangeExcludesTheUpperBoundAndReachesEveryOtherValue)
{
    // The fixed seed makes the 2000 draws the same on every run, so the test cannot fail by
    // chance.
    engine::Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
    {
        const int value = engine::Random::Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(RandomTest, EmptyRangesGiveTheLowerBound)
{
    // No seed is needed, as the result does not depend on a draw. An upper bound below the lower
    // one, as in (5, 1), counts as empty too.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    EXPECT_EQ(engine::Random::Range(5, 1), 5);
    EXPECT_EQ(engine::Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, FloatRangeStaysBelowTheUpperBound)
{
    engine::Random::Seed(11);
    for (int i = 0; i < 2000; ++i)
    {
        const float value = engine::Random::Range(0.0f, 1.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
    }
}

TEST(RandomTest, SameSeedReplaysTheSameSequence)
{
    auto draw = []
    {
        std::vector<int> values;
        for (int i = 0; i < 50; ++i)
            values.push_back(engine::Random::Range(0, 1000));
        return values;
    };
    engine::Random::Seed(12345);
    // Drawn and kept before the second Seed call, which restarts the sequence.
    const std::vector<int> first = draw();
    engine::Random::Seed(12345);
    EXPECT_EQ(draw(), first);
    engine::Random::Seed(54321);
    EXPECT_NE(draw(), first);
}

} // namespace
