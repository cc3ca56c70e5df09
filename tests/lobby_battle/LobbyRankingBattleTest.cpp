/*
 * Checks the ranking battle menu: the order and look of its reward rows, claiming a reward, how
 * often the rank is read, the pending score and the start button. Each test puts quests, records
 * or the clock into a state, opens the layer, lets the save pipeline run dry and compares what the
 * views show. Ranks are written straight to the local record store, so the menu sees a new one
 * only after its next read. Expected texts come from the string table by id.
 */
#include "LobbyBattleWorld.h"
#include "app/LocalPrefsManager.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/view/UILayerGameResult.h"
#include "lobby/UILayerLobbyRankingBattle.h"
#include "lobby/UILobbyRankingBattleRewardItemView.h"
#include "quest/QuestManager.h"
#include "tables/QuestTable.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"
#include "ui/UIManager.h"
#include "user/LocalRecordStore.h"
#include "user/UserMail.h"

#include <algorithm>
#include <chrono>

namespace mf::test
{
namespace
{

// Helpers around one ranking battle layer per test. Open has to run before ShownIDs or Item, since
// both use the layer without a null check.
class LobbyRankingBattleTest : public LobbyBattleWorld
{
protected:
    UILayerLobbyRankingBattle* Open()
    {
        // The layer is created and added once, and later calls show the same one again. That lets
        // a test keep its pointer across Close and Open and see what the layer remembers, such as
        // the time of its rank. Pump lets a read started by the opening finish.
        if (_layer == nullptr)
        {
            _layer = UILayerLobbyRankingBattle::Create(&root().GetObject());
            UIManager::instance().AddLayer(_layer, false);
        }
        UIManager::instance().ShowLayer(UILayerType::LOBBY_RANKING_BATTLE);
        Pump();
        return _layer;
    }
    void Close() { UIManager::instance().HideLayer(UILayerType::LOBBY_RANKING_BATTLE); }
    static QuestData& Quest(int id_) { return *QuestManager::instance().GetQuest(id_); }
    std::vector<int> ShownIDs() const
    {
        std::vector<int> ids;
        for (const QuestData* quest : _layer->questList())
            ids.push_back(quest->id());
        return ids;
    }
    // The list item showing a quest, or null; the list scrolls to the quest's row first.
    UILobbyRankingBattleRewardItemView* Item(int questID_)
    {
        // The row index in the shown order is the scroll position to jump to. For the order 3, 5,
        // 4, quest 4 is row 2. An id that is not listed skips the scroll and normally ends in
        // null.
        const std::vector<int> ids = ShownIDs();
        const auto row = std::find(ids.begin(), ids.end(), questID_);
        if (row != ids.end())
        {
            _layer->rankingScrollView()->OnMove_ImmediateItemPos(static_cast<int>(row - ids.begin()));
            Frames(1);
        }
        for (UIViewinfo* info : _layer->rankingScrollView()->GetViewInfoArray())
        {
            auto* item = dynamic_cast<UILobbyRankingBattleRewardItemView*>(info->viewBase);
            // Views are matched by the quest they hold, not by their place, and inactive or empty
            // ones are passed over. Look an item up again after the list changes, as its view may
            // then show another quest.
            if (item != nullptr && info->viewObject->activeSelf() && item->quest != nullptr &&
                item->quest->id() == questID_)
                return item;
        }
        return nullptr;
    }
    static int ShownItems(const UILobbyRankingBattleRewardItemView& item_)
    {
        int shown = 0;
        for (const UIItemView* view : item_.itemViews())
            shown += view->GetObject().activeSelf() ? 1 : 0;
        return shown;
    }
    // The best wave reached, and the quests' counting that follows it, as after a ranking battle.
    void ReachWave(int wave_)
    {
        // The wave is recorded before the trigger, so that the quests count with the new value.
        user().mission().ClearGameWave(wave_);
        QuestManager::instance().TriggerQuest(QuestTaskType::WAVE_MISSION_CLEAR);
        Pump();
    }
    void StoreRank(int rank_)
    {
        // Writes only the stored record. The rank the user already holds stays as it is until the
        // next read.
        LocalRecordStore::Save(LocalPrefsManager::Key::IOP_RANK, IOPRankData{rank_, 40});
    }

