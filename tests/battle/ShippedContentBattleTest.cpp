// The rules on the shipped tables: every stage plays with the starting deck and the simplest play
// (fill the free spawners, end the turn), and nothing in the content makes the rules complain.

#include "BattleFixture.h"
#include "tables/ConstTable.h"
#include "tables/TextSource.h"

namespace mf::test
{
namespace
{

class ShippedContentBattleTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        TableManager::instance().UnInitialize();
        TableManager::instance().Initialize(DirectoryTextSource(MF_CONTENT_DIR));
        player.Build();
        // The deck a new player starts with.
        const ConstTable& constants = *TableManager::instance().constTable();
        for (int groupID : {constants.defaultDeck1(), constants.defaultDeck2(), constants.defaultDeck3(),
                            constants.defaultDeck4(), constants.defaultDeck5()})
            player.Group(groupID)->ChangeEquip(true);
    }
};

TEST_F(ShippedContentBattleTest, EveryScenarioStagePlaysWithoutARuleError)
{
    std::vector<int> stages;
    for (const auto& [id, row] : TableManager::instance().worldMapTable()->GetInfoEnumerator())
        if (row->modeType() == GameModeType::SCENARIO)
            stages.push_back(id);
    ASSERT_FALSE(stages.empty());
    for (int stage : stages)
    {
        SCOPED_TRACE(stage);
        if (stage != stages.front())
        {
            TearDown();
            SetUp();
        }
        log.Clear();
        engine::Random::Seed(static_cast<std::uint64_t>(stage));
        StartBattle(stage);
        int handled = 0;
        ASSERT_TRUE(StepUntil(
            [&]
            {
                if (logic().currentStateType() != GameLogicStateType::IN_GAME || turns().turnNumber() > 40)
                    return true;
                if (IsPhase(TurnLogicStateType::PLAYER_TURN) && turns().turnNumber() > handled)
                {
                    handled = turns().turnNumber();
                    const auto& deck = turns().playerCardDeckList();
                    for (int y = 0; y < 4 && !deck.empty(); ++y)
                        Play(deck[static_cast<std::size_t>((handled + y) % static_cast<int>(deck.size()))]
                                 ->cardInfo()
                                 ->id(),
                             y);
                    turns().ChangeTurnLogic(TurnLogicStateType::END_TURN);
                }
                return false;
            },
            400000));
        // Units whose pattern never moves can hold every spawner, so a stage may not end: that is the
        // content's balance, not a rule. The cycle itself must keep turning.
        EXPECT_TRUE(logic().currentStateType() == GameLogicStateType::RESULT || turns().turnNumber() > 40);
        RecordProperty("stage_" + std::to_string(stage),
                       std::to_string(static_cast<int>(logic().resultType())) + "@" +
                           std::to_string(turns().turnNumber()));
        EXPECT_TRUE(log.errors().empty()) << log.ErrorText();
    }
}

} // namespace
} // namespace mf::test
