// One quest's state machine, its counting guard and how a chained quest starts; the counting rules of
// the tasks; and the quest texts.
#include "ShopQuestWorld.h"
#include "quest/QuestStringFormat.h"
#include "quest/QuestTasks.h"

namespace mf::test
{
namespace
{

// 10 goal 0; 11 goal 5 capped; 12 goal 5 accumulating; 20, 21 two prerequisites of 22;
// 30 -> 31 (same values, inherits), 30 -> 32 (other values, does not); 40 lists a missing prerequisite;
// 50 a wave quest with two values; waves 10, 15, 20 in 60, 61, 62.
std::map<std::string, std::string> QuestDataTables()
{
    // Starts from the shared tables and replaces only the quest table, so the texts the quests
    // refer to still come from the shared set.
    auto files = ShopQuestTables();
    files["TableDatas/QuestTable"] = R"({"Infos":[
        {"ID":10,"CategoryType":"RANKING_BATTLE","TaskType":"NONE","AccumulateType":"NONE","GoalCount":0},
        {"ID":11,"CategoryType":"RANKING_BATTLE","TaskType":"NONE","AccumulateType":"NONE","GoalCount":5},
        {"ID":12,"CategoryType":"RANKING_BATTLE","TaskType":"NONE","AccumulateType":"PROGRESS_COUNT",
         "GoalCount":5},
        {"ID":20,"CategoryType":"RANKING_BATTLE","TaskType":"NONE","AccumulateType":"NONE","GoalCount":1},
        {"ID":21,"CategoryType":"RANKING_BATTLE","TaskType":"NONE","AccumulateType":"NONE","GoalCount":1},
        {"ID":22,"CategoryType":"RANKING_BATTLE","TaskType":"NONE","AccumulateType":"NONE","GoalCount":1,
         "RequireIDs":[20,21]},
        {"ID":30,"CategoryType":"RANKING_BATTLE","TaskType":"NONE","AccumulateType":"PROGRESS_COUNT",
         "GoalCount":2,"IntValues":[3]},
        {"ID":31,"CategoryType":"RANKING_BATTLE","TaskType":"NONE","AccumulateType":"PROGRESS_COUNT",
         "GoalCount":9,"IntValues":[3],"RequireIDs":[30]},
        {"ID":32,"CategoryType":"RANKING_BATTLE","TaskType":"NONE","AccumulateType":"PROGRESS_COUNT",
         "GoalCount":9,"IntValues":[4],"RequireIDs":[30]},
        {"ID":40,"CategoryType":"RANKING_BATTLE","TaskType":"NONE","AccumulateType":"NONE","GoalCount":3,
         "RequireIDs":[999]},
        {"ID":50,"CategoryType":"RANKING_BATTLE","TaskType":"WAVE_MISSION_CLEAR","AccumulateType":"NONE",
         "GoalCount":1,"IntValues":[5,6],"DescriptionID":750001},
        {"ID":60,"CategoryType":"RANKING_BATTLE","TaskType":"WAVE_MISSION_CLEAR","AccumulateType":"NONE",
         "GoalCount":1,"IntValues":[10],"DescriptionID":750001},
        {"ID":61,"CategoryType":"RANKING_BATTLE","TaskType":"WAVE_MISSION_CLEAR","AccumulateType":"NONE",
         "GoalCount":1,"IntValues":[15],"DescriptionID":750001},
        {"ID":62,"CategoryType":"RANKING_BATTLE","TaskType":"WAVE_MISSION_CLEAR","AccumulateType":"NONE",
         "GoalCount":1,"IntValues":[20],"DescriptionID":750001}]})";
    return files;
}

class QuestDataTest : public ShopQuestFixture
{
protected:
    std::map<std::string, std::string> Tables() const override { return QuestDataTables(); }
    // The pointer is followed without a check, so only ids present in the table above may be asked
    // for.
    QuestData& Quest(int id_) { return *quests().GetQuest(id_); }
};

TEST_F(QuestDataTest, TheFirstStateStepFollowsTheTable)
{
    // No state step is run in this test: these are the states the fixture's setup leaves behind.
    EXPECT_EQ(Quest(10).stateType, QuestStateType::REWARD) << "goal 0 is reached at once";
    EXPECT_EQ(Quest(11).stateType, QuestStateType::PROGRESS);
    EXPECT_EQ(Quest(22).stateType, QuestStateType::WAITING);
    EXPECT_EQ(Quest(40).stateType, QuestStateType::PROGRESS) << "a missing prerequisite is dropped";
    EXPECT_TRUE(Quest(40).requireQuestList.empty());
    // Quests 31 and 32 both name 30 in RequireIDs, which is the reverse link checked here. The
    // order is that of the table, so 31 comes first.
    ASSERT_EQ(Quest(30).produceQuestList.size(), 2u);
    EXPECT_EQ(Quest(30).produceQuestList[0], &Quest(31));
    EXPECT_TRUE(Quest(30).IsNextQuest());
    // The table has 14 rows, all of one category. Quest 40 is among them, although its
    // prerequisite does not exist.
    EXPECT_EQ(quests().GetQuestDataContainer(QuestCategoryType::RANKING_BATTLE)->GetQuestCount(), 14);
    EXPECT_EQ(quests().GetQuestDataContainer(QuestCategoryType::NONE), nullptr);
}