    UILayerLobbyRankingBattle* _layer = nullptr;
};

TEST_F(LobbyRankingBattleTest, RowsGoByStateThenByQuestID)
{
    // Every shipped ranking quest, put into a mix of states.
    const QuestStateType states[] = {QuestStateType::COMPLETE, QuestStateType::WAITING,
                                     QuestStateType::REWARD,   QuestStateType::PROGRESS,
                                     QuestStateType::REWARD,   QuestStateType::COMPLETE,
                                     QuestStateType::PROGRESS, QuestStateType::WAITING};
    // Quest ids start at 1 and the array at 0, so quest 3 takes states[2]. The states are set
    // before Open, which fills the list from them.
    for (int id = 1; id <= 8; ++id)
        Quest(id).stateType = states[id - 1];
    UILayerLobbyRankingBattle* layer = Open();
    // The order is reward (3, 5), progress (4, 7), waiting (2, 8), then complete (1, 6), with the
    // lower id first inside each state.
    EXPECT_EQ(ShownIDs(), (std::vector<int>{3, 5, 4, 7, 2, 8, 1, 6}));
    EXPECT_EQ(layer->rankingBattleNameLabel()->text(), StringTable::Get(900811));
    EXPECT_EQ(layer->myRankLabel()->text(), StringTable::Get(900813));
    EXPECT_EQ(layer->startView()->label()->text(), StringTable::Get(900812));

    struct Row
    {
        int questID;
        const char* background;
        const char* button;
        int text;
        bool collider;
        bool box;
    };
    // One quest for each state. Progress and waiting share one look, and only the reward row has
    // an active collider.
    const Row rows[] = {
        {3, "Panel_Ranking_Contents", "Btn_Ranking_Green", 900802, true, false},
        {4, "Panel_MyRanking", "Btn_Ranking_Blue", 900801, false, false},
        {2, "Panel_MyRanking", "Btn_Ranking_Blue", 900801, false, false},
        {1, "Panel_Ranking_Contents", "Btn_Ranking_Gray", 900803, false, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.questID);
        UILobbyRankingBattleRewardItemView* item = Item(row.questID);
        ASSERT_NE(item, nullptr);
        // A state change of the button (a press, a hover) must keep the look of the quest's state.
        item->acceptView()->button()->SetIsEnabled(false);
        item->acceptView()->button()->SetIsEnabled(true);
        EXPECT_EQ(item->bgSprite()->spriteName(), row.background);
        EXPECT_EQ(item->acceptView()->mainSprite()->spriteName(), row.button);
        EXPECT_EQ(item->acceptView()->label()->text(), StringTable::Get(row.text));
        EXPECT_EQ(item->isAcceptColliderActive(), row.collider);
        EXPECT_EQ(item->boxSprite()->GetObject().activeSelf(), row.box);
        EXPECT_EQ(item->waveValueLabel()->text(),
                  std::to_string(Quest(row.questID).info->GetIntValueByIndex(0)));
    }
}

TEST_F(LobbyRankingBattleTest, EachRowShowsItsOwnRewardsOnly)
{
    Open();
    const UILobbyRankingBattleRewardItemView* two = Item(2);
    ASSERT_NE(two, nullptr);
    // The test rests on quest 2 having two rewards in the shipped table, so a table change stops
    // it here instead of failing on the item count.
    ASSERT_EQ(Quest(2).info->rewardIDs()->size(), 2u);
    EXPECT_EQ(ShownItems(*two), 2) << "two reward ids: two items, the rest of the grid hidden";
    const UIItemView* first = two->itemViews()[0];
    const UIItemView* second = two->itemViews()[1];
    EXPECT_LT(first->GetObject().localPosition().x, second->GetObject().localPosition().x)
        << "the grid lays the shown items out side by side";
    const UILobbyRankingBattleRewardItemView* one = Item(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(ShownItems(*one), 1);
}

TEST_F(LobbyRankingBattleTest, AClaimPaysIntoTheMailAndMovesTheRowDown)
{
    // Wave 12 is enough to meet the goal of quest 1, which the next check confirms before the
    // claim is tried.
    ReachWave(12);
    ASSERT_EQ(Quest(1).stateType, QuestStateType::REWARD);
    Open();
    ASSERT_EQ(ShownIDs().front(), 1);
    UILobbyRankingBattleRewardItemView* item = Item(1);
    ASSERT_NE(item, nullptr);
    ClearSounds();
    TapAt(item->acceptView()->GetObject());
    // The claim goes through the save pipeline, so it has to finish before the checks. The two
    // extra frames give the views time to follow.
    Pump();
    Frames(2);

    EXPECT_TRUE(PlayedSound(1001));
    EXPECT_EQ(Quest(1).stateType, QuestStateType::COMPLETE);
    EXPECT_EQ(OpenPopupMessage(), StringTable::Get(908035));
    EXPECT_EQ(UIManager::instance().GetActivePopupLayerCount(), 1) << "the message is shown once";
    ASSERT_NE(user().mail().Find(1003), nullptr);
    const std::vector<int> ids = ShownIDs();
    EXPECT_EQ(ids.back(), 1) << "the claimed row goes below the rows still counting or waiting";
    EXPECT_EQ(ids.front(), 2) << "the next goal of the chain comes up";
    // The item is looked up again because quest 1 has moved to the last row, and the earlier view
    // may now hold another quest.
    const UILobbyRankingBattleRewardItemView* claimed = Item(1);
    ASSERT_NE(claimed, nullptr);
    EXPECT_EQ(claimed->acceptView()->mainSprite()->spriteName(), "Btn_Ranking_Gray");
    EXPECT_EQ(claimed->acceptView()->label()->text(), StringTable::Get(900803));
    EXPECT_TRUE(claimed->boxSprite()->GetObject().activeSelf());
    EXPECT_FALSE(claimed->isAcceptColliderActive());
}

TEST_F(LobbyRankingBattleTest, OnlyAClaimableRowReactsToItsButton)
{
    UILayerLobbyRankingBattle* layer = Open();
    ASSERT_EQ(Quest(1).stateType, QuestStateType::PROGRESS);
    UILobbyRankingBattleRewardItemView* item = Item(1);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isAcceptColliderActive());
    ClearSounds();
    // The tap tests the inactive collider. The direct OnClickAccept calls go around it, so the
    // handler itself must turn down a quest that has no reward ready.
    TapAt(item->acceptView()->GetObject());
    layer->OnClickAccept(&Quest(1)); // the handler checks again
    layer->OnClickAccept(&Quest(2));
    Pump();
    EXPECT_FALSE(PlayedSound(1001));
    // No record is active, which shows that no claim was started.
    EXPECT_EQ(QuestManager::instance().activeRecordID(), QuestManager::INVALID);
    EXPECT_EQ(Quest(1).stateType, QuestStateType::PROGRESS);
    EXPECT_EQ(OpenPopupMessage(), "");
}

TEST_F(LobbyRankingBattleTest, TheRankIsReadAtMostEveryTwoMinutes)
{
    // The first lobby entry has just read every record, the rank among them.
    StoreRank(7);
    // Rank 7 was stored after the read in SetUp, so this opening still shows the user as unranked.
    UILayerLobbyRankingBattle* layer = Open();
    // Rank 0 is no place in the ranking: the screen says so instead of showing a 0.
    EXPECT_EQ(layer->myRankValueLabel()->text(),
              StringTable::Get(UILayerLobbyRankingBattle::UNRANKED_STRING_ID))
        << "read moments ago: the rank already held";
    EXPECT_FALSE(layer->myRankValueLabel()->text().empty());
    EXPECT_EQ(ShownIDs().size(), 8u);
    Close();

    // One second past the 120 second limit, so the next opening reads the record again and finds
    // 7.
    clock().Advance(std::chrono::seconds(121));
    Open();
    EXPECT_EQ(layer->myRankValueLabel()->text(), "7");
    Close();

    StoreRank(9);
    clock().Advance(std::chrono::seconds(60));
    Open();
    EXPECT_EQ(layer->myRankValueLabel()->text(), "7") << "opened again within 120 seconds: no read";
    EXPECT_EQ(ShownIDs().size(), 8u);
    Close();

    // The last read is now 60 + 61 = 121 seconds old. The opening in between must not restart the
    // count, or this one would come only 61 seconds after it and still show 7.
    clock().Advance(std::chrono::seconds(61));
    Open();
    EXPECT_EQ(layer->myRankValueLabel()->text(), "9");
}

TEST_F(LobbyRankingBattleTest, APendingScoreShowsBelowTheRankUntilItsVerdict)
{
    StoreRank(7);
    clock().Advance(std::chrono::seconds(121));
    // The score 15 differs from the rank 7, so finding it in the label proves that the score was
    // filled in. The check for {0} proves that no placeholder is left.
    user().rank().SetPendingScore(15);
    UILayerLobbyRankingBattle* layer = Open();
    EXPECT_EQ(layer->myRankValueLabel()->text(), "7");
    ASSERT_TRUE(layer->pendingLabel()->GetObject().activeSelf());
    const std::string pending = layer->pendingLabel()->text();
    EXPECT_NE(pending.find("15"), std::string::npos) << pending;
    EXPECT_EQ(pending.find("{0}"), std::string::npos) << pending;
    Close();

    // A pending score of 0 means that nothing waits for a verdict, so the label is hidden.
    user().rank().SetPendingScore(0);
    Open();
    EXPECT_FALSE(layer->pendingLabel()->GetObject().activeSelf()) << "verified or rejected: nothing waits";
}

TEST_F(LobbyRankingBattleTest, AFailedRankReadStillFillsTheList)
{
    StoreRank(7);
    clock().Advance(std::chrono::seconds(121));
    UILayerLobbyRankingBattle* layer = Open();
    ASSERT_EQ(layer->myRankValueLabel()->text(), "7");
    Close();

    // Signed in without a reachable backend: the read fails.
    user().isLogin(true);
    StoreRank(9);
    clock().Advance(std::chrono::seconds(121));
    // Changed while the menu is closed, so quest 3 can lead the list only if the list is built
    // again after the failed read.
    Quest(3).stateType = QuestStateType::REWARD;
    Open();
    EXPECT_EQ(layer->myRankValueLabel()->text(), "7") << "the rank as it was";
    EXPECT_EQ(ShownIDs().size(), 8u);
    EXPECT_EQ(ShownIDs().front(), 3) << "the list is filled again";
}

TEST_F(LobbyRankingBattleTest, TheStartButtonStartsTheRankingBattle)
{
    UILayerLobbyRankingBattle* layer = Open();
    // Two equipped groups are too few to start. The tap must bring up the message and leave no
    // selected map and no start sound.
    EquipGroups(2);
    ClearSounds();
    TapAt(layer->startView()->GetObject());
    EXPECT_EQ(OpenPopupMessage(), StringTable::Get(908036));
    EXPECT_EQ(GameManager::instance().lastSelectedInfo(), nullptr);
    EXPECT_FALSE(PlayedSound(2101));
    // The popup is put away before the second try, as it would otherwise still be open over the
    // menu.
    UIManager::instance().HideLayer(UILayerType::MESSAGE_POPUP);

    EquipGroups(5);
    TapAt(layer->startView()->GetObject());
    const WorldMapTableInfo* started = GameManager::instance().lastSelectedInfo();
    ASSERT_NE(started, nullptr);
    // Compared with the table's own ranking battle entry, so the test holds if that entry gets
    // another id.
    EXPECT_EQ(started->id(), TableManager::instance().worldMapTable()->rankingBattleInfo()->id());
    ASSERT_NE(GameManager::instance().gameLogic(), nullptr);
    EXPECT_EQ(GameManager::instance().gameLogic()->modeType(), GameModeType::RANKING_BATTLE);
    EXPECT_TRUE(PlayedSound(2101));
}

} // namespace
} // namespace mf::test
