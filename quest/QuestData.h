#pragma once
// One quest in play: its state (waiting for its prerequisites, counting, reward claimable, complete),
// its count and the count a completed write last confirmed, and its links to the quests it depends
// on and the quests that depend on it. The state moves only in SetByState, after a count was written.

#include "tables/GameEnums.h"
#include "user/LocalRecords.h"

#include <functional>
#include <string>
#include <vector>

namespace mf
{

class QuestTableInfo;

class QuestData
{
public:
    void Initialize(const QuestTableInfo* info_);
    void Reset();
    // Applies a saved record; a null record is ignored.
    void ResetData(const IOPQuestData* savedRecord_);

    void SetByState();
    void SetWaitingState();
    void SetProgressState();
    void SetRewardState();
    void SetCompleteState() {}
    void EndReward();

    void AddRequireQuest(QuestData* quest_);
    void AddProduceQuest(QuestData* quest_);

    // The only way the tasks change the count: refused while the quest does not count, or when the
    // count would go down; capped at the goal unless the quest accumulates.
    bool SetCurrentCount(int newCount_);
    void SetVerifiedCurrentCount() { verifiedCurrentCount = currentCount; }
    void RollBackCurrentCount() { currentCount = verifiedCurrentCount; }

    bool IsCountingCondition() const;
    bool IsAccumulateCondition(const QuestData* requireQuest_) const;
    bool IsImmediatelyCollectQuest() const;
    bool _HasRequireID() const;
    bool IsNextQuest() const { return !produceQuestList.empty(); }

    const std::string& GetDescription();
    void ChangeDesciption();

    int id() const;
    int GetGoalCount() const;
    int GetDisplayCurrentCount() const;
    int GetDisplayGoalCount() const;
    void SetDisplayCurrentCount(int count_) { _displayCurrentCount = count_; }
    void SetDisplayGoalCount(int count_) { _displayGoalCount = count_; }
    float GetProgressBarValue() const;
    int GetProgressPercent() const;

    const QuestTableInfo* info = nullptr;
    QuestStateType stateType = QuestStateType::WAITING;
    int currentCount = 0;
    bool isReceiveReward = false;
    int verifiedCurrentCount = 0;
    std::vector<QuestData*> requireQuestList;
    std::vector<QuestData*> produceQuestList;
    std::function<std::string(QuestData*)> delegateDescription;

private:
    // Whether the quest's task compares against a saved value (so the display counts are the task's).
    bool _IsCompareSaveValue(bool logMissingTask_, const char* method_) const;
    static void _MarkRequiresComplete(QuestData* quest_);

    std::string _localizationCode;
    std::string _description;
    int _displayCurrentCount = 0;
    int _displayGoalCount = 0;
};

} // namespace mf
