// Quest progress over the game's frames: events only from the first lobby entry, writes coalesced at
// least 0.1 s apart and only in the lobby, changes during a write kept for the next one, claims paid
// into the mail box exactly once, and quest state across a restart.
#include "ShopQuestWorld.h"
#include "user/LocalRecordStore.h"

#include <boost/json/object.hpp>

namespace mf::test
{
namespace
{

// The chain 1 (wave 5) -> 2 (wave 10) -> 3 (wave 20); 70 counts events up to 10 and keeps counting;
// 110, 120, 130 stand alone for waves 10, 20, 30.
std::map<std::string, std::string> ManagerTables()
{
    auto files = ShopQuestTables();
    std::string& quests = files["TableDatas/QuestTable"];
    // The last ']' closes the row array, so the cut also drops the closing brace behind it. The
    // text added next therefore starts with a comma and ends with both closers; the base table
    // must already hold a row, or that comma would break the JSON.
    quests.resize(quests.rfind(']'));
    quests += R"(,
        {"ID":70,"CategoryType":"RANKING_BATTLE","TaskType":"NONE","AccumulateType":"PROGRESS_COUNT",
         "GoalCount":10},
        {"ID":110,"CategoryType":"RANKING_BATTLE","TaskType":"WAVE_MISSION_CLEAR","AccumulateType":"NONE",
         "GoalCount":1,"IntValues":[10],"DescriptionID":750001},
        {"ID":120,"CategoryType":"RANKING_BATTLE","TaskType":"WAVE_MISSION_CLEAR","AccumulateType":"NONE",
         "GoalCount":1,"IntValues":[20],"DescriptionID":750001},
        {"ID":130,"CategoryType":"RANKING_BATTLE","TaskType":"WAVE_MISSION_CLEAR","AccumulateType":"NONE",
         "GoalCount":1,"IntValues":[30],"DescriptionID":750001}]})";
    return files;
}

class QuestManagerTest : public ShopQuestFixture
{
protected:
    std::map<std::string, std::string> Tables() const override { return ManagerTables(); }
    // The id must be in the tables above, because the result is dereferenced unchecked.
    QuestData& Quest(int id_) { return *quests().GetQuest(id_); }
    QuestUpdator& updator() { return quests().questUpdator; }
    IOProcessManager& pipeline() { return IOProcessManager::instance(); }

    // A ranking battle that reaches wave_: the best wave rises, then the wave task is triggered.
    void RankingBattle(int wave_)
    {
        world().LoadScene("GameScene");
        // The best wave has to rise before the trigger, because a wave quest is judged against the
        // best wave at that moment.
        user().mission().ClearGameWave(wave_);
        quests().TriggerQuest(QuestTaskType::WAVE_MISSION_CLEAR);
        world().Frames(3);
        // Back in the lobby the collected quests may be written, but callers still run a frame
        // before they expect REWARD.
        world().LoadScene("LobbyScene");
    }
    // Moves the clock by exactly the smallest gap between two writes. It writes nothing itself; a
    // lobby frame has to follow.
    void Later() { world().clock().Advance(std::chrono::milliseconds(100)); }
    // Reads the stored record and not the live quest, so an empty result means that nothing was
    // written for this id. The record's fields are id, count and whether the reward was claimed.
    std::optional<IOPQuestData> Saved(int id_)
    {
        return LocalRecordStore::Load<IOPQuestData>(
            LocalPrefsManager::ItemKey(LocalPrefsManager::Key::IOP_QUEST, id_));
    }
};

TEST_F(QuestManagerTest, EventsBeforeTheFirstLobbyEntryAreDropped)
{
    // Wave 7 is past quest 1's goal of 5, so a count of 0 below means the event was dropped, not
    // that the goal was missed.
    user().mission().ClearGameWave(7);
    quests().TriggerQuest(QuestTaskType::WAVE_MISSION_CLEAR);
    quests().TriggerQuest(QuestTaskType::NONE);
    EXPECT_EQ(Quest(1).currentCount, 0);
    EXPECT_EQ(Quest(70).currentCount, 0);
    EXPECT_TRUE(updator().progressQuestList().empty());
}

