#pragma once
// The counting rules. The wave-clear rule is the one the game reports; the plain rule counts one per
// event; the others serve task types that carry an event value or a list of values.

#include "quest/QuestTaskAbstract.h"

namespace mf
{

// The rules that count: each reuses one update list for every collect, so a collect allocates nothing
// and its caller consumes the list before the task's next collect.
class QuestTaskCollecting : public QuestTaskAbstract
{
public:
    using QuestTaskAbstract::GetCollect;
    QuestCompareSystem GetCountingSystem() const override
    {
        return QuestCompareSystem::UNIQUE_COUNT_NOT_COMPARE;
    }

    QuestList updateQuestList;

protected:
    void _Initialize() override { updateQuestList.clear(); }
    void _UnInitialize() override { updateQuestList.clear(); }
    // Clears the update list and gives the active quests to walk (empty before Initialize).
    const QuestList& _Begin();
    // SetCurrentCount, and the quest joins the update list when it took the count.
    void _Count(QuestData* quest_, int newCount_);
    // count + n through CountSystem.Add.
    void _Add(QuestData* quest_, int add_);
    void _LogRow(const QuestData* quest_) const;
    void _LogLength(std::size_t length_) const;

private:
    static const QuestList _empty;
};

class QuestTaskWaveMissionClear final : public QuestTaskCollecting
{
public:
    using QuestTaskCollecting::GetCollect;
    QuestList* GetCollect() override;
    std::string GetDescription(QuestData* quest_) override;
    int GetDisplayGoalCount(const QuestData* quest_) const override;
    QuestCompareSystem GetCountingSystem() const override { return QuestCompareSystem::COMPARE_SAVE_VALUE; }
    const char* GetTaskName() const override { return "QuestTaskWaveMissionClear"; }
};

class QuestTaskNoConditionOneCounting final : public QuestTaskCollecting
{
public:
    using QuestTaskCollecting::GetCollect;
    QuestList* GetCollect() override;
    const char* GetTaskName() const override { return "QuestTaskNoConditionOneCounting"; }
};

class QuestTaskNoConditionFreeCounting final : public QuestTaskCollecting
{
public:
    using QuestTaskCollecting::GetCollect;
    QuestList* GetCollect(int userPlayValue_) override;
    const char* GetTaskName() const override { return "QuestTaskNoConditionFreeCounting"; }
};

class QuestTaskOneConditionOneCounting final : public QuestTaskCollecting
{
public:
    using QuestTaskCollecting::GetCollect;
    QuestList* GetCollect(int userPlayValue_) override;
    const char* GetTaskName() const override { return "QuestTaskOneConditionOneCounting"; }
};

class QuestTaskOneConditionMoreAndOneCounting final : public QuestTaskCollecting
{
public:
    using QuestTaskCollecting::GetCollect;
    QuestList* GetCollect(int userPlayValue_) override;
    const char* GetTaskName() const override { return "QuestTaskOneConditionMoreAndOneCounting"; }
};

class QuestTaskOneOfManyConditionsOneCounting final : public QuestTaskCollecting
{
public:
    using QuestTaskCollecting::GetCollect;
    QuestList* GetCollect(int userPlayValue_) override;
    const char* GetTaskName() const override { return "QuestTaskOneOfManyConditionsOneCounting"; }
};

class QuestTaskReplaceGoalCount final : public QuestTaskCollecting
{
public:
    using QuestTaskCollecting::GetCollect;
    QuestList* GetCollect(int userPlayValue_) override;
    const char* GetTaskName() const override { return "QuestTaskReplaceGoalCount"; }
};

class QuestTaskFreeConditionOneCounting final : public QuestTaskCollecting
{
public:
    using QuestTaskCollecting::GetCollect;
    QuestList* GetCollect(std::span<const int> userPlayValues_) override;
    const char* GetTaskName() const override { return "QuestTaskFreeConditionOneCounting"; }
};

class QuestTaskOneConditionFreeCounting final : public QuestTaskCollecting
{
public:
    using QuestTaskCollecting::GetCollect;
    QuestList* GetCollect(std::span<const int> userPlayValues_) override;
    const char* GetTaskName() const override { return "QuestTaskOneConditionFreeCounting"; }
};

class QuestTaskTwoConditionFreeCounting final : public QuestTaskCollecting
{
public:
    using QuestTaskCollecting::GetCollect;
    QuestList* GetCollect(std::span<const int> userPlayValues_) override;
    const char* GetTaskName() const override { return "QuestTaskTwoConditionFreeCounting"; }
};

// A task type whose rule is not written: every list event is refused.
class QuestTaskIncomplete final : public QuestTaskAbstract
{
public:
    using QuestTaskAbstract::GetCollect;
    QuestList* GetCollect(std::span<const int> /*userPlayValues_*/) override { return nullptr; }
    QuestCompareSystem GetCountingSystem() const override { return QuestCompareSystem::NONE; }
    const char* GetTaskName() const override { return "QuestTaskIncomplete"; }
};

class QuestTaskFactory
{
public:
    // The rule of a task type, initialised with it; null (logged) for a type without one.
    static std::unique_ptr<QuestTaskAbstract> CreateTask(QuestTaskType questTaskType_);
};

} // namespace mf
