#pragma once
// A group of quests by id, kept in insertion order (a quest list of the ranking battle screen, or
// all quests). The container points at quests; the quest manager owns them.

#include "tables/OrderedMap.h"

#include <memory>
#include <vector>

namespace mf
{

class QuestData;

class QuestDataContainer
{
public:
    void Initialize();
    void UnInitialize();

    // Adds under the quest's id unless the id is present.
    void AddData(QuestData* quest_);
    void RemoveData(const QuestData* quest_);
    // Null for a position outside the list.
    QuestData* GetDataSearchByIndex(int index_) const;
    QuestData* GetDataSearchByID(int id_) const;

    // One state step on every quest, in list order.
    void SetState();
    int GetCompleteCount() const;
    int GetQuestCount() const;

    const std::vector<QuestData*>* questList() const { return _questList.get(); }

private:
    std::unique_ptr<OrderedMap<int, QuestData*>> _questDic;
    std::unique_ptr<std::vector<QuestData*>> _questList;
};

} // namespace mf