TEST_F(QuestDataTest, SetCurrentCountCapsOrAccumulates)
{
    EXPECT_TRUE(Quest(11).SetCurrentCount(0)) << "an equal count is accepted";
    EXPECT_EQ(Quest(11).currentCount, 0);
    // 9 is cut to the goal of 5. The 4 tried next is therefore below the stored count and refused.
    EXPECT_TRUE(Quest(11).SetCurrentCount(9));
    EXPECT_EQ(Quest(11).currentCount, 5);
    EXPECT_FALSE(Quest(11).SetCurrentCount(4)) << "counts never go down";

    EXPECT_TRUE(Quest(12).SetCurrentCount(9));
    EXPECT_EQ(Quest(12).currentCount, 9);
    EXPECT_EQ(Quest(12).stateType, QuestStateType::PROGRESS) << "the state moves only in the state step";
    Quest(12).SetByState();
    EXPECT_EQ(Quest(12).stateType, QuestStateType::REWARD);
    EXPECT_TRUE(Quest(12).SetCurrentCount(11)) << "an accumulating quest counts while its reward waits";

    // The count of 5 offered below equals the stored one, which is accepted while a quest is in
    // progress. The refusal therefore comes from the REWARD state and not from the value.
    Quest(11).SetByState();
    EXPECT_EQ(Quest(11).stateType, QuestStateType::REWARD);
    EXPECT_FALSE(Quest(11).SetCurrentCount(5)) << "a capped quest stops counting at its reward";
    EXPECT_FALSE(Quest(22).SetCurrentCount(1)) << "a waiting chained quest does not count";
}

TEST_F(QuestDataTest, ASavedRecordLoadsIntoItsState)
{
    // The record holds the quest id, the count and the completed mark. A negative count is read as
    // 0, in the verified count as well.
    const IOPQuestData negative{11, -4, false};
    Quest(11).ResetData(&negative);
    EXPECT_EQ(Quest(11).currentCount, 0);
    EXPECT_EQ(Quest(11).verifiedCurrentCount, 0);
    EXPECT_EQ(Quest(11).stateType, QuestStateType::PROGRESS);

    // 7 is past the goal of 5, and loading alone moves the quest to REWARD, without a separate
    // state step.
    const IOPQuestData reached{11, 7, false};
    Quest(11).ResetData(&reached);
    EXPECT_EQ(Quest(11).stateType, QuestStateType::REWARD);

    const IOPQuestData complete{31, 0, true};
    // The completed mark outweighs the count: quest 31 has 0 of 9 and is complete all the same.
    // Quest 30 gets no record of its own and is completed through its successor.
    Quest(31).ResetData(&complete);
    EXPECT_EQ(Quest(31).stateType, QuestStateType::COMPLETE);
    EXPECT_EQ(Quest(30).stateType, QuestStateType::COMPLETE) << "its prerequisites are complete too";
    // A null record does not take the completed state away.
    Quest(31).ResetData(nullptr);
    EXPECT_EQ(Quest(31).stateType, QuestStateType::COMPLETE);
}

TEST_F(QuestDataTest, AChainedQuestStartsWhenAllItsPrerequisitesAreComplete)
{
    // The states are set by hand, so quest 22 learns of them only when its own step runs.
    Quest(20).stateType = QuestStateType::COMPLETE;
    Quest(22).SetByState();
    EXPECT_EQ(Quest(22).stateType, QuestStateType::WAITING) << "one of two prerequisites is not enough";
    Quest(21).stateType = QuestStateType::COMPLETE;
    Quest(22).SetByState();
    EXPECT_EQ(Quest(22).stateType, QuestStateType::PROGRESS);
}

