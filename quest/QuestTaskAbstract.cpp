/*
 * Keeps the quests of one task type and the smaller active list that events walk, and supplies
 * helpers for counting and comparing values. AddQuest registers a quest, ResetActiveQuest rebuilds
 * the active list, and AddActiveQuest and RemoveActiveQuest adjust it between rebuilds. Initialize
 * must run first, since without the lists a quest is not added.
 */
#include "quest/QuestTaskAbstract.h"

#include "app/LogManager.h"
#include "quest/QuestData.h"
#include "tables/QuestTable.h"
#include "tables/StringTable.h"

#include <algorithm>
#include <climits>

namespace mf
{

void QuestTaskAbstract::Initialize(QuestTaskType taskType_)
{
    taskType = taskType_;
    questDic = std::make_unique<OrderedMap<int, QuestData*>>();
    questList = std::make_unique<QuestList>();
    activeQuestList = std::make_unique<QuestList>();
    // The hook runs last, so an override can already use the lists; in UnInitialize it also runs
    // last, when they are gone.
    _Initialize();
}

void QuestTaskAbstract::UnInitialize()
{
    questDic.reset();
    questList.reset();
    activeQuestList.reset();
    _UnInitialize();
}

std::string QuestTaskAbstract::GetDescription(QuestData* quest_)
{
    if (quest_ == nullptr || quest_->info == nullptr)
        return "";
    return StringTable::Get(quest_->info->descriptionID());
}

int QuestTaskAbstract::GetDisplayGoalCount(const QuestData* quest_) const
{
    return quest_ != nullptr ? quest_->GetGoalCount() : 0;
}

QuestTaskAbstract::QuestList* QuestTaskAbstract::GetCollect()
{
    // The three base versions of GetCollect log and return null, so an event of a kind the task
    // does not override changes no quest.
    LogManager::LogError("QuestTaskAbstract::GetCollect() This function must be override. this : {0}",
                         GetTaskName());
    return nullptr;
}

QuestTaskAbstract::QuestList* QuestTaskAbstract::GetCollect(int /*userPlayValue_*/)
{
    LogManager::LogError(
        "QuestTaskAbstract::GetCollect<T>(T userPlayValue_) This function must be override. this : {0}",
        GetTaskName());
    return nullptr;
}

QuestTaskAbstract::QuestList* QuestTaskAbstract::GetCollect(std::span<const int> /*userPlayValues_*/)
{
    LogManager::LogError(
        "QuestTaskAbstract::GetCollect<T>(T[] userPlayValues_) This function must be override. this : {0}",
        GetTaskName());
    return nullptr;
}

void QuestTaskAbstract::AddQuest(QuestData* quest_)
{
    if (quest_ == nullptr || !questDic || questDic->Contains(quest_->id()))
        return;
    // The delegate captures this task, so it may be called only while the task is alive.
    quest_->delegateDescription = [this](QuestData* described_)
    {
        return GetDescription(described_);
    };
    quest_->SetDisplayGoalCount(GetDisplayGoalCount(quest_));
    questDic->TryAdd(quest_->id(), quest_);
    questList->push_back(quest_);
}

int QuestTaskAbstract::ResetActiveQuest()
{
    if (!activeQuestList)
        return 0;
    activeQuestList->clear();
    for (const auto& [id, quest] : *questDic)
    {
        if (quest->IsCountingCondition())
            activeQuestList->push_back(quest);
    }
    return GetActiveQuestCount();
}

void QuestTaskAbstract::AddActiveQuest(QuestData* quest_)
{
    if (!activeQuestList || quest_ == nullptr)
        return;
    // The search keeps a quest from being listed twice, which would let one event count it twice.
    if (std::find(activeQuestList->begin(), activeQuestList->end(), quest_) == activeQuestList->end())
        activeQuestList->push_back(quest_);
}

void QuestTaskAbstract::RemoveActiveQuest(QuestData* quest_)
{
    if (!activeQuestList)
        return;
    activeQuestList->erase(std::remove(activeQuestList->begin(), activeQuestList->end(), quest_),
                           activeQuestList->end());
}

int QuestTaskUtil::CountSystem::Add(int old_, int add_)
{
    if (add_ > 0)
        return old_ > INT_MAX - add_ ? INT_MAX : old_ + add_; // a count saturates, it never wraps
    LogManager::LogError("CountSystem::Add add_ value is invaild. add_ : {0}", add_);
    return old_;
}

bool QuestTaskUtil::IntCompare::CompareAllValueType(const QuestTableInfo* row_, std::span<const int> values_)
{
    if (row_ == nullptr || !row_->intValues())
        return false;
    return CompareAllValueType(*row_->intValues(), values_);
}

bool QuestTaskUtil::IntCompare::CompareAllValueType(const std::vector<int>& list_,
                                                    std::span<const int> values_)
{
    // Passing both ends also compares the lengths: {3, 5} does not match {3}, and two empty lists
    // match.
    return std::equal(list_.begin(), list_.end(), values_.begin(), values_.end());
}

bool QuestTaskUtil::IntCompare::CompareOneOfThemType(const std::vector<int>& questValues_, int value_)
{
    return std::find(questValues_.begin(), questValues_.end(), value_) != questValues_.end();
}

} // namespace mf