TEST_F(QuestManagerTest, ABestWaveFrom9To23RewardsTheReachedQuestsAfterTheLobbyWrite)
{
    // Wave 9 reaches only quest 1 (wave 5), which the first lobby entry picks up; 110 needs wave
    // 10 and stays in progress.
    user().mission().ClearGameWave(9);
    world().EnterLobby();
    EXPECT_EQ(Quest(110).stateType, QuestStateType::PROGRESS);

    world().LoadScene("GameScene");
    user().mission().ClearGameWave(23);
    quests().TriggerQuest(QuestTaskType::WAVE_MISSION_CLEAR);
    // With the write gap already over, only the battle scene can be what holds the writes back.
    Later();
    world().Frames(5);
    EXPECT_EQ(Quest(110).currentCount, 1);
    EXPECT_EQ(Quest(110).stateType, QuestStateType::PROGRESS) << "battles collect; only the lobby writes";
    EXPECT_FALSE(Saved(110)) << "nothing was written in battle";
    EXPECT_EQ(updator().progressQuestList().size(), 2u) << "110 and 120 (quest 1 was rewarded at wave 9)";

    world().LoadScene("LobbyScene");
    world().Frame();
    EXPECT_EQ(Quest(110).stateType, QuestStateType::REWARD);
    EXPECT_EQ(Quest(120).stateType, QuestStateType::REWARD);
    EXPECT_EQ(Quest(130).stateType, QuestStateType::PROGRESS);
    // The display shows the best wave against the wave in IntValues, 23 of 30, and not the stored
    // count against GoalCount 1.
    EXPECT_EQ(Quest(130).GetDisplayCurrentCount(), 23);
    EXPECT_EQ(Quest(130).GetDisplayGoalCount(), 30);
    // The last field stays false here: the goal is reached and saved, but the reward is not
    // claimed yet.
    EXPECT_EQ(Saved(120), (IOPQuestData{120, 1, false}));
}

TEST_F(QuestManagerTest, WritesAreAtLeastATenthOfASecondApart)
{
    world().EnterLobby();
    quests().TriggerQuest(QuestTaskType::NONE);
    world().Frame();
    EXPECT_EQ(Quest(70).verifiedCurrentCount, 1) << "the first change goes out at once";

    quests().TriggerQuest(QuestTaskType::NONE);
    quests().TriggerQuest(QuestTaskType::NONE);
    // 99 ms and then 1 ms probe the limit from both sides: the frames at 99 ms send nothing, while
    // a gap of exactly 100 ms is enough.
    world().clock().Advance(std::chrono::milliseconds(99));
    world().Frames(3);
    EXPECT_EQ(Quest(70).currentCount, 3);
    EXPECT_EQ(Quest(70).verifiedCurrentCount, 1) << "less than 0.1 s since the last request";
    world().clock().Advance(std::chrono::milliseconds(1));
    world().Frame();
    EXPECT_EQ(Quest(70).verifiedCurrentCount, 3) << "both changes in one write";
    EXPECT_EQ(Saved(70), (IOPQuestData{70, 3, false}));
}

TEST_F(QuestManagerTest, AChangeDuringAWriteGoesOutWithTheNextOne)
{
    world().EnterLobby();
    pipeline().SetActive(false); // the write waits in the queue: in flight as far as the quests know
    quests().TriggerQuest(QuestTaskType::NONE);
    world().Frame();
    // Without a write in flight the next trigger would be an ordinary change and the test would
    // prove nothing.
    ASSERT_TRUE(updator().isServerRequesting());
    quests().TriggerQuest(QuestTaskType::NONE);
    EXPECT_EQ(updator().spareQuestCount(), 1);

    pipeline().SetActive(true);
    world().Frame();
    EXPECT_FALSE(updator().isServerRequesting());
    EXPECT_EQ(Saved(70), (IOPQuestData{70, 2, false})) << "the write reads the count when it runs";
    // The spare change still gets a write of its own, which must wait out the gap, although the
    // record already holds 2.
    Later();
    world().Frames(2);
    EXPECT_EQ(updator().spareQuestCount(), 0);
    EXPECT_TRUE(updator().progressQuestList().empty()) << "the waiting change was written, not lost";
    EXPECT_EQ(Quest(70).verifiedCurrentCount, 2);
}

