// The simulator on the shipped content: deck input, replays, and the balance the content promises.

#include "game/sim/BattleSimulator.h"

#include "SimReports.h"
#include "battle/AvatarManager.h"
#include "battle/view/GameScene.h"
#include "battle/view/UILayerGame.h"
#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mf::test
{
namespace
{

// A group without a colon gets level 1, so "1:3,2,7:5" becomes {1, 3}, {2, 1} and {7, 5} in the
// order written. One bad group refuses the whole text: the deck comes back empty and the reason is
// in the error.
TEST(ParseDeckTest, ReadsGroupsWithOptionalLevelsAndRejectsTheRest)
{
    std::string error;
    EXPECT_EQ(ParseDeck("1:3,2,7:5", error), (std::vector<DeckEntry>{{1, 3}, {2, 1}, {7, 5}}));
    for (const char* bad : {"", "1,,2", "x", "1:", "1:0", "1:-2", "1,1:2", "1:2:3", "4 "})
    {
        SCOPED_TRACE(bad);
        // Cleared for each text, or the message left by the one before would pass for this one's
        // reason.
        error.clear();
        EXPECT_TRUE(ParseDeck(bad, error).empty());
        EXPECT_FALSE(error.empty());
    }
}

// The rank is percent * count / 100 rounded up, but at least 1, counted in the sorted values. Of
// {4, 1, 3, 2} the 50th percentile has rank 2 and so value 2; the 90th has 3.6, so rank 4 and
// value 4. 0 percent gives the smallest value, and a list without values gives 0.
TEST(SimReportsTest, PercentileTakesTheNearestRank)
{
    struct Case
    {
        std::vector<int> values;
        int percent;
        int expected;
    };
    for (const Case& c :
         {Case{{}, 50, 0}, Case{{7}, 10, 7}, Case{{4, 1, 3, 2}, 50, 2}, Case{{4, 1, 3, 2}, 90, 4},
          Case{{4, 1, 3, 2}, 0, 1}, Case{{5, 5, 9, 1, 2, 8, 3, 7, 4, 6}, 10, 1},
          Case{{5, 5, 9, 1, 2, 8, 3, 7, 4, 6}, 100, 9}})
    {
        SCOPED_TRACE(::testing::PrintToString(c.values) + " p" + std::to_string(c.percent));
        EXPECT_EQ(sim::Percentile(c.values, c.percent), c.expected);
    }
}

class BattleSimulatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // A fatal failure in SetUp makes googletest skip the test body, so no test plays on a
        // simulator that did not load.
        ASSERT_TRUE(simulator.Initialize(MF_CONTENT_DIR, MF_RESOURCE_DIR, error)) << error;
    }
    BattleSimulator simulator;
};

TEST_F(BattleSimulatorTest, RejectsDecksTheInventoryCannotHold)
{
    std::string error;
    // The valid group 1 beside it does not save the deck: one unknown group refuses the whole, and
    // the error has to name it.
    EXPECT_FALSE(simulator.SetDeck({{1, 1}, {4242, 1}}, error));
    EXPECT_NE(error.find("4242"), std::string::npos);
    EXPECT_FALSE(simulator.SetDeck({{1, 99}}, error));
    EXPECT_NE(error.find("level 99"), std::string::npos);
    EXPECT_TRUE(simulator.SetDeck({{1, 2}, {2, 1}}, error)) << error;
}

// The cases draw the line from both sides: five groups, a total cost that may reach the limit but
// not pass it, at most one healer and at most one buffer, though one of each may share a deck. {3,
// 4, 5, 14, 16} and {1, 3, 4, 5, 16} differ only in 14 against 1, and that single point of cost
// decides.
TEST_F(BattleSimulatorTest, TheDeckSearchTakesOnlyDecksABattleCanStartWith)
{
    struct Case
    {
        std::vector<int> groups;
        bool allowed;
        const char* why;
    };
    for (const Case& c :
         {Case{{1, 2, 3, 4, 5}, true, "the starting deck"},
          Case{{1, 13, 16}, false, "three groups draw and merge far more often"},
          Case{{1, 2, 3, 4}, false, "one group short"},
          Case{{1, 2, 3, 4, 5, 14}, false, "one group too many"},
          Case{{3, 4, 5, 14, 16}, true, "exactly the cost limit"},
          Case{{1, 3, 4, 5, 16}, false, "one over the cost limit"},
          Case{{1, 2, 3, 4, 10}, false, "two healers"}, Case{{1, 3, 4, 9, 11}, false, "two buffers"},
          Case{{1, 2, 3, 4, 9}, true, "a healer and a buffer"}})
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(sim::IsAllowedDeck(c.groups), c.allowed);
    }
}

TEST_F(BattleSimulatorTest, TheSameSeedReplaysTheSameBattle)
{
    const auto first = simulator.PlayBattle(105, 11, 80);
    // Seed 12 is played between the two runs of seed 11, so anything a battle leaves behind in the
    // simulator would show as a difference in the second run.
    const auto other = simulator.PlayBattle(105, 12, 80);
    const auto again = simulator.PlayBattle(105, 11, 80);
    ASSERT_TRUE(first && other && again);
    EXPECT_EQ(first->stateHash, again->stateHash);
    EXPECT_EQ(first->turns, again->turns);
    EXPECT_EQ(first->cardsPlayed, again->cardsPlayed);
    // A hash that never changed would pass the checks above; this one shows that the seed reaches
    // the battle.
    EXPECT_NE(first->stateHash, other->stateHash);
    EXPECT_FALSE(simulator.PlayBattle(4242, 1, 80).has_value());
}

