/*
 * Exercises the in-place shuffle on vectors, std::array, plain arrays and pointers. Contents are
 * compared after sorting, repeatability through equal seeds, and the exact bias by counting
 * orders. The random generator is shared, so a test whose result depends on the draws seeds it
 * first.
 */
#include "app/CommonUtil.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace mf
{
namespace
{

TEST(CommonUtilTest, ShuffleKeepsEveryElement)
{
    engine::Random::Seed(7);
    // The repeated 2 makes a lost or doubled element visible once both lists are sorted.
    std::vector<int> list{1, 2, 2, 3, 5, 8, 13, 21};
    std::vector<int> sorted = list;
    CommonUtil::Shufle(list);
    std::vector<int> after = list;
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, sorted);

    std::array<int, 5> array{4, 3, 2, 1, 0};
    CommonUtil::Shufle(array);
    std::array<int, 5> arraySorted = array;
    std::sort(arraySorted.begin(), arraySorted.end());
    EXPECT_EQ(arraySorted, (std::array<int, 5>{0, 1, 2, 3, 4}));

    int plain[3] = {9, 8, 7};
    CommonUtil::Shufle(plain);
    std::sort(plain, plain + 3);
    EXPECT_EQ(std::vector<int>(plain, plain + 3), (std::vector<int>{7, 8, 9}));
}

TEST(CommonUtilTest, EmptyOrMissingSequencesAreLeftAlone)
{
    std::vector<int> empty;
    CommonUtil::Shufle(empty);
    EXPECT_TRUE(empty.empty());
    // The cast gives the template its element type, which a bare nullptr could not.
    CommonUtil::Shufle(static_cast<std::vector<int>*>(nullptr));

    std::vector<int> one{42};
    CommonUtil::Shufle(&one);
    EXPECT_EQ(one, std::vector<int>{42});
}

TEST(CommonUtilTest, SameSeedGivesTheSameOrder)
{
    std::vector<int> first(20);
    for (int i = 0; i < 20; ++i)
        first[i] = i;
    std::vector<int> second = first;
    engine::Random::Seed(1234);
    CommonUtil::Shufle(first);
    // Seeding again restarts the sequence; without it the second shuffle would continue from the
    // first one's draws.
    engine::Random::Seed(1234);
    CommonUtil::Shufle(second);
    EXPECT_EQ(first, second);
}

// Swapping each i with any index (not only those after it) makes 27 equally likely draw sequences for
// three elements, so the orders come out 5, 5, 5, 4, 4, 4 in 27; an unbiased shuffle would give 1 in 6.
TEST(CommonUtilTest, EveryIndexSwapsWithTheWholeRange)
{
    engine::Random::Seed(99);
    // 1000 runs for each of the 27 draw sequences, so weight 5 means 5000.
    constexpr int RUNS = 27000;
    std::map<std::vector<int>, int> counts;
    for (int run = 0; run < RUNS; ++run)
    {
        std::vector<int> order{0, 1, 2};
        CommonUtil::Shufle(order);
        ++counts[order];
    }
    const std::map<std::vector<int>, int> weight = {
        {{1, 2, 0}, 5}, {{1, 0, 2}, 5}, {{0, 2, 1}, 5}, {{2, 0, 1}, 4}, {{2, 1, 0}, 4}, {{0, 1, 2}, 4},
    };
    // Checked first because counts[order] below would insert a zero for an order that never came
    // up.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, w] : weight)
    {
        // Expected 5000 or 4000; the standard deviation is about 60.
        EXPECT_NEAR(counts[order], w * RUNS / 27, 300) << order[0] << order[1] << order[2];
    }
}

} // namespace
} // namespace mf