TEST_F(QuestManagerTest, CancellingPendingProgressRestoresTheWrittenCounts)
{
    world().EnterLobby();
    // Outside the lobby nothing is written, so both events are still pending when they are
    // cancelled. The count falls from 2 back to the last written value, 0.
    world().LoadScene("GameScene");
    quests().TriggerQuest(QuestTaskType::NONE);
    quests().TriggerQuest(QuestTaskType::NONE);
    updator().CancelProgressQuest();
    EXPECT_EQ(Quest(70).currentCount, 0);
    EXPECT_TRUE(updator().progressQuestList().empty());
}

TEST_F(QuestManagerTest, AClaimedRewardArrivesInTheMailboxExactlyOnce)
{
    world().EnterLobby();
    // Wave 5 just meets quest 1's goal and stays below 10, so quest 2 is opened by the claim but
    // not reached.
    RankingBattle(5);
    world().Frame();
    ASSERT_EQ(Quest(1).stateType, QuestStateType::REWARD);

    int calls = 0;
    quests().RequestUpdateComplete(1, [&calls]() { ++calls; });
    world().Pump();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Mail(102), 1);
    EXPECT_EQ(Quest(1).stateType, QuestStateType::COMPLETE);
    EXPECT_EQ(Quest(2).stateType, QuestStateType::PROGRESS);
    EXPECT_EQ(Saved(1), (IOPQuestData{1, 1, true}));

    // The quest is COMPLETE and no longer REWARD, so a second claim neither calls back nor pays.
    quests().RequestUpdateComplete(1, [&calls]() { ++calls; });
    world().Pump();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Mail(102), 1);

    // After the restart the quest state has to come from the saved records; the claimed flag in
    // quest 1's record must keep the third claim below from paying.
    world().Restart();
    EXPECT_EQ(Quest(1).stateType, QuestStateType::COMPLETE);
    EXPECT_EQ(Quest(2).stateType, QuestStateType::PROGRESS) << "the chain goes on after a restart";
    EXPECT_EQ(Mail(102), 1);
    quests().RequestUpdateComplete(1, nullptr);
    world().Pump();
    EXPECT_EQ(Mail(102), 1);
}

TEST_F(QuestManagerTest, AClaimStartsTheNextQuestAndCollectsItAtOnce)
{
    world().EnterLobby();
    // Wave 23 is past all three goals of the chain (5, 10, 20), yet quest 2 stays WAITING until
    // quest 1 is claimed.
    RankingBattle(23);
    world().Frame();
    ASSERT_EQ(Quest(1).stateType, QuestStateType::REWARD);
    ASSERT_EQ(Quest(2).stateType, QuestStateType::WAITING);

    quests().RequestUpdateComplete(1, nullptr);
    // Nothing is pumped between the claim and this check: the next quest opens within the request
    // itself.
    EXPECT_EQ(Quest(2).stateType, QuestStateType::PROGRESS);
    EXPECT_EQ(Quest(2).currentCount, 1) << "collected at once against the best wave 23";
    ASSERT_EQ(updator().progressQuestList().size(), 1u);
    EXPECT_EQ(updator().progressQuestList()[0], &Quest(2));
    // The write for quest 1 has just gone out, so quest 2's write needs the gap to pass first.
    Later();
    world().Pump();
    EXPECT_EQ(Quest(2).stateType, QuestStateType::REWARD);
    // The best wave also covers quest 3, but it waits for quest 2's claim, so one claim opens one
    // link of the chain.
    EXPECT_EQ(Quest(3).stateType, QuestStateType::WAITING);
}

