/*
 * Keeps one quest's progress and moves it through WAITING, PROGRESS, REWARD and COMPLETE.
 * SetByState runs the step of the current state and then asks QuestManager to refresh its view.
 * Leaving WAITING runs the PROGRESS step at once, while the later steps wait for another call.
 * SetCurrentCount just stores a number, so a reached goal turns into REWARD at the next
 * SetByState. Quests point to each other without owning, and the require list must be filled
 * before the WAITING step, since an empty one opens the quest immediately.
 */
#include "quest/QuestData.h"

#include "app/LogManager.h"
#include "quest/QuestManager.h"
#include "quest/QuestTaskAbstract.h"
#include "tables/QuestTable.h"
#include "tables/StringTable.h"

#include <algorithm>

namespace mf
{

void QuestData::Initialize(const QuestTableInfo* info_)
{
    info = info_;
    stateType = QuestStateType::WAITING;
    requireQuestList.clear();
    produceQuestList.clear();
    currentCount = 0;
    verifiedCurrentCount = 0;
    _displayCurrentCount = 0;
    _displayGoalCount = 0;
    isReceiveReward = false;
    delegateDescription = nullptr;
    _localizationCode.clear();
    _description.clear();
}

// Clears progress only; the table row, the links to other quests and the cached description stay,
// unlike in Initialize.
void QuestData::Reset()
{
    stateType = QuestStateType::WAITING;
    currentCount = 0;
    verifiedCurrentCount = 0;
    _displayCurrentCount = 0;
}

int QuestData::id() const
{
    return info != nullptr ? info->id() : -1;
}

// Walks back through the required quests, since a finished quest implies that those before it were
// finished. With A required by B and B by C, a completed C marks B and then A.
void QuestData::_MarkRequiresComplete(QuestData* quest_)
{
    for (QuestData* require : quest_->requireQuestList)
    {
        // A chain is acyclic in sane data; the state check also stops a cycle from looping.
        if (require->stateType == QuestStateType::COMPLETE)
            continue;
        require->stateType = QuestStateType::COMPLETE;
        _MarkRequiresComplete(require);
    }
}

void QuestData::ResetData(const IOPQuestData* savedRecord_)
{
    if (savedRecord_ == nullptr)
        return;
    Reset();
    if (savedRecord_->isComplete)
    {
        stateType = QuestStateType::COMPLETE;
        _MarkRequiresComplete(this);
    }
    else
    {
        // A negative saved count is raised to 0.
        currentCount = std::max(0, savedRecord_->count);
        verifiedCurrentCount = currentCount;
        if (info != nullptr)
            stateType = QuestStateType::PROGRESS;
    }
    // Settles the state before the task is told: a saved count of 5 with a goal of 5 goes from
    // PROGRESS to REWARD here, and the test below must see that.
    SetByState();
    if (info == nullptr)
        return;
    if (QuestTaskAbstract* task = QuestManager::instance().GetTask(info->taskType()))
    {
        // A quest that no longer counts is not handed to the task.
        if (IsCountingCondition())
            task->AddActiveQuest(this);
    }
}

void QuestData::SetByState()
{
    switch (stateType)
    {
    case QuestStateType::WAITING:
        SetWaitingState();
        break;
    case QuestStateType::PROGRESS:
        SetProgressState();
        break;
    case QuestStateType::REWARD:
        SetRewardState();
        break;
    case QuestStateType::COMPLETE:
        SetCompleteState();
        break;
    default:
        LogManager::LogError("QuestData::SetState stateType is invalid. stateType : {0}", stateType);
        stateType = QuestStateType::WAITING;
        break;
    }
    QuestManager::instance().RefreshView();
}

void QuestData::SetWaitingState()
{
    if (requireQuestList.empty())
    {
        stateType = QuestStateType::PROGRESS;
    }
    else
    {
        std::size_t completeCount = 0;
        for (QuestData* require : requireQuestList)
        {
            if (require->stateType != QuestStateType::COMPLETE)
                continue;
            // Passes only at the last list entry, and only if all entries are complete: with
            // three, the count reaches 3 at the third. An incomplete one keeps the quest WAITING.
            if (++completeCount != requireQuestList.size())
                continue;
            stateType = QuestStateType::PROGRESS;
            // Carries the count over from that last entry, so a chain on the same task goes on
            // from 10 instead of starting at 0.
            if (IsAccumulateCondition(require))
                currentCount = require->currentCount;
        }
    }
    // Runs the PROGRESS step straight away, so a carried count that already meets the goal reaches
    // REWARD in the same call.
    if (stateType == QuestStateType::PROGRESS)
        SetByState();
}

void QuestData::SetProgressState()
{
    // Entering REWARD clears the flag, so the quest stays there until EndReward sets it.
    if (currentCount >= GetGoalCount())
    {
        stateType = QuestStateType::REWARD;
        isReceiveReward = false;
    }
}

void QuestData::SetRewardState()
{
    if (!isReceiveReward)
        return;
    isReceiveReward = false;
    stateType = QuestStateType::COMPLETE;
}

// Sets the flag and lets SetRewardState use it up, which takes a quest in REWARD to COMPLETE.
void QuestData::EndReward()
{
    isReceiveReward = true;
    SetByState();
    // Read after the state change: a quest that still counts stays with its task, and a completed
    // one is removed.
    if (IsCountingCondition() || info == nullptr)
        return;
    if (QuestTaskAbstract* task = QuestManager::instance().GetTask(info->taskType()))
        task->RemoveActiveQuest(this);
}

void QuestData::AddRequireQuest(QuestData* quest_)
{
    if (quest_ != nullptr &&
        std::find(requireQuestList.begin(), requireQuestList.end(), quest_) == requireQuestList.end())
        requireQuestList.push_back(quest_);
}

void QuestData::AddProduceQuest(QuestData* quest_)
{
    if (quest_ != nullptr &&
        std::find(produceQuestList.begin(), produceQuestList.end(), quest_) == produceQuestList.end())
        produceQuestList.push_back(quest_);
}

// Refuses a lower count and returns false; an equal one is accepted and returns true.
bool QuestData::SetCurrentCount(int newCount_)
{
    if (!IsCountingCondition() || currentCount > newCount_)
        return false;
    // With a goal of 10, a new count of 12 is stored as 10 for NONE, but as 12 for accumulating
    // quests, whose surplus the next quest can take over.
    if (newCount_ >= GetGoalCount() && info->accumulateType() == QuestAccumulateType::NONE)
        currentCount = GetGoalCount();
    else
        currentCount = newCount_;
    return true;
}

bool QuestData::IsCountingCondition() const
{
    if (info == nullptr)
        return false;
    // A PROGRESS_COUNT quest goes on counting in REWARD, so progress made before the reward is
    // taken is kept. A WAITING quest counts only if its row names no required quest.
    switch (stateType)
    {
    case QuestStateType::PROGRESS:
        return true;
    case QuestStateType::REWARD:
        return info->accumulateType() == QuestAccumulateType::PROGRESS_COUNT;
    case QuestStateType::WAITING:
        return !_HasRequireID();
    default:
        return false;
    }
}

bool QuestData::IsAccumulateCondition(const QuestData* requireQuest_) const
{
    if (info == nullptr || requireQuest_ == nullptr || requireQuest_->info == nullptr)
        return false;
    const QuestTableInfo& require = *requireQuest_->info;
    if (info->accumulateType() != QuestAccumulateType::PROGRESS_COUNT ||
        info->taskType() != require.taskType())
        return false;
    if (info->IsNullIntValues())
        return require.IsNullIntValues();
    if (info->GetIntValuesLength() != require.GetIntValuesLength())
        return false;
    // Values are compared by position, so 1, 2 matches 1, 2 but not 2, 1.
    for (int i = 0; i < info->GetIntValuesLength(); ++i)
    {
        if (info->GetIntValueByIndex(i) != require.GetIntValueByIndex(i))
            return false;
    }
    return true;
}

bool QuestData::IsImmediatelyCollectQuest() const
{
    return _IsCompareSaveValue(false, nullptr) && _HasRequireID();
}

bool QuestData::_HasRequireID() const
{
    return info != nullptr && info->GetRequireIDsLength() > 0;
}

// A missing task gives false, so the display getters fall back to the plain count and goal.
bool QuestData::_IsCompareSaveValue(bool logMissingTask_, const char* method_) const
{
    const QuestTaskAbstract* task =
        info != nullptr ? QuestManager::instance().GetTask(info->taskType()) : nullptr;
    if (task == nullptr)
    {
        if (logMissingTask_)
            LogManager::LogError("QuestData::{0} task is null.", method_);
        return false;
    }
    return task->GetCountingSystem() == QuestCompareSystem::COMPARE_SAVE_VALUE;
}

const std::string& QuestData::GetDescription()
{
    // The text is cached per language and rebuilt when the language code has changed since the
    // last build.
    if (_localizationCode != StringTable::languageISOCode())
        ChangeDesciption();
    return _description;
}

void QuestData::ChangeDesciption()
{
    _localizationCode = StringTable::languageISOCode();
    if (delegateDescription)
        _description = delegateDescription(this);
    else
        _description = info != nullptr ? StringTable::Get(info->descriptionID()) : std::string();
}

int QuestData::GetGoalCount() const
{
    return info != nullptr ? info->goalCount() : 0;
}

int QuestData::GetDisplayCurrentCount() const
{
    // Capped at the goal: 12 of 10 is shown as 10.
    if (_IsCompareSaveValue(true, "GetDisplayCurrentCount"))
        return std::min(_displayCurrentCount, _displayGoalCount);
    return currentCount;
}

int QuestData::GetDisplayGoalCount() const
{
    if (_IsCompareSaveValue(true, "GetDisplayGoalCount"))
        return _displayGoalCount;
    return GetGoalCount();
}

float QuestData::GetProgressBarValue() const
{
    if (info == nullptr)
        return 0;
    const int goal = GetDisplayGoalCount();
    // A goal of 0 or less is reached from the start; dividing by it would show nothing useful.
    if (goal <= 0)
        return 1;
    return static_cast<float>(GetDisplayCurrentCount()) / static_cast<float>(goal);
}

int QuestData::GetProgressPercent() const
{
    // The cast drops the fraction, so 2 of 3 gives 66.
    return static_cast<int>(GetProgressBarValue() * 100.0f);
}

} // namespace mf