TEST_F(QuestDataTest, OnlyAMatchingSuccessorInheritsTheCount)
{
    QuestData& first = Quest(30);
    // 4 is past the goal of 2 and is kept in full, because the quest accumulates. The successor
    // takes over this whole 4, not the surplus of 2.
    ASSERT_TRUE(first.SetCurrentCount(4));
    first.SetByState();
    ASSERT_EQ(first.stateType, QuestStateType::REWARD);
    // Has to come before the successors' steps, since a chained quest leaves WAITING only when its
    // prerequisite is COMPLETE.
    first.EndReward();
    ASSERT_EQ(first.stateType, QuestStateType::COMPLETE);
    EXPECT_FALSE(first.isReceiveReward) << "the flag is consumed by the step";
    Quest(31).SetByState();
    Quest(32).SetByState();
    EXPECT_EQ(Quest(31).currentCount, 4) << "same task, same values [3]";
    EXPECT_EQ(Quest(32).currentCount, 0) << "values [4] differ";
    // The inherited 4 is below quest 31's own goal of 9, so it goes on counting and does not jump
    // to its reward.
    EXPECT_EQ(Quest(31).stateType, QuestStateType::PROGRESS);
}

TEST_F(QuestDataTest, EndingTheRewardCompletesAndStopsCounting)
{
    // Capped quest in REWARD: one EndReward completes it and takes it off its task.
    QuestData& quest = Quest(11);
    quest.SetCurrentCount(5);
    quest.SetByState();
    QuestTaskAbstract* task = quests().GetTask(QuestTaskType::NONE);
    // Added by hand, so there is certainly an entry to take off. The count below runs over the
    // whole list, so a second entry left behind would show.
    task->AddActiveQuest(&quest);
    quest.EndReward();
    EXPECT_EQ(quest.stateType, QuestStateType::COMPLETE);
    EXPECT_FALSE(quest.IsCountingCondition());
    EXPECT_EQ(std::count(task->activeQuestList->begin(), task->activeQuestList->end(), &quest), 0);
}

TEST_F(QuestDataTest, DisplayedCountsAndDescriptions)
{
    // Nothing here collects or steps the quests directly, so entering the lobby is what turns the
    // cleared wave into a reward: 12 is past quest 60's wave 10.
    user().mission().ClearGameWave(12);
    world().EnterLobby();
    EXPECT_EQ(Quest(60).stateType, QuestStateType::REWARD);
    EXPECT_EQ(Quest(61).GetDisplayCurrentCount(), 12);
    EXPECT_EQ(Quest(61).GetDisplayGoalCount(), 15);
    // 12 of 15 waves is 0.8, shown as 80. The percent uses the displayed numbers and not the
    // stored count, which is still 0 of 1.
    EXPECT_EQ(Quest(61).GetProgressPercent(), 80);
    EXPECT_EQ(Quest(61).GetDescription(), "Reach wave 15");
    EXPECT_EQ(Quest(50).GetDescription(), "") << "a wave quest must name exactly one wave";
    // Quest 50 lists the waves 5 and 6, so there is no single target to show and the display falls
    // back to its GoalCount of 1.
    EXPECT_EQ(Quest(50).GetDisplayGoalCount(), 1);
    EXPECT_EQ(Quest(11).GetDisplayGoalCount(), 5);
    EXPECT_FLOAT_EQ(Quest(10).GetProgressBarValue(), 1.0f) << "a goal of 0 is full, not a division by 0";
}

TEST_F(QuestDataTest, TheWaveRule)
{
    QuestTaskAbstract* wave = quests().GetTask(QuestTaskType::WAVE_MISSION_CLEAR);
    EXPECT_EQ(wave->GetCollect(), nullptr) << "best wave 0: nothing to compare";

    // With 12 as the best wave only quest 60 is reached, as it asks for 10. Quests 61 and 62 ask
    // for 15 and 20 and stay out of the changed list.
    user().mission().ClearGameWave(12);
    QuestTaskAbstract::QuestList* changed = wave->GetCollect();
    ASSERT_NE(changed, nullptr);
    ASSERT_EQ(changed->size(), 1u);
    EXPECT_EQ((*changed)[0], &Quest(60));
    // The stored count only says whether the wave was reached, 1 or 0. The wave number appears in
    // the displayed count alone: 12 on the way to 20, or the smaller of 12 and 10.
    EXPECT_EQ(Quest(60).currentCount, 1);
    EXPECT_EQ(Quest(61).currentCount, 0);
    EXPECT_EQ(Quest(62).GetDisplayCurrentCount(), 12);
    EXPECT_EQ(Quest(60).GetDisplayCurrentCount(), 10) << "capped at the target";
    EXPECT_FALSE(log.HasError("IntValues")) << "the two-value wave quest is skipped without a message";
    // No state step has run since, so quest 60 is still in progress even though its goal of 1 is
    // met.
    EXPECT_EQ(wave->GetCollect()->size(), 1u) << "a quest at 1 that still counts joins again";
}

