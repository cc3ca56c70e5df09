#pragma once
// A quest task is the counting rule of every quest of one task type: on an event it walks the quests
// that count now (the active list), raises their counts through QuestData::SetCurrentCount and hands
// back the quests it changed, so that their counts can be written. It also gives each quest its
// description and displayed goal.

#include "tables/GameEnums.h"
#include "tables/OrderedMap.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace mf
{

class QuestData;
class QuestTableInfo;

class QuestTaskAbstract
{
public:
    static constexpr int INVALID = -1;
    using QuestList = std::vector<QuestData*>;

    virtual ~QuestTaskAbstract() = default;

    virtual void Initialize(QuestTaskType taskType_);
    virtual std::string GetDescription(QuestData* quest_);
    virtual int GetDisplayGoalCount(const QuestData* quest_) const;
    // The three kinds of event; a rule overrides the one it takes. The list returned is the task's own
    // and is reused by its next collect; null when the event is refused.
    virtual QuestList* GetCollect();
    virtual QuestList* GetCollect(int userPlayValue_);
    virtual QuestList* GetCollect(std::span<const int> userPlayValues_);
    virtual QuestCompareSystem GetCountingSystem() const = 0;
    // The class name, for messages.
    virtual const char* GetTaskName() const = 0;

    void UnInitialize();
    // Binds the quest's description and displayed goal to this task and adds it (once).
    void AddQuest(QuestData* quest_);
    // Rebuilds the active list from every quest of the task that counts now.
    int ResetActiveQuest();
    void AddActiveQuest(QuestData* quest_);
    void RemoveActiveQuest(QuestData* quest_);
    int GetActiveQuestCount() const
    {
        return activeQuestList ? static_cast<int>(activeQuestList->size()) : 0;
    }
    bool IsCollectCondition(const QuestData* quest_) const { return _IsCollectCondition(quest_); }

    QuestTaskType taskType = QuestTaskType::NONE;
    std::unique_ptr<OrderedMap<int, QuestData*>> questDic;
    std::unique_ptr<QuestList> questList;
    std::unique_ptr<QuestList> activeQuestList;

protected:
    virtual bool _IsCollectCondition(const QuestData* /*quest_*/) const { return true; }
    virtual void _Initialize() {}
    virtual void _UnInitialize() {}
};

class QuestTaskUtil
{
public:
    struct CountSystem
    {
        static constexpr int INVALID = -1;
        // old_ + add_ for a positive add_; otherwise logged and old_.
        static int Add(int old_, int add_);
    };

    struct IntCompare
    {
        // The row's IntValues are present, as long as values_ and equal position by position.
        static bool CompareAllValueType(const QuestTableInfo* row_, std::span<const int> values_);
        static bool CompareAllValueType(const std::vector<int>& list_, std::span<const int> values_);
        static bool CompareOneOfThemType(const std::vector<int>& questValues_, int value_);
    };
};

} // namespace mf
