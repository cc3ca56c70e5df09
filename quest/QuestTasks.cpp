/*
 * Turns game events into new quest counts. Each GetCollect override walks the task's active
 * quests, keeps those that pass IsCollectCondition, tests the event against the int values of the
 * quest's row, and passes the new count to _Count, directly or through _Add. Quests that took the
 * count gather in the shared update list, whose address is the result. A null result means the
 * event was refused before any quest was looked at, while an empty list means that no count
 * changed. CreateTask picks the rule for a task type and initialises it.
 */
#include "quest/QuestTasks.h"

#include "app/LogManager.h"
#include "quest/QuestData.h"
#include "quest/QuestStringFormat.h"
#include "tables/QuestTable.h"
#include "user/UserManager.h"

namespace mf
{

// Lets _Begin return a reference when there is no active list; a temporary list would be gone
// before the caller's loop read it.
const QuestTaskAbstract::QuestList QuestTaskCollecting::_empty;

// The clearing happens here, so a collect that returns null before this call leaves the previous
// results in updateQuestList. Read the returned pointer, not the field.
const QuestTaskAbstract::QuestList& QuestTaskCollecting::_Begin()
{
    updateQuestList.clear();
    return activeQuestList ? *activeQuestList : _empty;
}

void QuestTaskCollecting::_Count(QuestData* quest_, int newCount_)
{
    if (quest_->SetCurrentCount(newCount_))
        updateQuestList.push_back(quest_);
}

void QuestTaskCollecting::_Add(QuestData* quest_, int add_)
{
    _Count(quest_, QuestTaskUtil::CountSystem::Add(quest_->currentCount, add_));
}

void QuestTaskCollecting::_LogRow(const QuestData* quest_) const
{
    LogManager::LogError("{0}::GetCollect quest IntValues is null or invalid. ID : {1}, taskType : {2}",
                         GetTaskName(), quest_->id(), taskType);
}

void QuestTaskCollecting::_LogLength(std::size_t length_) const
{
    LogManager::LogError("{0}::GetCollect userPlayValues_ length is invalid. userPlayValues_.Length : {1}",
                         GetTaskName(), length_);
}

// The wave a wave quest names, or -1 when its row does not name exactly one.
static int TargetWave(const QuestData* quest_)
{
    // The null tests come first because the length is read through info. Callers test for a value
    // below 0, so a row that holds a negative wave counts as having no target too.
    if (quest_ == nullptr || quest_->info == nullptr || quest_->info->GetIntValuesLength() != 1)
        return -1;
    return quest_->info->GetIntValueByIndex(0);
}

// The event carries no value: the best wave comes from the local user's mission data. The display
// counts waves while the real count is only 0 or 1. With a target of 10, a best wave of 7 displays
// 7 and counts nothing; a best wave of 12 displays 10 and sets the count to 1.
QuestTaskAbstract::QuestList* QuestTaskWaveMissionClear::GetCollect()
{
    const UserLocal* user = UserManager::instance().localUser();
    const int bestWave = user != nullptr ? user->mission().clearWave() : 0;
    // Zero stands both for a missing local user and for no cleared wave.
    if (bestWave == 0)
        return nullptr;
    for (QuestData* quest : _Begin())
    {
        if (!IsCollectCondition(quest))
            continue;
        const int target = TargetWave(quest);
        if (target < 0)
            continue;
        if (bestWave < target)
        {
            // Only the displayed progress moves; the quest stays out of the update list.
            quest->SetDisplayCurrentCount(bestWave);
            continue;
        }
        quest->SetDisplayCurrentCount(target);
        // Sets the count to 1 instead of adding, so clearing more waves later cannot raise it
        // further.
        _Count(quest, 1);
    }
    return &updateQuestList;
}

std::string QuestTaskWaveMissionClear::GetDescription(QuestData* quest_)
{
    const int target = TargetWave(quest_);
    if (target < 0)
        return "";
    // Reading info needs no test of its own here: TargetWave has already returned -1 for a null
    // quest or a null info.
    return QuestStringFormat::Format(quest_->info->descriptionID(), target);
}

// The goal is given in waves to match the display count set in GetCollect, for example 7 of 10. A
// row without a usable target shows a goal of 1.
int QuestTaskWaveMissionClear::GetDisplayGoalCount(const QuestData* quest_) const
{
    const int target = TargetWave(quest_);
    return target < 0 ? 1 : target;
}

QuestTaskAbstract::QuestList* QuestTaskNoConditionOneCounting::GetCollect()
{
    for (QuestData* quest : _Begin())
    {
        if (IsCollectCondition(quest))
            _Add(quest, 1);
    }
    return &updateQuestList;
}

QuestTaskAbstract::QuestList* QuestTaskNoConditionFreeCounting::GetCollect(int userPlayValue_)
{
    // Zero and negative amounts are refused, so an event cannot lower a count.
    if (userPlayValue_ <= 0)
        return nullptr;
    for (QuestData* quest : _Begin())
    {
        if (IsCollectCondition(quest))
            _Add(quest, userPlayValue_);
    }
    return &updateQuestList;
}

// Counts one when the event equals the row's single value. Zero is accepted as an event value
// here, unlike in the threshold rule, which refuses it.
QuestTaskAbstract::QuestList* QuestTaskOneConditionOneCounting::GetCollect(int userPlayValue_)
{
    if (userPlayValue_ < 0)
        return nullptr;
    for (QuestData* quest : _Begin())
    {
        if (!IsCollectCondition(quest))
            continue;
        // A malformed row is logged and skipped on its own, so the remaining quests still get
        // their count.
        if (quest->info->GetIntValuesLength() != 1)
        {
            _LogRow(quest);
            continue;
        }
        if (quest->info->GetIntValueByIndex(0) == userPlayValue_)
            _Add(quest, 1);
    }
    return &updateQuestList;
}

// The row's value is a minimum. An event of 30 counts for rows of 20 and 30 but not for 40, and
// adds one however far it is above.
QuestTaskAbstract::QuestList* QuestTaskOneConditionMoreAndOneCounting::GetCollect(int userPlayValue_)
{
    if (userPlayValue_ <= 0)
        return nullptr;
    for (QuestData* quest : _Begin())
    {
        if (!IsCollectCondition(quest))
            continue;
        if (quest->info->GetIntValuesLength() != 1)
        {
            _LogRow(quest);
            continue;
        }
        if (userPlayValue_ >= quest->info->GetIntValueByIndex(0))
            _Add(quest, 1);
    }
    return &updateQuestList;
}

QuestTaskAbstract::QuestList* QuestTaskOneOfManyConditionsOneCounting::GetCollect(int userPlayValue_)
{
    for (QuestData* quest : _Begin())
    {
        if (!IsCollectCondition(quest))
            continue;
        if (quest->info->GetIntValuesLength() == 0)
        {
            LogManager::LogError("{0}::GetCollect IntValues is null or Length 0. taskType : {1}",
                                 GetTaskName(), taskType);
            continue;
        }
        // One match is enough and adds one: for a row of 3, 5 and 8, an event of 5 counts once.
        if (quest->info->HasValue(userPlayValue_))
            _Add(quest, 1);
    }
    return &updateQuestList;
}

// The event value replaces the count instead of being added, and only upwards: at a count of 7, an
// event of 5 is skipped.
QuestTaskAbstract::QuestList* QuestTaskReplaceGoalCount::GetCollect(int userPlayValue_)
{
    if (userPlayValue_ < 0)
        return nullptr;
    for (QuestData* quest : _Begin())
    {
        if (!IsCollectCondition(quest) || quest->currentCount >= userPlayValue_)
            continue;
        // Only quests with accumulate type NONE stop at their goal. With a goal of 10, an event of
        // 12 stores 10 for them and 12 for the other types.
        const bool capped = quest->info->accumulateType() == QuestAccumulateType::NONE &&
                            quest->GetGoalCount() < userPlayValue_;
        _Count(quest, capped ? quest->GetGoalCount() : userPlayValue_);
    }
    return &updateQuestList;
}

QuestTaskAbstract::QuestList*
QuestTaskFreeConditionOneCounting::GetCollect(std::span<const int> userPlayValues_)
{
    if (userPlayValues_.empty())
    {
        _LogLength(userPlayValues_.size());
        return nullptr;
    }
    for (QuestData* quest : _Begin())
    {
        // A row without int values is passed over silently here, whereas the rules with fixed
        // conditions log it.
        if (!IsCollectCondition(quest) || quest->info->IsNullIntValues())
            continue;
        if (QuestTaskUtil::IntCompare::CompareAllValueType(quest->info, userPlayValues_))
            _Add(quest, 1);
    }
    return &updateQuestList;
}

QuestTaskAbstract::QuestList*
QuestTaskOneConditionFreeCounting::GetCollect(std::span<const int> userPlayValues_)
{
    // The values are a condition and an amount, in that order. The size is checked first because
    // indexing a span past its end is undefined.
    if (userPlayValues_.size() != 2)
    {
        _LogLength(userPlayValues_.size());
        return nullptr;
    }
    const int condition = userPlayValues_[0];
    const int add = userPlayValues_[1];
    if (add <= 0)
        return nullptr;
    for (QuestData* quest : _Begin())
    {
        if (!IsCollectCondition(quest))
            continue;
        // Extra values in the row are allowed; only the first is compared. The event values 4 and
        // 3 add 3 to quests whose first value is 4.
        if (quest->info->GetIntValuesLength() == 0)
        {
            _LogRow(quest);
            continue;
        }
        if (quest->info->GetIntValueByIndex(0) == condition)
            _Add(quest, add);
    }
    return &updateQuestList;
}

QuestTaskAbstract::QuestList*
QuestTaskTwoConditionFreeCounting::GetCollect(std::span<const int> userPlayValues_)
{
    if (userPlayValues_.size() != 3)
    {
        _LogLength(userPlayValues_.size());
        return nullptr;
    }
    const int first = userPlayValues_[0];
    const int second = userPlayValues_[1];
    const int add = userPlayValues_[2];
    if (add <= 0)
        return nullptr;
    for (QuestData* quest : _Begin())
    {
        if (!IsCollectCondition(quest))
            continue;
        if (quest->info->GetIntValuesLength() < 2)
        {
            _LogRow(quest);
            continue;
        }
        // Both conditions must match in order: event values 2, 5 and 3 add 3 to a row starting 2,
        // 5, but nothing to one starting 5, 2.
        if (quest->info->GetIntValueByIndex(0) == first && quest->info->GetIntValueByIndex(1) == second)
            _Add(quest, add);
    }
    return &updateQuestList;
}

std::unique_ptr<QuestTaskAbstract> QuestTaskFactory::CreateTask(QuestTaskType questTaskType_)
{
    std::unique_ptr<QuestTaskAbstract> task;
    // A task type without a case here leaves the pointer null and ends in the logged null return,
    // so a new rule has to be added to this switch.
    switch (questTaskType_)
    {
    case QuestTaskType::NONE:
        task = std::make_unique<QuestTaskNoConditionOneCounting>();
        break;
    case QuestTaskType::WAVE_MISSION_CLEAR:
        task = std::make_unique<QuestTaskWaveMissionClear>();
        break;
    }
    if (!task)
    {
        LogManager::LogError("QuestTaskFactory::CreateTask task is null. questTaskType : {0}",
                             questTaskType_);
        return nullptr;
    }
    task->Initialize(questTaskType_);
    return task;
}

} // namespace mf
