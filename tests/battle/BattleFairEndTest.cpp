// The end of a scenario battle after its final wave: a board that cannot change any more makes the Murk
// withdraw, and a board without Murk lets the Keepers march on the nest.

#include "BattleFixture.h"

namespace mf::test
{
namespace
{

// Adds a row to the end of a table file's rows.
void AddRow(std::string& file_, const std::string& row_)
{
    file_.insert(file_.rfind(']'), "," + row_);
}

class BattleFairEndTest : public BattleFixture
{
protected:
    static constexpr int ONE_WAVE_STAGE = 104;
    static constexpr int RANKING_STAGE = 900;

    void SetUp() override
    {
        BattleFixture::SetUp();
        std::map<std::string, std::string> files = BattleTableFiles();
        // One empty wave: the final wave has come once turn 1 ends.
        AddRow(files["Respawn"],
               R"({"ID":104,"Spawn1":[0],"Spawn2":[0],"Spawn3":[0],"Spawn4":[0],"ModeType":"SCENARIO"})");
        AddRow(files["WorldMap"],
               R"({"ID":104,"RespawnID":104,"Chapter":1,"Stage":4,"ModeType":"SCENARIO",)"
               R"("WinRewardIDs":[1001],"LoseRewardIDs":[1002],"MyBaseHP":10,"EnemyBaseHP":10,)"
               R"("TotalWave":1,"BuffID":-1})");
        AddRow(files["String"], R"({"ID":905201,"Kor":"W","Eng":"Withdraw","Jpn":"W","Esp":"W"})");
        AddRow(files["String"], R"({"ID":905202,"Kor":"M","Eng":"March","Jpn":"M","Esp":"M"})");
        LoadTables(files);
        player.Build();
    }

    // Ends every player turn until the battle has a result or maxTurns_ have begun.
    void PlayUntilResult(int maxTurns_)
    {
        StepUntil(
            [&]
            {
                if (logic().resultType() != GameResultType::NONE || turns().turnNumber() > maxTurns_)
                    return true;
                if (IsPhase(TurnLogicStateType::PLAYER_TURN))
                    turns().ChangeTurnLogic(TurnLogicStateType::END_TURN);
                return false;
            });
    }

    bool Shown(const std::string& text_) const
    {
        for (const auto& [text, color] : screen.messages)
            if (text == text_)
                return true;
        return false;
    }
};

TEST_F(BattleFairEndTest, ABoardThatCannotChangeEndsWithTheMurkWithdrawingAndTheNestFalling)
{
    StartBattle(ONE_WAVE_STAGE);
    // A healer faces a buffer: neither can hurt the other, neither can pass.
    AvatarUnit* healer = Put(player.Card(201), 2, 1);
    AvatarUnit* buffer = Put(Monster(5003), 3, 1);
    ASSERT_TRUE(healer && buffer);
    PlayUntilResult(10);

    EXPECT_EQ(logic().resultType(), GameResultType::WIN);
    EXPECT_EQ(turns().fairEndStep(), BattleFairEnd::Step::WITHDRAW);
    // The final wave came with turn 1; turns 2 and 3 passed quietly.
    EXPECT_EQ(turns().turnNumber(), 1 + BattleFairEnd::QUIET_TURNS_TO_WITHDRAW);
    EXPECT_TRUE(Shown("Withdraw"));
    EXPECT_TRUE(Shown("March"));
    EXPECT_TRUE(AvatarManager::instance().monsterActiveUnitList().empty());
    EXPECT_EQ(AvatarManager::instance().playerActiveUnitList().size(), 1u);
    EXPECT_EQ(AvatarManager::instance().monsterBaseUnit()->stat().hp, 0);
    EXPECT_EQ(AvatarManager::instance().playerBaseUnit()->stat().hp, 10);
    // The nest's full HP counts as damage done, as after any win.
    EXPECT_NE(std::find(player.granted.begin(), player.granted.end(), std::make_pair(ItemType::GEM, 10)),
              player.granted.end());
}

TEST_F(BattleFairEndTest, WithNoMurkLeftAfterTheFinalWaveTheKeepersMarchAtOnce)
{
    StartBattle(ONE_WAVE_STAGE);
    PlayUntilResult(10);
    EXPECT_EQ(logic().resultType(), GameResultType::WIN);
    EXPECT_EQ(turns().fairEndStep(), BattleFairEnd::Step::MARCH);
    EXPECT_EQ(turns().turnNumber(), 1);
    EXPECT_FALSE(Shown("Withdraw"));
    EXPECT_TRUE(Shown("March"));
}

TEST_F(BattleFairEndTest, BeforeTheFinalWaveTheBattleGoesOn)
{
    StartBattle(102); // five waves
    PlayUntilResult(3);
    EXPECT_EQ(turns().fairEndStep(), BattleFairEnd::Step::NONE);
    EXPECT_EQ(logic().resultType(), GameResultType::NONE);
}

TEST_F(BattleFairEndTest, TheRankingBattleNeverMarches)
{
    // One wave; its slime walks to the lighthouse and strikes it, and the board stands empty after.
    StartBattle(RANKING_STAGE);
    PlayUntilResult(12);
    EXPECT_EQ(turns().fairEndStep(), BattleFairEnd::Step::NONE);
    EXPECT_NE(logic().resultType(), GameResultType::WIN);
    EXPECT_LT(AvatarManager::instance().playerBaseUnit()->stat().hp, 3);
}

} // namespace
} // namespace mf::test
