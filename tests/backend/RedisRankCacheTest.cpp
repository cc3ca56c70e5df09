// The Redis rank set is rebuilt by one node at a time, and no score set by any node meanwhile is lost.
#include "Player.h"
#include "backend/store_redis.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace backend::test
{

namespace
{

TEST(RedisRankCacheTest, AScoreSetByAnotherNodeDuringARebuildIsInTheRebuiltSet)
{
    const char* address = std::getenv("MF_TEST_REDIS_ADDR");
    if (address == nullptr || *address == '\0')
    {
        GTEST_SKIP() << "MF_TEST_REDIS_ADDR is not set: no Redis on this machine";
    }
    RedisPool pool(address, "", 2);
    std::string prefix = UniqueName("mf_rank_test") + ":";
    RedisRankCache rebuilding(pool, prefix);
    RedisRankCache other(pool, prefix);
    rebuilding.Set("r", 1, 5);

    ASSERT_TRUE(rebuilding.BeginRebuild("r", "mine"));
    EXPECT_FALSE(other.BeginRebuild("r", "theirs")) << "one rebuild at a time, across nodes";
    // The database scan has passed player 7 already when the other node sets its score.
    rebuilding.AddMany("r:building", {{1, 10}});
    other.Set("r", 7, 70);
    rebuilding.FinishRebuild("r", "theirs"); // not the holder: nothing happens
    EXPECT_EQ(rebuilding.Score("r", 1), 5) << "the set is swapped only by the rebuild's holder";
    rebuilding.FinishRebuild("r", "mine");

    EXPECT_EQ(rebuilding.Score("r", 1), 10);
    EXPECT_EQ(rebuilding.Score("r", 7), 70) << "the score set during the rebuild was lost";
    EXPECT_EQ(rebuilding.Size("r"), 2);
    EXPECT_TRUE(other.BeginRebuild("r", "theirs")) << "the rebuild is over";
    other.AbandonRebuild("r", "theirs");
    EXPECT_EQ(rebuilding.Size("r"), 2) << "an abandoned rebuild leaves the set as it was";
    rebuilding.Clear("r");
}

} // namespace

} // namespace backend::test
