// The battle's view of the local user: its inventory feeds the deck, and results reach its missions
// and its money.

#include "battle/BattleLocalUser.h"

#include "BattleFixture.h"
#include "user/UserCardInventory.h"
#include "user/UserManager.h"
#include "user/UserMission.h"
#include "user/UserMoney.h"

namespace mf::test
{
namespace
{

class BattleLocalUserTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        UserManager::instance().Initialize();
        localUser.gameResultLog = [this](GameResultType result_)
        {
            loggedResults.push_back(result_);
        };
        GameManager::instance().SetPlayer(&localUser);
    }
    void TearDown() override
    {
        BattleFixture::TearDown();
        UserManager::instance().Reset();
    }
    BattleLocalUser localUser;
    std::vector<GameResultType> loggedResults;
};

TEST_F(BattleLocalUserTest, TheInventoryFeedsTheDeckAndTheResultReachesTheUser)
{
    EXPECT_EQ(localUser.GetInventoryCards().size(), 6u); // every character row, all grades
    const int equipped = localUser.GetEquipCardGroupCount();
    StartBattle(102);
    for (const CardData* card : turns().playerCardDeckList())
    {
        EXPECT_EQ(card->cardInfo()->grade(), 1);
        EXPECT_TRUE(equipped == 0 || card->cardGroupData()->isEquip());
    }
    EXPECT_FALSE(turns().playerCardDeckList().empty());

    UserLocal& user = *UserManager::instance().localUser();
    const int goldBefore = user.money().gold();
    Put(player.Card(103), 6, 0);
    Put(player.Card(103), 6, 1);
    turns().ChangeTurnLogic(TurnLogicStateType::END_TURN);
    ASSERT_TRUE(StepUntil([&] { return logic().currentStateType() == GameLogicStateType::RESULT; }));
    EXPECT_EQ(logic().resultType(), GameResultType::WIN);
    EXPECT_EQ(user.money().gold(), goldBefore + 50);
    EXPECT_EQ(user.mission().clearChapter(), 1);
    EXPECT_EQ(user.mission().clearStage(), 2);
    // The scenario's result goes to the backend's log through the hook the scenes set.
    EXPECT_EQ(loggedResults, std::vector<GameResultType>{GameResultType::WIN});
}

} // namespace
} // namespace mf::test