TEST_F(QuestDataTest, TheValueRules)
{
    struct Case
    {
        const char* name;
        QuestAccumulateType accumulate; // of quest 11 (goal 5) or 12
        int start;
        int value;
        int expected;
    };
    // The same value of 7 against a goal of 5 gives 5 when capped and 7 when accumulating. The
    // third case starts at 7, so nothing moves.
    for (const Case& c : {Case{"capped at the goal", QuestAccumulateType::NONE, 3, 7, 5},
                          Case{"accumulating", QuestAccumulateType::PROGRESS_COUNT, 3, 7, 7},
                          Case{"already there", QuestAccumulateType::PROGRESS_COUNT, 7, 7, 7}})
    {
        SCOPED_TRACE(c.name);
        QuestData& quest = Quest(c.accumulate == QuestAccumulateType::NONE ? 11 : 12);
        // Two of the cases share quest 12, so what the case before left is cleared first. State
        // and count are set after the reset, which would otherwise wipe them.
        quest.Reset();
        quest.stateType = QuestStateType::PROGRESS;
        quest.currentCount = c.start;
        // A task of its own holds just this quest, so the size of the changed list depends on
        // nothing else in the table. The active list is rebuilt once the quest is in progress and
        // added.
        QuestTaskReplaceGoalCount task;
        task.Initialize(QuestTaskType::NONE);
        task.AddQuest(&quest);
        task.ResetActiveQuest();
        QuestTaskAbstract::QuestList* changed = task.GetCollect(c.value);
        ASSERT_NE(changed, nullptr);
        EXPECT_EQ(quest.currentCount, c.expected);
        // A value that changes nothing gives an empty list, while null is kept for a value that is
        // refused, such as the -1 below.
        EXPECT_EQ(changed->size(), c.start == c.expected ? 0u : 1u);
        EXPECT_EQ(task.GetCollect(-1), nullptr);
    }

    // This task takes exactly two values. An n of 0 and a third value are both refused with null,
    // and the wrong length is also logged.
    QuestTaskOneConditionFreeCounting pair;
    pair.Initialize(QuestTaskType::NONE);
    const int zero[] = {4, 0};
    EXPECT_EQ(pair.GetCollect(zero), nullptr) << "n of 0 is refused";
    const int three[] = {4, 1, 2};
    EXPECT_EQ(pair.GetCollect(three), nullptr);
    EXPECT_TRUE(
        log.HasError("QuestTaskOneConditionFreeCounting::GetCollect userPlayValues_ length is invalid"));

    // The call without arguments ends in the base class, which logs the name of the task and
    // returns null.
    QuestTaskNoConditionFreeCounting free;
    free.Initialize(QuestTaskType::NONE);
    EXPECT_EQ(free.GetCollect(), nullptr) << "the event kind it does not take";
    EXPECT_TRUE(log.HasError("QuestTaskAbstract::GetCollect() This function must be override. this : "
                             "QuestTaskNoConditionFreeCounting"));
}

TEST_F(QuestDataTest, CountSystemAndFactory)
{
    EXPECT_EQ(QuestTaskUtil::CountSystem::Add(5, 2), 7);
    // Adding 0 leaves the count alone but is logged as an error, so callers are expected to pass a
    // real increase.
    EXPECT_EQ(QuestTaskUtil::CountSystem::Add(5, 0), 5);
    EXPECT_TRUE(log.HasError("CountSystem::Add add_ value is invaild. add_ : 0"));
    // The true sum would be 4 above the largest int, so the result stops at that limit.
    EXPECT_EQ(QuestTaskUtil::CountSystem::Add(INT_MAX - 1, 5), INT_MAX) << "saturates instead of wrapping";
    EXPECT_NE(dynamic_cast<QuestTaskWaveMissionClear*>(
                  QuestTaskFactory::CreateTask(QuestTaskType::WAVE_MISSION_CLEAR).get()),
              nullptr);
    // A type the factory does not know gives null and an error, so a caller has to check the
    // result.
    EXPECT_EQ(QuestTaskFactory::CreateTask(static_cast<QuestTaskType>(7)), nullptr);
    EXPECT_TRUE(log.HasError("QuestTaskFactory::CreateTask task is null. questTaskType : 7"));
}

TEST_F(QuestDataTest, QuestTexts)
{
    EXPECT_EQ(QuestStringFormat::Format(750001, 23), "Reach wave 23");
    EXPECT_EQ(QuestStringFormat::Format(750001, std::vector<std::string>{"7"}), "Reach wave 7");
    EXPECT_EQ(QuestStringFormat::Format(-1, 5), "");
    EXPECT_TRUE(log.HasError("stringID is INVALID_RECORD_ID"));
    // With a placeholder left over the whole text is dropped, so no half-filled sentence is
    // returned.
    EXPECT_EQ(QuestStringFormat::Format(750002, 1, 2), "") << "a placeholder without an argument";
    EXPECT_TRUE(log.HasError("descriptionID : 750002"));
}

} // namespace
} // namespace mf::test