// Stage, seed and turn limit are the same for both battles, so the policy alone accounts for the
// difference.
TEST_F(BattleSimulatorTest, PressesAllMergeOnlyWhenAsked)
{
    const auto simple = simulator.PlayBattle(105, 4, 80, sim::SimPolicy::SIMPLE);
    const auto merging = simulator.PlayBattle(105, 4, 80, sim::SimPolicy::ALL_MERGE);
    ASSERT_TRUE(simple && merging);
    EXPECT_EQ(simple->allMerges, 0);
    EXPECT_GT(merging->allMerges, 0);
}

TEST_F(BattleSimulatorTest, ABattleThatOnceStalledEndsInAWin)
{
    // Recorded from a sweep of the starting deck on rules without the fair end and without the
    // diagonal walkers' straight step: after the final wave the board locked for good (still the same
    // at turn 1000, 7 HP of the nest left). To record another, build the simulator with
    // BattleFairEnd::OnTurnEnd answering NONE and TileSearcher::GetDestinationTile without the step,
    // and sweep with --max-turns 150; every stall line names its seed.
    const auto outcome = simulator.PlayBattle(101, 13472587942846886067ULL, 150);
    ASSERT_TRUE(outcome);
    // A battle that locked again would be cut off at turn 150 with the result NONE and fail here.
    EXPECT_EQ(outcome->result, GameResultType::WIN);
    EXPECT_EQ(outcome->ruleErrors, 0);
}

TEST_F(BattleSimulatorTest, TheStartingDeckWinsTheFirstStage)
{
    int wins = 0;
    for (int i = 0; i < 10; ++i)
    {
        const auto outcome = simulator.PlayBattle(101, BattleSimulator::GameSeed(1, 101, i), 80);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->ruleErrors, 0);
        wins += outcome->result == GameResultType::WIN ? 1 : 0;
    }
    // One loss in ten is tolerated, a second one fails the test. A rule error fails it whatever
    // the result.
    EXPECT_GE(wins, 9);
}

TEST_F(BattleSimulatorTest, ABattleNobodySeesDrawsNothingAndPlaysAsOnScreen)
{
    // The simulator draws no units and no damage numbers, and what the board draws never reaches the
    // rules: the same seed plays the very same battle with the board drawn.
    for (const int stage : {101, 205, 9001})
    {
        SCOPED_TRACE(stage);
        std::array<std::optional<BattleOutcome>, 2> outcomes;
        std::array<bool, 2> drew{};
        // The bool is also the index: outcomes[0] is the unseen battle, outcomes[1] the seen one.
        // The unseen pass comes last, so the static flag in GameScene is left at unseen when the
        // loop ends.
        for (const bool seen : {true, false})
        {
            GameScene::SetUnseen(!seen);
            outcomes[seen] =
                simulator.PlayBattle(stage, 5, 300,
                                     [&drew, seen](GameScene& scene_)
                                     {
                                         const UILayerGame& layer = *scene_.gameLayer();
                                         const AvatarUnit* base = AvatarManager::instance().playerBaseUnit();
                                         // Looked at before each step and kept once true, because
                                         // a view or a damage number seen at any moment of the
                                         // battle counts as drawing.
                                         drew[seen] = drew[seen] || layer.FindUnitView(base) != nullptr ||
                                                      layer.currentDamageFontIndex() != 0;
                                         return sim::PlayTurnStep(scene_, sim::SimPolicy::ALL_MERGE);
                                     });
        }
        ASSERT_TRUE(outcomes[0] && outcomes[1]);
        // If neither battle had drawn anything, the comparison below would prove nothing.
        EXPECT_TRUE(drew[true]);
        EXPECT_FALSE(drew[false]);
        const BattleOutcome& unseen = *outcomes[false];
        const BattleOutcome& seen = *outcomes[true];
        // Two battles cut off at turn 300 could agree without having ended.
        EXPECT_NE(unseen.result, GameResultType::NONE);
        EXPECT_EQ(unseen.result, seen.result);
        EXPECT_EQ(unseen.turns, seen.turns);
        EXPECT_EQ(unseen.frames, seen.frames);
        EXPECT_EQ(unseen.stateHash, seen.stateHash);
        EXPECT_EQ(unseen.replay, seen.replay);
    }
}

// A loss passes as well as a win: what fails a stage is a missing outcome, a rule error or a
// battle still open at turn 80.
TEST_F(BattleSimulatorTest, EveryScenarioStageEndsWithoutARuleError)
{
    for (int stage : simulator.GetStageIDs())
    {
        const WorldMapTableInfo* info = TableManager::instance().worldMapTable()->GetInfo(stage);
        if (info->modeType() != GameModeType::SCENARIO)
            continue;
        SCOPED_TRACE(stage);
        const auto outcome = simulator.PlayBattle(stage, BattleSimulator::GameSeed(3, stage, 0), 80);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->ruleErrors, 0);
        // Every unit can advance, so no stage freezes with the spawners held.
        EXPECT_NE(outcome->result, GameResultType::NONE)
            << "still running after " << outcome->turns << " turns";
    }
}

} // namespace
} // namespace mf::test
