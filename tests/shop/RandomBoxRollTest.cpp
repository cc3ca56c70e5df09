// The one random-box draw: r in [0, 100) walks the entries' chances in order; the odds the shop
// shows are those the draw uses, a negative chance counting as 0 in both.

#include "shop/RandomBoxRoll.h"

#include "tables/RewardTables.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mf::test
{
namespace
{

class RandomBoxRollTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TableManager::instance().Initialize(
            [](const std::string& path_) -> std::optional<std::string>
            {
                if (path_ == "TableDatas/TableInfo")
                    return R"({"infos":[{"TableType":"RANDOM_BOX","Path":"Box"}]})";
                if (path_ == "TableDatas/Box")
                    return R"([{"ID":1,"Value1":[30,101],"Value2":[70,102]},
                               {"ID":2,"Value2":[40,201],"Value5":[20,-1]},
                               {"ID":3,"Value1":[-20,301],"Value2":[50,302],"Value3":[50,303]},
                               {"ID":4,"Value1":[60,401],"Value2":[60,402]}])";
                return std::nullopt;
            });
    }
    void TearDown() override { TableManager::instance().UnInitialize(); }

    // What each r of [0, 100) draws, as counts per reward id.
    static std::map<int, int> Draws(int boxID_)
    {
        const RandomBoxTableInfo* box = TableManager::instance().randomBoxTable()->GetInfo(boxID_);
        std::map<int, int> counts;
        for (int r = 0; r < RandomBoxRoll::ROLL_RANGE; ++r)
            ++counts[RandomBoxRoll::Pick(*box, r)];
        return counts;
    }
    static std::map<int, int> Odds(int boxID_)
    {
        const RandomBoxTableInfo* box = TableManager::instance().randomBoxTable()->GetInfo(boxID_);
        std::map<int, int> odds;
        for (const RandomBoxRoll::Odds& line : RandomBoxRoll::GetOdds(*box))
            odds[line.rewardID] += line.percent;
        return odds;
    }
};

TEST_F(RandomBoxRollTest, EveryRollDrawsWhatTheOddsSay)
{
    const RandomBoxTableInfo* first = TableManager::instance().randomBoxTable()->GetInfo(1);
    ASSERT_NE(first, nullptr);
    for (int r = 0; r < RandomBoxRoll::ROLL_RANGE; ++r)
        EXPECT_EQ(RandomBoxRoll::Pick(*first, r), r < 30 ? 101 : 102) << r;

    struct Case
    {
        int boxID;
        std::map<int, int> draws;
    };
    const Case cases[] = {
        {1, {{101, 30}, {102, 70}}},
        // Value2 and Value5 only; a reward of -1, and the rolls past the chances, give nothing.
        {2, {{201, 40}, {RandomBoxRoll::NOTHING, 60}}},
        // A negative chance counts as 0: it neither wins nor moves the later entries' windows.
        {3, {{302, 50}, {303, 50}}},
        // Chances past a cumulative 100 never win.
        {4, {{401, 60}, {402, 40}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.boxID);
        EXPECT_EQ(Draws(c.boxID), c.draws);
        EXPECT_EQ(Odds(c.boxID), c.draws);
    }
}

} // namespace
} // namespace mf::test
