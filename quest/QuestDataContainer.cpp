/*
 * Holds the same non-owning quest pointers twice, in a dictionary for lookup by id and in a vector
 * for position and order, and changes both together so they stay in step. Both exist only between
 * Initialize and UnInitialize; outside that span adding and removing do nothing, lookups give null
 * and counts give 0.
 */
#include "quest/QuestDataContainer.h"

#include "quest/QuestData.h"

#include <algorithm>

namespace mf
{

void QuestDataContainer::Initialize()
{
    _questDic = std::make_unique<OrderedMap<int, QuestData*>>();
    _questList = std::make_unique<std::vector<QuestData*>>();
}

void QuestDataContainer::UnInitialize()
{
    _questDic.reset();
    _questList.reset();
}

void QuestDataContainer::AddData(QuestData* quest_)
{
    if (!_questDic || quest_ == nullptr)
        return;
    // The list grows only when the dictionary accepted the id, so a second quest with a known id
    // changes neither.
    if (_questDic->TryAdd(quest_->id(), quest_))
        _questList->push_back(quest_);
}

void QuestDataContainer::RemoveData(const QuestData* quest_)
{
    if (!_questDic || quest_ == nullptr)
        return;
    QuestData* const* stored = _questDic->Find(quest_->id());
    if (stored == nullptr)
        return;
    // The stored pointer, not the argument, is what leaves the list; a different object with the
    // same id therefore still removes the entry from both.
    const QuestData* removed = *stored;
    _questDic->Remove(quest_->id());
    _questList->erase(std::remove(_questList->begin(), _questList->end(), removed), _questList->end());
}

QuestData* QuestDataContainer::GetDataSearchByIndex(int index_) const
{
    if (!_questList || index_ < 0 || index_ >= static_cast<int>(_questList->size()))
        return nullptr;
    return (*_questList)[static_cast<std::size_t>(index_)];
}

QuestData* QuestDataContainer::GetDataSearchByID(int id_) const
{
    if (!_questDic)
        return nullptr;
    QuestData* const* found = _questDic->Find(id_);
    return found != nullptr ? *found : nullptr;
}

void QuestDataContainer::SetState()
{
    if (!_questList)
        return;
    for (QuestData* quest : *_questList)
        quest->SetByState();
}

int QuestDataContainer::GetCompleteCount() const
{
    if (!_questList)
        return 0;
    return static_cast<int>(std::count_if(_questList->begin(), _questList->end(),
                                          [](const QuestData* quest_)
                                          { return quest_->stateType == QuestStateType::COMPLETE; }));
}

int QuestDataContainer::GetQuestCount() const
{
    return _questList ? static_cast<int>(_questList->size()) : 0;
}

} // namespace mf
