// The ranking battle's endless waves: the plan starts over after its last wave, a tier stronger.

#include "battle/RankingTide.h"

#include "BattleFixture.h"

namespace mf::test
{
namespace
{

TEST(RankingTideTest, ThePlanStartsOverATierHigherAfterItsLastWave)
{
    struct Case
    {
        int turn;
        int wave;
        int tier;
    };
    // A plan of 20 waves.
    for (const Case& c :
         {Case{1, 1, 0}, Case{20, 20, 0}, Case{21, 1, 1}, Case{40, 20, 1}, Case{41, 1, 2}, Case{150, 10, 7}})
    {
        SCOPED_TRACE(c.turn);
        EXPECT_EQ(RankingTide::PlanWave(c.turn, 20), c.wave);
        EXPECT_EQ(RankingTide::Tier(c.turn, 20), c.tier);
    }
    // No plan, no tiers.
    EXPECT_EQ(RankingTide::Tier(30, 0), 0);
}

class RankingTideBattleTest : public BattleFixture
{
};

TEST_F(RankingTideBattleTest, EachTierMakesTheMurkStronger)
{
    // The fixture's ranking plan has one wave: a slime (12 HP, 4 attack) at the end of every turn.
    StartBattle(900);
    std::vector<std::pair<int, int>> arrived; // max HP, attack of each new slime
    std::set<int> seen;
    StepUntil(
        [&]
        {
            for (const AvatarUnit* unit : AvatarManager::instance().monsterActiveUnitList())
                if (seen.insert(unit->uniqueID()).second)
                    arrived.emplace_back(unit->stat().maxHp, unit->stat().atk);
            if (IsPhase(TurnLogicStateType::PLAYER_TURN))
                turns().ChangeTurnLogic(TurnLogicStateType::END_TURN);
            return arrived.size() >= 3 || logic().resultType() != GameResultType::NONE;
        });
    ASSERT_GE(arrived.size(), 3u);
    EXPECT_EQ(arrived[0], std::make_pair(12, 4));
    EXPECT_EQ(arrived[1], std::make_pair(12 + 12 * RankingTide::HP_PERCENT_PER_TIER / 100,
                                         4 + 4 * RankingTide::ATK_PERCENT_PER_TIER / 100));
    EXPECT_GT(arrived[2].first, arrived[1].first);
    EXPECT_GT(arrived[2].second, arrived[1].second);
}

} // namespace
} // namespace mf::test
