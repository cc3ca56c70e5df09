// Applying rewards, the first-play grant, and building rewards from the reward table.
#include "UserTestSupport.h"
#include "user/ItemTypeUtil.h"

namespace mf::test
{
namespace
{

// Runs each test in a freshly started world and adds Queued(), which turns the waiting entries of
// the save pipeline into a list of types a test can compare.
class UserRewardTest : public UserFixture
{
protected:
    // The queued entries, front first, without running them.
    std::vector<IOProcessType> Queued()
    {
        // The pipeline is asked about types, not entries: after each Update(), a type for which
        // IsConditionWriteByTime() answers no is added unless the list already has it. Types first
        // found in the same pass come out in enum order.
        std::vector<IOProcessType> types;
        while (pipeline().GetWaitingQueCount() > 0)
        {
            const int before = pipeline().GetWaitingQueCount();
            pipeline().Update();
            for (int i = 0; i < static_cast<int>(IOProcessType::MAX); ++i)
            {
                const auto type = static_cast<IOProcessType>(i);
                if (!pipeline().IsConditionWriteByTime(type, 1e6f) &&
                    std::find(types.begin(), types.end(), type) == types.end())
                    types.push_back(type);
            }
            // An Update() that takes nothing from the queue ends the loop, which could otherwise
            // spin without end.
            if (pipeline().GetWaitingQueCount() >= before)
                break;
        }
        return types;
    }
};

TEST_F(UserRewardTest, InventoryHoldsEveryCharacterCardAndNoMonster)
{
    // Of the nine rows in the card table, 1001, 1002, 2001, 3001, 4001, 5001, 6001 and 7002 are
    // characters and make the 8; 9001 is the monster.
    EXPECT_EQ(inventory().GetCardCount(), 8);
    EXPECT_EQ(inventory().GetCard(9001), nullptr);
    // Group 1 at grade 2 is row 1002, so both lookups must lead to the same card object.
    EXPECT_EQ(inventory().GetCard(1, 2), inventory().GetCard(1002));
    const CardGroupData* group = inventory().GetCardGroup(1);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->level(), 1);
    EXPECT_FALSE(group->isOwned());
    EXPECT_TRUE(group->isSyncIOP());
}

TEST_F(UserRewardTest, ACardRewardOwnsANewGroupAndGivesPiecesForAnOwnedOne)
{
    GameReward::Data card;
    card.SetData(ItemType::CARD, 6, 1, -1);
    user().AddRewardData(&card);
    const CardGroupData* group = inventory().GetCardGroup(6);
    EXPECT_TRUE(group->isOwned());
    EXPECT_EQ(group->pieceAmount(), 0);

    // The same entry again, now for an owned group. The pointer taken before this call must still
    // show the change, so the group has to be updated in place.
    user().AddRewardData(&card);
    EXPECT_TRUE(group->isOwned());
    EXPECT_EQ(group->pieceAmount(), 5) << "the entry's own count is not used";
}

TEST_F(UserRewardTest, AMixedRewardQueuesOneMoneyAndOneCardGroupWriteInFirstRequestOrder)
{
    pipeline().SetActive(false); // keep the writes in the queue so that their order shows
    GameReward reward;
    reward.AddData(ItemType::GOLD, -1, 100, -1);
    reward.AddData(ItemType::CARD_PIECE, 1, 3, -1);
    reward.AddData(ItemType::GEM, -1, 7, -1);
    reward.AddData(ItemType::CARD, 6, 1, -1);
    reward.AddData(ItemType::GOLD, -1, 50, -1);
    user().AddRewardData(&reward);
    // Five entries need only two writes: gold, gem and gold share MONEY, the piece and the card
    // share CARD_GROUP. MONEY comes first because the first entry is gold.
    EXPECT_EQ(pipeline().GetWaitingQueCount(), 2);
    EXPECT_EQ(Queued(), (std::vector<IOProcessType>{IOProcessType::MONEY, IOProcessType::CARD_GROUP}));
    // Both gold entries count: 100 + 50.
    EXPECT_EQ(user().money().gold(), 150);
    EXPECT_EQ(user().money().gem(), 7);
    EXPECT_EQ(inventory().GetCardGroup(1)->pieceAmount(), 3);
    EXPECT_TRUE(inventory().GetCardGroup(6)->isOwned());
}

TEST_F(UserRewardTest, BadEntriesAreLoggedAndSkippedWhileTheOthersApply)
{
    GameReward reward;
    reward.AddData(ItemType::NONE, -1, 1, -1);
    // No card group has the ID 404, so this entry fails on the lookup, while the one above fails
    // on its type.
    reward.AddData(ItemType::CARD, 404, 1, -1);
    reward.AddData(ItemType::GOLD, -1, 20, -1);
    user().AddRewardData(&reward);
    EXPECT_TRUE(log.HasError("UserLocal::AddData rewardData_ type is invalid. id : -1"));
    EXPECT_TRUE(log.HasError("UserLocal::AddRewardData CardGroup is null."));
    EXPECT_EQ(user().money().gold(), 20);
    // The cast picks the overload; a bare nullptr would fit the single-entry version as well.
    user().AddRewardData(static_cast<const GameReward*>(nullptr));
    EXPECT_TRUE(pipeline().isActive());
}

TEST_F(UserRewardTest, FirstPlayOwnsAndEquipsTheDefaultDeckAndSkipsUnknownIds)
{
    bool tutorial = false;
    // The hook takes the place of the tutorial screen, so the call can be seen without opening
    // one.
    ScreenHooks::instance().openFirstPlayTutorial = [&tutorial]
    {
        tutorial = true;
    };
    user().OnFirstPlay();
    EXPECT_TRUE(user().firstPlay());
    EXPECT_TRUE(tutorial);
    // These are the IDs of the default deck that exist as groups; the fifth, 99, has no card row.
    for (int groupID : {1, 2, 5, 6})
    {
        EXPECT_TRUE(inventory().GetCardGroup(groupID)->isOwned()) << groupID;
        EXPECT_TRUE(inventory().GetCardGroup(groupID)->isEquip()) << groupID;
    }
    EXPECT_FALSE(inventory().GetCardGroup(3)->isOwned());
    EXPECT_TRUE(log.errors().empty()) << "group 99 is skipped without a message: " << log.ErrorText();
    // Two healers-or-buffers and a cost of 9: no deck limit is checked by the grant.
    EXPECT_EQ(inventory().GetEquipCardCount(), 4);
}

TEST_F(UserRewardTest, ItemNamesComeFromTheStringTable)
{
    // The expected names are the Eng column of the string table.
    EXPECT_EQ(ItemTypeUtil::GetItemName(ItemType::GOLD), "Gold");
    EXPECT_EQ(ItemTypeUtil::GetItemName(ItemType::CARD_PIECE), "Piece");
    EXPECT_EQ(ItemTypeUtil::GetItemName(ItemType::NONE), "");
    EXPECT_TRUE(log.HasError("ItemTypeUtil::GetItemName itemType is invalid. itemType : NONE"));
}

TEST_F(UserRewardTest, RewardsFromTheTableSkipUnknownIdsAndConvertOwnedCards)
{
    // Group 6 must be owned before ResetData(), since that is where entry 103, a card of this
    // group, becomes pieces.
    inventory().OnOwned(6);
    GameReward reward;
    reward.ResetData(std::vector<int>{101, 999, 103});
    // 999 has no row and leaves no gap: 101 is entry 0 and 103 is entry 1.
    ASSERT_EQ(reward.rewardDataList().size(), 2u);
    EXPECT_TRUE(log.HasError("UIItemView::ResetData rewardInfo is null. ID : 999"));
    const GameReward::Data& gold = reward.rewardDataList()[0];
    EXPECT_EQ(gold.GetItemDescription(), "Gold X 500");
    const GameReward::Data& card = reward.rewardDataList()[1];
    EXPECT_EQ(card.itemType, ItemType::CARD_PIECE);
    EXPECT_EQ(card.count, 5);
    EXPECT_EQ(card.GetItemDescription(), "Knight Card X 1") << "the description still shows the card";

    GameReward empty;
    // An empty list is a valid reward with nothing in it; a missing list is an error and is
    // logged.
    empty.ResetData(std::vector<int>{});
    EXPECT_TRUE(empty.rewardDataList().empty());
    empty.ResetData(std::optional<std::vector<int>>());
    EXPECT_TRUE(log.HasError("UIItemView::ResetData rewardIDs_ is null."));
}

TEST_F(UserRewardTest, MoneyChecksAndHandlers)
{
    std::vector<std::pair<int, int>> changes;
    user().money().delegateChangeGold = [&changes](int amount_, int total_)
    {
        changes.emplace_back(amount_, total_);
    };
    user().money().AddData(ItemType::GOLD, 30);
    user().money().AddGold(-10);
    // Each call gives the change and the new total: 0 + 30 = 30, then 30 - 10 = 20.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{30, 30}, {-10, 20}}));
    // Having exactly the price is enough: 20 of 20 passes, 21 does not.
    EXPECT_TRUE(user().money().IsSufficiency(ItemType::GOLD, 20));
    EXPECT_FALSE(user().money().IsSufficiency(ItemType::GOLD, 21));
    EXPECT_TRUE(user().money().IsSufficiency(ItemType::GEM, 0));
    // A card is not money, so the answer is no even for an amount of 0.
    EXPECT_FALSE(user().money().IsSufficiency(ItemType::CARD, 0));
    EXPECT_TRUE(log.HasError("UserMoney::IsSufficiency itemType is Invalid. itemType : CARD"));
    const IOPMoneyData server{7, 8};
    user().money().ResetFromServer(&server);
    EXPECT_EQ(changes.size(), 2u) << "a read calls no handler";
}

} // namespace
} // namespace mf::test
