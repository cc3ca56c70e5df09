// The card inventory: equip limits, costs and jobs, level-up, stats by level, saved group records.
#include "UserTestSupport.h"

namespace mf::test
{
namespace
{

class CardInventoryTest : public UserFixture
{
protected:
    // Makes groups 1 to 7 owned. The pipeline is off meanwhile so that requests collect in the
    // queue, and the pump then sends them, leaving the tests a settled state to start from.
    void OwnAll()
    {
        pipeline().SetActive(false);
        for (int groupID = 1; groupID <= 7; ++groupID)
            inventory().OnOwned(groupID);
        pipeline().SetActive(true);
        UserWorld::Pump();
    }
    // Sets the flag on every group, so the deck of an earlier case is cleared as well. It does not
    // ask CanEquipCard, which lets a test build a deck the rules would refuse, such as one with
    // two healers.
    void EquipOnly(const std::vector<int>& groupIDs_)
    {
        for (const auto& [id, group] : inventory().GetCardGroupEnumerator())
            group->ChangeEquip(std::find(groupIDs_.begin(), groupIDs_.end(), id) != groupIDs_.end());
    }
};

TEST_F(CardInventoryTest, EquipCheckAppliesOwnershipCountCostAndJobInThatOrder)
{
    // Costs: 1:2 (healer), 2:2 (buffer), 3:3 (healer), 4:3 (buffer), 5:4, 6:1, 7:-1 (no grade-1 card).
    // Limits: 4 cards, a cost of 10.
    OwnAll();
    // Each row is built to show which rule answers first. With 5, 6, 7 and 1 equipped the cost is
    // 4 + 1 - 1 + 2 = 6, and 3 more would fit, but the deck already has 4 cards. 5, 4 and 3 cost
    // exactly 10, so group 6 makes 11 and fails, while group 7 makes 9 and passes. 1 and 3 cost
    // only 5 but are both healers.
    const struct
    {
        std::vector<int> equipped;
        // A card ID here is the group number times 1000 plus the grade: 7002 is grade 2 of group
        // 7.
        int candidateCard;
        EquipCardResultType expected;
    } cases[] = {
        {{5, 6, 7, 1}, 3001, EquipCardResultType::IMPOSSIBLE_OVER_CARD_COUNT}, // cost would fit
        {{5, 4}, 3001, EquipCardResultType::POSSIBLE},                         // exactly the cost limit
        {{5, 4, 3}, 6001, EquipCardResultType::IMPOSSIBLE_OVER_COST},
        {{5, 4, 3}, 7002, EquipCardResultType::POSSIBLE}, // a group without grade 1 costs -1
        {{1}, 3001, EquipCardResultType::IMPOSSIBLE_EQUIP_CARD_EXCEEDED_BY_JOB},
        {{1}, 2001, EquipCardResultType::POSSIBLE}, // one healer and one buffer together
        {{1, 2}, 4001, EquipCardResultType::IMPOSSIBLE_EQUIP_CARD_EXCEEDED_BY_JOB},
        {{1, 2}, 5001, EquipCardResultType::POSSIBLE},
        {{5, 6, 7}, 1002, EquipCardResultType::POSSIBLE}, // a 4th card is allowed
    };
    for (const auto& c : cases)
    {
        EquipOnly(c.equipped);
        EXPECT_EQ(inventory().CanEquipCard(inventory().GetCard(c.candidateCard)), c.expected)
            << "candidate " << c.candidateCard << " with " << c.equipped.size() << " equipped";
    }
}

TEST_F(CardInventoryTest, AnUnownedCardCannotBeEquipped)
{
    // Nothing has been granted in this test, so the card exists but is not owned. A null card gets
    // the same answer.
    EXPECT_EQ(inventory().CanEquipCard(inventory().GetCard(1001)), EquipCardResultType::IMPOSSIBLE_NOT_OWN);
    EXPECT_EQ(inventory().CanEquipCard(nullptr), EquipCardResultType::IMPOSSIBLE_NOT_OWN);
}

TEST_F(CardInventoryTest, CostsCountsAndJobsOfTheEquippedDeck)
{
    OwnAll();
    EquipOnly({1, 3, 7});
    EXPECT_EQ(inventory().GetEquipCardCount(), 3);
    // 2 + 3 - 1: the group without a grade-1 card lowers the total by one.
    EXPECT_EQ(inventory().GetEquipCost(), 4);
    EXPECT_EQ(inventory().GetEquipCardCount(AIJobType::HEALER), 2);
    EXPECT_EQ(inventory().GetCardGroup(7)->GetCost(), CardGroupData::INVALID_COST);
    EXPECT_EQ(inventory().GetCardGroup(7)->GetJobType(), AIJobType::NONE);
    // The equip flag lives in the per-user preferences, not in the saved record.
    EXPECT_TRUE(LocalPrefsManager::instance().LoadBoolData("CARD_EQUIP_3", false, true));
    EXPECT_TRUE(inventory().GetUnsyncedRecords().empty());
}

TEST_F(CardInventoryTest, LevelUpSpendsExactlyTheNeededPiecesAndWritesOnce)
{
    CardGroupData* group = inventory().GetCardGroup(1);
    inventory().AddCardPieceAmount(1, 9);
    // Group 1 needs 10 pieces at its first level, so 9 are one short.
    EXPECT_FALSE(inventory().IsLevelUpCard(1));
    inventory().AddCardPieceAmount(1, 1);
    ASSERT_TRUE(inventory().IsLevelUpCard(1));

    pipeline().SetActive(false);
    pipeline().WriteData(IOProcessType::MONEY, nullptr); // something ahead, so the write stays queued
    pipeline().SetActive(true);
    pipeline().Update();
    inventory().LevelUpCard(1);
    // Exactly the 10 needed pieces are taken, which leaves none.
    EXPECT_EQ(group->pieceAmount(), 0);
    EXPECT_EQ(group->level(), 2);
    // Pieces and level both changed, yet a single write waits, and sending it marks the group as
    // synced.
    EXPECT_EQ(pipeline().GetWaitingQueCount(), 1);
    EXPECT_EQ(UserWorld::Pump(), 1);
    EXPECT_TRUE(group->isSyncIOP());
}

TEST_F(CardInventoryTest, LevelLimits)
{
    // The fields are group ID, level, pieces and the owned flag.
    const IOPCardGroupData maxed{1, 3, 1000, true};
    inventory().ResetFromServer(&maxed);
    EXPECT_EQ(inventory().GetCardGroup(1)->GetMaxLevel(), 3);
    EXPECT_FALSE(inventory().IsLevelUpCard(1)) << "at the maximum level, whatever the pieces";
    EXPECT_TRUE(inventory().IsMaxCardLevel(1001));

    // Having no level-up rows caps the group at level 1, so even 1000 pieces do not help.
    inventory().AddCardPieceAmount(2, 1000);
    EXPECT_EQ(inventory().GetCardGroup(2)->GetMaxLevel(), 1) << "a group without level-up rows";
    EXPECT_FALSE(inventory().IsLevelUpCard(2));

    const IOPCardGroupData beyond{6, 3, 0, true};
    inventory().ResetFromServer(&beyond);
    // The record puts group 6 at a level its rows do not cover, and the needed amount falls back
    // to 100.
    EXPECT_EQ(inventory().GetCardGroup(6)->GetLevelUpAmount(), 100) << "no row at this level";

    EXPECT_TRUE(inventory().IsMaxCardGrade(1002));
    EXPECT_FALSE(inventory().IsMaxCardGrade(1001));
    // An unknown ID answers false here, and so does the level-up check below.
    EXPECT_FALSE(inventory().IsMaxCardGrade(404));
    EXPECT_FALSE(inventory().IsLevelUpCard(404));
}

TEST_F(CardInventoryTest, StatsFollowTheGroupsSingleLevel)
{
    const CardData* grade1 = inventory().GetCard(1001);
    const CardData* grade2 = inventory().GetCard(1002);
    EXPECT_EQ(grade1->GetCurrentHP(), 15);
    EXPECT_EQ(grade2->GetCurrentHP(), 70);
    // The level belongs to the group, so one call raises both grades: 15 to 20 for the first, 70
    // to 80 for the second.
    inventory().GetCardGroup(1)->AddLevel(1);
    EXPECT_EQ(grade1->GetCurrentHP(), 20);
    EXPECT_EQ(grade2->GetCurrentHP(), 80);
    EXPECT_EQ(grade2->GetCurrentAttack(), 26);
    // Grade first, then level. The level asked for counts, not the group's current one, so this is
    // still 70.
    EXPECT_EQ(inventory().GetCardGroup(1)->GetHP(2, 1), 70);
    EXPECT_EQ(grade1->GetCardGradeSpriteName(), "Card_Bronz_Edge");
    EXPECT_EQ(grade2->GetSquareCardBgSpriteName(), "Card_Silver_BG_Square");
}

TEST_F(CardInventoryTest, AMissingLevelUpRowFallsBackToTheRowAndSaysSo)
{
    const CardData* card = inventory().GetCard(5001);
    // Group 5 has no level-up row for this level, so the card's own base value is used and an
    // error is logged.
    EXPECT_EQ(card->GetCurrentHP(), 10);
    EXPECT_TRUE(log.HasError("CardData::GetCurrentHP cardGroupData is null. cardID : 5001"));
    EXPECT_EQ(card->GetCurrentAttack(), 1);
    EXPECT_TRUE(log.HasError("CardData::GetCurrentAttack cardGroupData is null. cardID : 5001"));
    // Asked through the group there is no card row to fall back on: the result is 0, again with an
    // error.
    EXPECT_EQ(inventory().GetCardGroup(5)->GetAttack(1, 1), 0);
    EXPECT_TRUE(log.HasError("CardGroup::GetAttack cardGroupData is null. grade : 1, level : 1"));
}

TEST_F(CardInventoryTest, ASavedRecordForAGroupWithoutCardsMakesAnEmptyGroup)
{
    const IOPCardGroupData saved{50, 4, 12, true};
    // A record alone is enough to create the group, so saved progress is kept even when no card
    // belongs to it.
    inventory().ResetFromServer(&saved);
    const CardGroupData* group = inventory().GetCardGroup(50);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->level(), 4);
    EXPECT_EQ(group->pieceAmount(), 12);
    EXPECT_TRUE(group->isOwned());
    EXPECT_TRUE(group->isSyncIOP());
    EXPECT_EQ(group->GetCard(1), nullptr);
}

TEST_F(CardInventoryTest, GroupRejectsForeignAndDuplicateCards)
{
    CardGroupData* group = inventory().GetCardGroup(1);
    // Card 2001 belongs to group 2, so group 1 logs an error and leaves it out.
    group->AddCard(inventory().GetCard(2001));
    EXPECT_TRUE(log.HasError(
        "CardGroupData::AddCardGroup groupID is invalid. groupID : 1, cardGroupID : 2, cardID : 2001"));
    group->AddCard(inventory().GetCard(1001));
    EXPECT_TRUE(
        log.HasError("CardGroupData::AddCardGroup This grade already exists. grade : 1, cardID : 1001"));
    group->AddCard(nullptr);
    EXPECT_TRUE(log.HasError("CardGroupData::AddCardGroup cardData is null."));
    // All three refused calls left the group with its two original cards.
    EXPECT_EQ(group->cardDataDic().size(), 2u);
    inventory().AddCard(123456);
    EXPECT_TRUE(log.HasError("UserBase::AddCard cardInfo is null. id : 123456"));
}

} // namespace
} // namespace mf::test