TEST_F(QuestManagerTest, OnlyAClaimableQuestCanBeClaimedAndOneAtATime)
{
    world().EnterLobby();
    bool called = false;
    // Quest 70 stands at 0 of 10 and 12345 is not in the tables. Both claims end without callback,
    // mail or record.
    quests().RequestUpdateComplete(70, [&called]() { called = true; });
    quests().RequestUpdateComplete(12345, [&called]() { called = true; });
    world().Pump();
    EXPECT_FALSE(called);
    EXPECT_EQ(Quest(70).stateType, QuestStateType::PROGRESS);
    EXPECT_TRUE(user().mail().IsEmpty());
    EXPECT_FALSE(Saved(70));

    RankingBattle(23);
    world().Frame();
    ASSERT_EQ(Quest(110).stateType, QuestStateType::REWARD);
    ASSERT_EQ(Quest(1).stateType, QuestStateType::REWARD);
    // The stopped pipeline keeps the first claim unfinished, so the repeat for quest 1 and the
    // claim for 110 both meet it in progress.
    pipeline().SetActive(false);
    quests().RequestUpdateComplete(1, nullptr);
    quests().RequestUpdateComplete(1, nullptr);
    quests().RequestUpdateComplete(110, nullptr);
    EXPECT_TRUE(log.HasError("QuestManager::RequestUpdateComplete a claim is in progress"));
    pipeline().SetActive(true);
    world().Pump();
    EXPECT_EQ(Mail(102), 1) << "quest 1 paid once";
    EXPECT_EQ(Quest(110).stateType, QuestStateType::REWARD) << "the overlapping claim was not taken";
}

TEST_F(QuestManagerTest, TheQuestRecordAndItsReadBack)
{
    world().EnterLobby();
    for (int i = 0; i < 3; ++i)
        quests().TriggerQuest(QuestTaskType::NONE);
    const boost::json::object param = quests().GetParam();
    // Three events on one quest make one column, keyed "quest_" and the id; quests without a
    // pending change are left out.
    ASSERT_EQ(param.size(), 1u);
    const boost::json::object& column = param.at("quest_70").as_object();
    EXPECT_EQ(column.at("questID").as_int64(), 70);
    EXPECT_EQ(column.at("questCount").as_int64(), 3);
    EXPECT_FALSE(column.at("questComplete").as_bool());

    world().Frame();
    world().Restart();
    EXPECT_EQ(Quest(70).currentCount, 3);
    EXPECT_EQ(Quest(70).GetDisplayGoalCount(), 10);
    EXPECT_EQ(Quest(70).stateType, QuestStateType::PROGRESS);
    quests().TriggerQuest(QuestTaskType::NONE);
    EXPECT_EQ(Quest(70).currentCount, 4) << "a loaded quest counts on";

    // Neither a record for an id outside the tables nor a null in place of the records may disturb
    // the loaded counts.
    quests().ResetFromServer(std::vector<IOPQuestData>{{4242, 1, true}});
    quests().ResetFromServer(nullptr);
    EXPECT_EQ(Quest(70).currentCount, 4) << "records without a quest are ignored";
}

TEST_F(QuestManagerTest, ALogOutMakesTheNextLobbyEntryTheFirst)
{
    world().EnterLobby();
    EXPECT_TRUE(quests().isTriggerActive());
    // Logging out clears both flags, so events are dropped again, as before the first lobby entry.
    quests().HandleOnLogOut();
    EXPECT_FALSE(quests().isTriggerActive());
    EXPECT_FALSE(quests().isFirstEnterLobby());
    // Wave 12 reaches 110 (wave 10). The trigger after it is lost, but the best wave is kept, and
    // StartLobby compares against it.
    user().mission().ClearGameWave(12);
    quests().TriggerQuest(QuestTaskType::WAVE_MISSION_CLEAR);
    EXPECT_EQ(Quest(110).currentCount, 0);
    quests().StartLobby();
    EXPECT_EQ(Quest(110).currentCount, 1) << "the first entry compares the best wave at once";
}

} // namespace
} // namespace mf::test
