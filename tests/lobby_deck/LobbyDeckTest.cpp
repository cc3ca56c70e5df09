/*
 * Checks the deck menu and its level-up popup against the user's card inventory. Tests own and
 * equip groups directly in the inventory, show the menu, choose a card and press buttons, then
 * compare the views with the inventory and the tables. A group holds ownership, equip state, level
 * and pieces for its cards in all three grades, so one change can show in several views. Most
 * presses call the button's click handler, while one test sends a real tap. The popup tests build
 * on the deck menu helpers, because the popup is opened from the chosen card.
 */
#include "LobbyDeckFixture.h"
#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "lobby/UILobbyCharacterCardView.h"
#include "lobby/UILobbyDeckCharacterDetailView.h"
#include "lobby/UILobbyDeckCollectionView.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace mf::test
{

namespace
{

// Two healer groups, used to show that a second healer is refused while one is equipped.
constexpr int HEALER_GROUP_A = 2;
constexpr int HEALER_GROUP_B = 10;

// Turns a card list into group ids in the same order, so that two lists can be compared and
// printed. The grade is dropped.
std::vector<int> GroupsOf(const std::vector<CardData*>& list_)
{
    std::vector<int> groups;
    for (const CardData* card : list_)
        groups.push_back(card->cardInfo()->groupID());
    return groups;
}

// 0 for equipped, 1 for owned, 2 for the rest: the order the list must keep.
int RankOf(const CardData* card_)
{
    const CardGroupData* group = card_->cardGroupData();
    return group->isEquip() ? 0 : group->isOwned() ? 1 : 2;
}

// Looks only at the views the scroll list has now, skipping inactive and empty ones. Null
// therefore means that the group is not on screen, not that the inventory lacks it.
UILobbyCharacterCardView* ItemViewOf(UILobbyDeckCollectionView& collection_, int groupID_)
{
    for (UIViewinfo* info : collection_.cardScrollView()->GetViewInfoArray())
        if (auto* view = dynamic_cast<UILobbyCharacterCardView*>(info->viewBase))
            if (view->GetObject().activeSelf() && view->cardData != nullptr &&
                view->cardData->cardInfo()->groupID() == groupID_)
                return view;
    return nullptr;
}

void Click(UISimpleLabelView* view_)
{
    // A failed ASSERT leaves only this helper. The failure is recorded, but the calling test goes
    // on.
    ASSERT_NE(view_, nullptr);
    ASSERT_NE(view_->button(), nullptr);
    // As a tap does: a disabled button does not click.
    if (view_->button()->isEnabled())
        view_->button()->onClick().Invoke();
}

int Const(int (ConstTable::*get_)() const)
{
    // Calls the getter given as a member pointer on the loaded table, so limits come from the
    // tables and not from numbers in the tests.
    return (TableManager::instance().constTable()->*get_)();
}

} // namespace

// Helpers that set up the inventory and work the deck menu. Own normally comes before Show, so
// that the list is built with the groups already in place, and Choose needs the menu to be shown.
class LobbyDeckScreenTest : public LobbyDeckTest
{
protected:
    void Own(int groupID_, bool isEquip_)
    {
        // Sets the state on the group itself, without the equip button and its messages. Passing
        // false also releases a group that was equipped before.
        CardGroupData* group = inventory().GetCardGroup(groupID_);
        ASSERT_NE(group, nullptr);
        group->OnOwned();
        group->ChangeEquip(isEquip_);
    }
    void Show()
    {
        UIManager::instance().ShowLayer(UILayerType::LOBBY_DECK);
        Frames(2);
    }
    UILobbyDeckCollectionView& collection() { return *deckLayer->collectionView(); }
    UILobbyDeckCharacterDetailView& detail() { return *deckLayer->characterDetailView(); }
    // Chooses the group's card in the list, as a tap on it does.
    void Choose(int groupID_)
    {
        // Works only for a card that is on screen, since the list is not scrolled here.
        UILobbyCharacterCardView* item = ItemViewOf(collection(), groupID_);
        ASSERT_NE(item, nullptr) << "group " << groupID_ << " is not on screen";
        item->OnClick();
        Frames(1);
    }
    std::vector<int> EquippedGroups()
    {
        // The ids follow the inventory's own order, so results taken before and after an action
        // can be compared directly.
        std::vector<int> groups;
        for (const auto& [id, group] : inventory().GetCardGroupEnumerator())
            if (group->isEquip())
                groups.push_back(id);
        return groups;
    }
};

TEST_F(LobbyDeckScreenTest, ListsEveryGradeOneCharacterEquippedFirstThenOwned)
{
    Own(5, false);
    Own(3, true);
    Own(12, false);
    Show();

    std::vector<int> all;
    // The expected list is built from the inventory in its own order. characterCardList keeps that
    // order, while selectCardList holds the same cards sorted for display.
    for (const auto& [id, card] : inventory().GetCardEnumerator())
        if (card->cardInfo()->grade() == 1 && card->cardInfo()->type() == CharacterCardType::CHARACTER)
            all.push_back(card->cardInfo()->groupID());
    EXPECT_EQ(GroupsOf(deckLayer->characterCardList()), all);

    const std::vector<CardData*>& shown = collection().selectCardList();
    ASSERT_EQ(shown.size(), all.size());
    // Comparing neighbours is enough to prove the order. With group 3 equipped and 5 and 12 owned,
    // the ranks run 0, 1, 1, then 2 to the end.
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(RankOf(shown[i - 1]), RankOf(shown[i])) << "at " << i;
    for (const CardData* card : shown)
        EXPECT_EQ(card->cardInfo()->grade(), 1);
    EXPECT_EQ(shown.front()->cardInfo()->groupID(), 3);

    // The first card of the list is chosen, in the list and in the detail panel.
    EXPECT_EQ(collection().currentCardData(), shown.front());
    EXPECT_EQ(detail().basicCardData(), shown.front());
    ASSERT_NE(ItemViewOf(collection(), 3), nullptr);
    EXPECT_TRUE(ItemViewOf(collection(), 3)->selectSprite()->GetObject().activeSelf());
    EXPECT_FALSE(ItemViewOf(collection(), 5)->selectSprite()->GetObject().activeSelf());
    EXPECT_EQ(detail().characterNameLabel()->text(), StringTable::Get(shown.front()->cardInfo()->nameID()));

    // The current cost stands inside colour tags and the limit follows the slash, both as plain
    // numbers.
    const std::string cost = "COST  :  [c][FFB700]" + std::to_string(inventory().GetEquipCost()) +
                             "[-][/c]/" + std::to_string(Const(&ConstTable::maxEquipCost));
    EXPECT_EQ(collection().costLabel()->text(), cost);
}

TEST_F(LobbyDeckScreenTest, GradeTabsShowTheChosenCharacterAtEachGrade)
{
    Own(4, false);
    Show();
    Choose(4);
    ASSERT_EQ(detail().gradeTabViews().size(), 3u);
    // The menu opens on grade 1, so starting with 2 makes the first click a real change, and
    // ending with 1 tests the way back. Tab indexes are one lower than the grade: grade 3 is tab
    // 2.
    for (int grade : {2, 3, 1})
    {
        SCOPED_TRACE(grade);
        Click(detail().gradeTabViews()[static_cast<std::size_t>(grade - 1)]);
        ASSERT_NE(detail().currentCardData(), nullptr);
        EXPECT_EQ(detail().currentCardData(), inventory().GetCard(4, grade));
        EXPECT_EQ(detail().characterCardView()->cardData, inventory().GetCard(4, grade));
        for (std::size_t i = 0; i < detail().gradeTabViews().size(); ++i)
            EXPECT_EQ(detail().gradeTabViews()[i]->IsActiveSubSprite(), static_cast<int>(i) == grade - 1);
    }
    // Choosing another character keeps the grade tab; every show returns to grade 1.
    Click(detail().gradeTabViews()[1]);
    Own(6, false);
    Choose(6);
    // Tab 1 was chosen for group 4 and is still active, so group 6 shows its grade 2 card.
    EXPECT_EQ(detail().currentCardData(), inventory().GetCard(6, 2));
    UIManager::instance().HideLayer(UILayerType::LOBBY_DECK);
    Show();
    EXPECT_EQ(detail().currentTabIndex(), 0);
    EXPECT_EQ(detail().currentCardData()->cardInfo()->grade(), 1);
}

TEST_F(LobbyDeckScreenTest, EquipMovesTheCardToTheFrontAndReleaseFreesTheSlot)
{
    // Group 1 is equipped from the start, so the cost before is not zero and group 7 has to join a
    // card already at the front.
    Own(1, true);
    Own(5, false);
    Own(7, false);
    Show();
    Choose(7);
    const int costBefore = inventory().GetEquipCost();
    EXPECT_EQ(detail().equipCardOnOffView()->label()->text(), StringTable::Get(900013));

    Click(detail().equipCardOnOffView());
    Frames(1);
    EXPECT_TRUE(inventory().GetCardGroup(7)->isEquip());
    // With the group costs noted in the limit test, the cost goes from 1 for group 1 to 1 + 3 = 4
    // with group 7.
    EXPECT_EQ(inventory().GetEquipCost(), costBefore + inventory().GetCardGroup(7)->GetCost());
    EXPECT_NE(collection().costLabel()->text().find("[FFB700]" + std::to_string(inventory().GetEquipCost())),
              std::string::npos);
    const std::vector<CardData*>& shown = collection().selectCardList();
    // Groups 1 and 7 fill the two equipped places, and group 5, which is only owned, comes third.
    EXPECT_EQ(RankOf(shown[0]), 0);
    EXPECT_EQ(RankOf(shown[1]), 0);
    EXPECT_EQ(RankOf(shown[2]), 1);
    // The label names the action the button offers next, so it changes on equip and changes back
    // on release.
    EXPECT_EQ(detail().equipCardOnOffView()->label()->text(), StringTable::Get(900014));
    EXPECT_TRUE(ItemViewOf(collection(), 7)->equipView()->GetObject().activeSelf());

    // A release needs no check, even with the deck at its limit.
    Click(detail().equipCardOnOffView());
    EXPECT_FALSE(inventory().GetCardGroup(7)->isEquip());
    EXPECT_EQ(inventory().GetEquipCost(), costBefore);
    EXPECT_EQ(OpenMessage(), "");
    EXPECT_EQ(detail().equipCardOnOffView()->label()->text(), StringTable::Get(900013));
}

TEST_F(LobbyDeckScreenTest, EquipPastALimitShowsItsMessageAndChangesNothing)
{
    struct Case
    {
        const char* name;
        std::vector<int> equipped; // groups equipped beforehand
        int candidate;
        bool isOwned;
        int messageID;
    };
    // Group costs: 1:1, 3..5:2, 6,7:3, 8:4, 16:4; 2 and 10 are healers.
    const int maxCount = Const(&ConstTable::equipMaxCardCount);
    // Cut down to the table's card limit so that the deck is exactly full. The nine ids cover a
    // limit of up to nine; a higher limit needs more ids here, since resize would fill the rest
    // with 0.
    std::vector<int> full = {1, 3, 4, 5, 14, 6, 7, 12, 13};
    full.resize(static_cast<std::size_t>(maxCount));
    const std::vector<Case> cases = {
        {"not owned", {}, 8, false, 908004},
        {"healer with a healer", {HEALER_GROUP_A}, HEALER_GROUP_B, true, 908051},
        {"card count", full, 16, true, 908002},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty deck. Releasing a group does not take away ownership, so
        // groups owned in one case stay owned in the next.
        for (const auto& [id, group] : inventory().GetCardGroupEnumerator())
            group->ChangeEquip(false);
        for (int groupID : c.equipped)
            Own(groupID, true);
        if (c.isOwned)
            Own(c.candidate, false);
        Show();
        Choose(c.candidate);
        // Taken after the card is chosen and just before the equip attempt, so any difference
        // later comes from the attempt.
        const std::vector<int> before = EquippedGroups();
        const std::vector<int> listBefore = GroupsOf(collection().selectCardList());
        // Not owned: the button is off, so the inventory's answer is asked for directly.
        if (c.isOwned)
            Click(detail().equipCardOnOffView());
        else
        {
            EXPECT_FALSE(detail().equipCardOnOffView()->button()->isEnabled());
            EXPECT_FALSE(detail().equipCardOnOffView()->IsActiveSubSprite());
            // The delegate is what the button would call, so the refusal is tested even though the
            // button is disabled.
            detail().delegateEquipCard(detail().basicCardData());
        }
        Frames(1);
        EXPECT_EQ(OpenMessage(), StringTable::Get(c.messageID));
        EXPECT_EQ(EquippedGroups(), before);
        EXPECT_EQ(GroupsOf(collection().selectCardList()), listBefore);
        // The message is closed so that the next case cannot read it as its own, and the menu is
        // hidden so that the next Show opens it anew.
        CloseMessage();
        Frames(1);
        UIManager::instance().HideLayer(UILayerType::LOBBY_DECK);
    }

    // Over the cost: cheap slots left, but not enough cost for the candidate.
    for (const auto& [id, group] : inventory().GetCardGroupEnumerator())
        group->ChangeEquip(false);
    const int maxCost = Const(&ConstTable::maxEquipCost);
    std::vector<int> pricey;
    int cost = 0;
    // Takes groups while the cost fits and one slot stays free for the candidate. With a card
    // limit of 5, for example, it would stop at four groups. The free slot matters because a full
    // deck would be refused for its card count instead.
    for (int groupID : {8, 15, 16, 6, 7, 12, 13})
        if (static_cast<int>(pricey.size()) + 1 < maxCount &&
            cost + inventory().GetCardGroup(groupID)->GetCost() <= maxCost)
        {
            pricey.push_back(groupID);
            cost += inventory().GetCardGroup(groupID)->GetCost();
        }
    int candidate = -1;
    // The candidate is the first group outside the deck whose cost goes over the limit. The healer
    // groups are in neither list, so the healer rule cannot be what refuses it.
    for (int groupID : {8, 15, 16, 6, 7, 12, 13, 3})
        if (std::find(pricey.begin(), pricey.end(), groupID) == pricey.end() &&
            cost + inventory().GetCardGroup(groupID)->GetCost() > maxCost)
        {
            candidate = groupID;
            break;
        }
    ASSERT_NE(candidate, -1) << "the tables leave no way past the cost limit";
    for (int groupID : pricey)
        Own(groupID, true);
    Own(candidate, false);
    Show();
    Choose(candidate);
    Click(detail().equipCardOnOffView());
    EXPECT_EQ(OpenMessage(), StringTable::Get(908003));
    EXPECT_FALSE(inventory().GetCardGroup(candidate)->isEquip());
    // The cost is still the sum added up above, so the refused candidate added nothing.
    EXPECT_EQ(inventory().GetEquipCost(), cost);
}

TEST_F(LobbyDeckScreenTest, AnUnownedCharacterShowsLockedAndDisabled)
{
    Own(1, true);
    Show();
    // Group 9 is never given to the user, so its card can be chosen and viewed but neither
    // equipped nor levelled up.
    Choose(9);
    EXPECT_TRUE(detail().characterCardView()->lockObj()->activeSelf());
    EXPECT_FALSE(detail().equipCardOnOffView()->button()->isEnabled());
    EXPECT_FALSE(detail().levelUpView()->button()->isEnabled());
    EXPECT_EQ(detail().levelUpView()->label()->text(), StringTable::Get(900008));
    EXPECT_EQ(detail().levelUpStateType(), LevelUpStateType::BLOCK);
}

TEST_F(LobbyDeckScreenTest, ATapOnTheEquipButtonEquips)
{
    Own(1, false);
    Show();
    Choose(1);
    // Unlike Click, this goes through the input at the button's position, so it also covers the
    // button's placement and hit area.
    TapWorld(detail().equipCardOnOffView()->GetObject().position());
    EXPECT_TRUE(inventory().GetCardGroup(1)->isEquip());
}

TEST_F(LobbyDeckScreenTest, AnEmptyInventoryShowsAnEmptyList)
{
    inventory().Initialize();
    Show();
    EXPECT_TRUE(deckLayer->characterCardList().empty());
    EXPECT_TRUE(collection().selectCardList().empty());
    EXPECT_EQ(collection().currentCardData(), nullptr);
    EXPECT_EQ(detail().currentCardData(), nullptr);
    // The scroll list may keep its views when there is nothing to show, so each of them has to be
    // hidden.
    for (UIViewinfo* info : collection().cardScrollView()->GetViewInfoArray())
        EXPECT_FALSE(info->viewObject->activeSelf());
    // The detail panel's buttons act on no card and change nothing.
    detail().delegateEquipCard(detail().basicCardData());
    EXPECT_EQ(OpenMessage(), "");
}

// Adds the level-up popup to the deck menu helpers. OpenFor goes through the menu, so the group's
// card has to be on screen.
class LobbyDeckPopupTest : public LobbyDeckScreenTest
{
protected:
    UILobbyDeckPopupCharacterView& view() { return *popupLayer->characterView(); }
    void OpenFor(int groupID_)
    {
        Show();
        Choose(groupID_);
        // The card opens the popup whatever the level-up button shows.
        detail().characterPopupButton()->onClick().Invoke();
        Frames(1);
        ASSERT_TRUE(popupLayer->IsActive());
        // The popup is given the grade 1 card, whichever group is opened, and finds the other
        // grades from there.
        ASSERT_EQ(view().basicCardData(), inventory().GetCard(groupID_, 1));
    }
    std::string ButtonText() { return view().levelUpView()->label()->text(); }
};

TEST_F(LobbyDeckPopupTest, TwoTapsSpendThePiecesAndRaiseTheLevelOnce)
{
    Own(1, true);
    CardGroupData& group = *inventory().GetCardGroup(1);
    // Exactly the pieces for one level, so a single level-up leaves 0 and blocks the next.
    const int need = group.GetLevelUpAmount();
    inventory().AddCardPieceAmount(1, need);
    OpenFor(1);
    EXPECT_EQ(view().levelUpStateType(), LevelUpStateType::LEVEL_UP_POSSIBLE);
    EXPECT_EQ(ButtonText(), StringTable::Get(900008));
    // The first index is the grade and the second the row of the stat, where row 0 is HP. The text
    // is kept to show later that the level-up changed it.
    const std::string hpBefore = view().statView(2, 0)->valueLabel()->text();

    // The first tap only arms the level-up and shows the gains in all three grades.
    Click(view().levelUpView());
    // Level and pieces must not move on the first tap, or closing the popup could not abandon the
    // level-up.
    EXPECT_EQ(group.level(), 1);
    EXPECT_EQ(group.pieceAmount(), need);
    EXPECT_EQ(view().levelUpStateType(), LevelUpStateType::LEVEL_UP_CONFIRM);
    EXPECT_EQ(ButtonText(), StringTable::Get(900009));
    for (int grade = 1; grade <= 3; ++grade)
    {
        const std::string text = view().statView(grade, 0)->valueLabel()->text();
        // The gain is the HP at level 2 less the present HP at level 1. If a card went from 100 to
        // 110, the label would read 10 in colour, then a plus sign, then 100.
        const int gain = group.GetHP(grade, 2) - inventory().GetCard(1, grade)->GetCurrentHP();
        EXPECT_EQ(text, "[c][FFFF00FF]" + std::to_string(gain) + " + [-][/c]" +
                            std::to_string(group.GetHP(grade, 1)))
            << "grade " << grade;
    }

    Click(view().levelUpView());
    EXPECT_EQ(group.level(), 2);
    EXPECT_EQ(group.pieceAmount(), 0);
    EXPECT_EQ(view().levelUpStateType(), LevelUpStateType::BLOCK);
    EXPECT_FALSE(view().levelUpView()->button()->isEnabled());
    EXPECT_NE(view().statView(2, 0)->valueLabel()->text(), hpBefore);
    // The button is disabled by now, so Click does not invoke it and the level stays at 2.
    Click(view().levelUpView());
    EXPECT_EQ(group.level(), 2);

    // Closing refreshes the deck menu's cards with the new level.
    view().closeButton()->onClick().Invoke();
    Frames(1);
    EXPECT_FALSE(popupLayer->IsActive());
    // Both the list item and the detail card must show the new level, since each has its own level
    // label.
    EXPECT_EQ(ItemViewOf(collection(), 1)->levelView()->valueLabel()->text(), "2");
    EXPECT_EQ(detail().characterCardView()->levelView()->valueLabel()->text(), "2");
}

TEST_F(LobbyDeckPopupTest, PiecesForTwoLevelsNeedTwoMoreTapsAndReopeningDisarms)
{
    Own(3, true);
    CardGroupData& group = *inventory().GetCardGroup(3);
    const int first = group.GetLevelUpAmount();
    // The price depends on the current level, so the group is raised for a moment to read the
    // price of the second step and then put back to where it was.
    group.AddLevel(1);
    const int second = group.GetLevelUpAmount();
    group.AddLevel(-1);
    inventory().AddCardPieceAmount(3, first + second);
    OpenFor(3);

    Click(view().levelUpView());
    Click(view().levelUpView());
    EXPECT_EQ(group.level(), 2);
    // The pieces for the second level are still there, so the popup goes back to ready instead of
    // blocked. It is not armed, so one more tap alone cannot spend them.
    EXPECT_EQ(view().levelUpStateType(), LevelUpStateType::LEVEL_UP_POSSIBLE);

    // Armed, then closed and opened again: the level-up is abandoned.
    Click(view().levelUpView());
    EXPECT_EQ(view().levelUpStateType(), LevelUpStateType::LEVEL_UP_CONFIRM);
    UILayerLobbyDeckPopup::Close();
    UILayerLobbyDeckPopup::Open(inventory().GetCard(3, 1));
    EXPECT_EQ(view().levelUpStateType(), LevelUpStateType::LEVEL_UP_POSSIBLE);
    EXPECT_EQ(ButtonText(), StringTable::Get(900008));
    EXPECT_EQ(group.level(), 2);

    Click(view().levelUpView());
    Click(view().levelUpView());
    EXPECT_EQ(group.level(), 3);
    EXPECT_EQ(group.pieceAmount(), 0);
}

TEST_F(LobbyDeckPopupTest, NotEnoughPiecesLeavesEverythingUnchanged)
{
    Own(4, true);
    CardGroupData& group = *inventory().GetCardGroup(4);
    // One piece short, the nearest amount that must still be refused.
    inventory().AddCardPieceAmount(4, group.GetLevelUpAmount() - 1);
    const int pieces = group.pieceAmount();
    OpenFor(4);
    EXPECT_EQ(view().levelUpStateType(), LevelUpStateType::BLOCK);
    EXPECT_FALSE(view().levelUpView()->button()->isEnabled());
    EXPECT_FALSE(view().levelUpView()->IsActiveSubSprite());
    // Even a handler call that gets past the disabled button changes nothing.
    view().levelUpView()->button()->onClick().Invoke();
    // Two calls, because with enough pieces the first would only arm the level-up and the second
    // would carry it out.
    view().levelUpView()->button()->onClick().Invoke();
    EXPECT_EQ(group.level(), 1);
    EXPECT_EQ(group.pieceAmount(), pieces);
    EXPECT_EQ(ButtonText(), StringTable::Get(900008));
}

TEST_F(LobbyDeckPopupTest, TheTopLevelShowsMaxLevelAndDisablesTheButton)
{
    Own(5, true);
    CardGroupData& group = *inventory().GetCardGroup(5);
    // The sum comes to the maximum less the current level, which lifts the group to the top, and
    // the next line takes one level off. With a maximum of 10 and a start at 1, it adds 9 and ends
    // at 9.
    group.AddLevel(group.GetMaxLevel() - 1 - group.level() + 1);
    group.AddLevel(-1);
    // Read after the level is set, as this has to be the price of the last step.
    inventory().AddCardPieceAmount(5, group.GetLevelUpAmount());
    OpenFor(5);
    ASSERT_EQ(group.level(), group.GetMaxLevel() - 1);
    Click(view().levelUpView());
    Click(view().levelUpView());
    EXPECT_EQ(group.level(), group.GetMaxLevel());
    // At the top level the popup has a state and label of its own, apart from the block shown when
    // pieces are missing.
    EXPECT_EQ(view().levelUpStateType(), LevelUpStateType::MAX_LEVEL);
    EXPECT_EQ(ButtonText(), StringTable::Get(900010));
    EXPECT_FALSE(view().levelUpView()->button()->isEnabled());
}

TEST_F(LobbyDeckPopupTest, BackClosesThePopup)
{
    Own(1, true);
    OpenFor(1);
    // As the lobby's back handling does: the top popup gets the back key.
    ASSERT_EQ(UIManager::instance().GetTopActivePopupLayer(), popupLayer);
    UIManager::instance().GetTopActivePopupLayer()->OnBack();
    Frames(1);
    EXPECT_FALSE(popupLayer->IsActive());
    // Back closes only the popup, and the deck menu under it stays open.
    EXPECT_TRUE(deckLayer->IsActive());
}

} // namespace mf::test
