/*
 * Builds one quest per table row, its links and the counting tasks, then drives them through two
 * flows. A game event goes through _CollectQuestProcess, where the task of that type picks the
 * changed quests and the updator receives them. A claim is held in _completeProcessingQuest while
 * it is written; _OnCompleteWrite then pays it through SuccessUpdateComplete and starts the
 * successors, or drops it. Before Initialize there are no quests to find, and events are ignored
 * until StartLobby.
 */
#include "quest/QuestManager.h"

#include "app/LogManager.h"
#include "quest/QuestTasks.h"
#include "tables/QuestTable.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UIManager.h"
#include "user/IOProcessManager.h"
#include "user/UserManager.h"

#include <boost/json/object.hpp>
#include <fmt/format.h>

namespace mf
{

QuestManager& QuestManager::instance()
{
    static QuestManager manager;
    return manager;
}

void QuestManager::Initialize()
{
    // A repeated call tears the old set down first, because tasks and containers hold raw pointers
    // to the quests about to be replaced.
    if (!_quests.empty() || !categoryList.empty())
        UnInitialize();
    reward.Clear();
    _isFirstEnterLobby = false;
    _isTriggerActive = false;
    _twoIntValues = {};
    _threeIntValues = {};
    _activeRecordID = INVALID;
    _completeProcessingQuest = nullptr;
    categoryList.clear();
    for (int i = static_cast<int>(QuestCategoryType::START); i < static_cast<int>(QuestCategoryType::MAX);
         ++i)
    {
        categoryList.push_back(std::make_unique<QuestDataContainer>());
        categoryList.back()->Initialize();
    }
    totalDataContainer.Initialize();
    taskDic.Clear();

    // Quests with prerequisites are linked in a second pass: a row may require a quest whose row
    // comes later and does not exist yet.
    std::vector<QuestData*> chained;
    if (const QuestTable* table = TableManager::instance().questTable())
    {
        for (const auto& [id, row] : table->GetInfoEnumerator())
        {
            // Each quest is its own heap object, so the raw pointers given to tasks and containers
            // stay valid when the vector grows.
            QuestData* quest = _quests.emplace_back(std::make_unique<QuestData>()).get();
            quest->Initialize(row);
            if (row->GetRequireIDsLength() > 0)
                chained.push_back(quest);
            // Rows of a category without a list are still quests; they only have no screen.
            if (QuestDataContainer* category = GetQuestDataContainer(row->categoryType()))
                category->AddData(quest);
            totalDataContainer.AddData(quest);
            // The first row of a task type creates the task that later rows share. If the factory
            // gives none, the quest still exists but no event can count it.
            if (!taskDic.Contains(row->taskType()))
            {
                if (std::unique_ptr<QuestTaskAbstract> task = QuestTaskFactory::CreateTask(row->taskType()))
                    taskDic.TryAdd(row->taskType(), std::move(task));
            }
            if (QuestTaskAbstract* task = GetTask(row->taskType()))
                task->AddQuest(quest);
        }
    }
    else
    {
        LogManager::LogError("QuestManager::Initialize questTable is null.");
    }

    for (QuestData* quest : chained)
    {
        for (int i = 0; i < quest->info->GetRequireIDsLength(); ++i)
        {
            // A required id that matches no quest adds no link. Otherwise both directions are set,
            // since a claim walks from the finished quest to its successors.
            if (QuestData* require = GetQuest(quest->info->FindRequireIDByIndex(i)))
            {
                quest->AddRequireQuest(require);
                require->AddProduceQuest(quest);
            }
        }
    }

    questUpdator.Initialize();
    // The state step comes after linking and before the active lists are rebuilt, because a quest
    // enters its task's list only if it counts at that moment.
    totalDataContainer.SetState();
    for (auto& [type, task] : taskDic)
        task->ResetActiveQuest();
    RecordOwners::SetQuestOwner(this);
}

// Tears down from users to owner: tasks and containers, which hold raw quest pointers, go before
// _quests frees the quests. The record owner is cleared only if it is still this manager.
void QuestManager::UnInitialize()
{
    if (RecordOwners::quest() == this)
        RecordOwners::SetQuestOwner(nullptr);
    for (auto& [type, task] : taskDic)
        task->UnInitialize();
    taskDic.Clear();
    for (std::unique_ptr<QuestDataContainer>& category : categoryList)
        category->UnInitialize();
    categoryList.clear();
    totalDataContainer.UnInitialize();
    questUpdator.UnInitialize();
    delegateSuccessUpdateComplete = nullptr;
    _quests.clear();
    _completeProcessingQuest = nullptr;
    _activeRecordID = INVALID;
    _isFirstEnterLobby = false;
    _isTriggerActive = false;
    reward.Clear();
    ClearData();
}

void QuestManager::Update()
{
    questUpdator.Update();
}

void QuestManager::ResetFromServer(const std::vector<IOPQuestData>& list_)
{
    // All records are applied before a successor is started, so the order of the records does not
    // decide whether a successor already has its own saved values. Records with an unknown id are
    // skipped.
    for (const IOPQuestData& record : list_)
        ResetFromServer(&record);
    // A quest loaded as complete starts the successors that have no record of their own, as the claim
    // did before the restart; otherwise a chain would stop at the last claimed quest.
    for (const IOPQuestData& record : list_)
    {
        if (!record.isComplete)
            continue;
        if (QuestData* quest = GetQuest(record.id))
            _StartProduceQuests(quest);
    }
}

void QuestManager::ResetFromServer(const IOPQuestData* record_)
{
    if (record_ == nullptr)
        return;
    if (QuestData* quest = GetQuest(record_->id))
        quest->ResetData(record_);
}

// Stops events and makes the next StartLobby run its first-entry sweep again; quests and their
// counts stay as they are.
void QuestManager::HandleOnLogOut()
{
    _isFirstEnterLobby = false;
    _isTriggerActive = false;
}

void QuestManager::StartLobby()
{
    // Events are opened before the sweep below, since _CollectQuestProcess would otherwise drop
    // them. The sweep covers tasks that compare a saved value, whose quests may have moved without
    // an event, and runs once until logout.
    _isTriggerActive = true;
    if (!_isFirstEnterLobby)
    {
        for (auto& [type, task] : taskDic)
        {
            if (task->GetCountingSystem() == QuestCompareSystem::COMPARE_SAVE_VALUE)
                TriggerQuest(type);
        }
        questUpdator.RequestUpdateProgress();
    }
    _isFirstEnterLobby = true;
}

void QuestManager::TriggerQuest(QuestTaskType taskType_)
{
    _CollectQuestProcess(taskType_, QuestParamValueType::NO_PARAM, {}, 0);
}

void QuestManager::TriggerQuest(QuestTaskType taskType_, int first_, int second_)
{
    // The span passed on refers to this member array, which the next event with two values
    // overwrites.
    _twoIntValues = {first_, second_};
    _CollectQuestProcess(taskType_, QuestParamValueType::ARRAY, _twoIntValues, 0);
}

void QuestManager::TriggerQuest(QuestTaskType taskType_, int first_, int second_, int third_)
{
    _threeIntValues = {first_, second_, third_};
    _CollectQuestProcess(taskType_, QuestParamValueType::ARRAY, _threeIntValues, 0);
}

// Drops the event unless events are open and the type has a task with at least one active quest.
// The value type then picks the GetCollect overload: TriggerQuest(type, 3, 5) arrives as ARRAY
// with {3, 5}, while a single 3 arrives as ONE_PARAM in value_.
void QuestManager::_CollectQuestProcess(QuestTaskType taskType_, QuestParamValueType paramValueType_,
                                        std::span<const int> values_, int value_)
{
    if (!_isTriggerActive)
        return;
    QuestTaskAbstract* task = GetTask(taskType_);
    if (task == nullptr || task->GetActiveQuestCount() == 0)
        return;
    QuestTaskAbstract::QuestList* list = nullptr;
    switch (paramValueType_)
    {
    case QuestParamValueType::NO_PARAM:
        list = task->GetCollect();
        break;
    case QuestParamValueType::ONE_PARAM:
        list = task->GetCollect(value_);
        break;
    case QuestParamValueType::ARRAY:
        list = task->GetCollect(values_);
        break;
    default:
        LogManager::LogError(
            "QuestProgress::_CollectQuestProcess paramValueType is invalid. paramValueType : {0}",
            paramValueType_);
        return;
    }
    // The list belongs to the task and is reused by its next collect, so it is handed to the
    // updator at once. Null means that the event was refused.
    if (list != nullptr && !list->empty())
        questUpdator.AddQuest(*list);
}

void QuestManager::RequestUpdateComplete(int recordID_, std::function<void()> callback_)
{
    // One claim at a time: a second one while the first is being written would pay twice.
    if (_completeProcessingQuest != nullptr)
    {
        LogManager::LogError("QuestManager::RequestUpdateComplete a claim is in progress. questID : {0}, "
                             "recordID : {1}",
                             _completeProcessingQuest->id(), recordID_);
        return;
    }
    QuestData* quest = GetQuest(recordID_);
    if (quest == nullptr || quest->stateType != QuestStateType::REWARD)
        return;
    _activeRecordID = recordID_;
    delegateSuccessUpdateComplete = std::move(callback_);
    // Must be set before the write is requested: GetQuestRecords reads it to report this quest as
    // complete while its state is still REWARD.
    _completeProcessingQuest = quest;
    IOProcessManager& pipeline = IOProcessManager::instance();
    if (!pipeline.isInitialize())
    {
        LogManager::LogError("QuestManager::RequestUpdateComplete the save pipeline is not initialized.");
        // Taking the failure path releases the claim and its callback; if _completeProcessingQuest
        // stayed set, later claims would be refused.
        _OnCompleteWrite(false);
        return;
    }
    pipeline.WriteData(IOProcessType::QUEST, SaveCallback::Bind(this, &QuestManager::_OnCompleteWrite));
}

void QuestManager::_OnCompleteWrite(bool success_)
{
    QuestData* quest = _completeProcessingQuest;
    if (quest == nullptr)
        return;
    // A claim that did not persist pays nothing: the quest stays claimable (also after a restart, where
    // the record still says so) and the next claim pays once. Paying now would pay twice.
    if (!success_)
    {
        LogManager::LogError("QuestManager::_OnCompleteWrite the claim was not saved. questID : {0}",
                             quest->id());
        _completeProcessingQuest = nullptr;
        _activeRecordID = INVALID;
        delegateSuccessUpdateComplete = nullptr;
        return;
    }
    // A quest without rewards still goes through SuccessUpdateComplete with an empty list, so it
    // completes and starts its successors without mail or popup.
    static const std::vector<int> none;
    SuccessUpdateComplete(quest->info != nullptr && quest->info->rewardIDs() ? *quest->info->rewardIDs()
                                                                             : none);
    // Released only after the payout, so a claim requested from inside the callback is still
    // refused.
    _completeProcessingQuest = nullptr;
}

// Mails the rewards, then completes the quest named by _activeRecordID, starts its successors and
// runs the callback. With no such quest, the last three are skipped, but the view is refreshed
// either way.
void QuestManager::SuccessUpdateComplete(const std::vector<int>& rewardIDs_)
{
    QuestData* quest = GetQuest(_activeRecordID);
    if (!rewardIDs_.empty())
    {
        reward.Clear();
        reward.ResetData(rewardIDs_);
        if (UserLocal* user = UserManager::instance().localUser())
            user->mail().Add(&reward);
        else
            LogManager::LogError("QuestManager::SuccessUpdateComplete the local user does not exist.");
        UILayerMessagePopup::OpenOneButton(StringTable::Get(StringTable::ID::POPUP_MESSAGE_ADD_MAIL),
                                           nullptr);
    }
    if (quest != nullptr)
    {
        // EndReward comes first because _StartProduceQuests steps the successors of a quest that
        // has already completed.
        quest->EndReward();
        _StartProduceQuests(quest);
        _activeRecordID = INVALID;
        // The callback is moved out and the member cleared before the call, so the running
        // function stays alive even if the member is reset meanwhile.
        std::function<void()> callback = std::move(delegateSuccessUpdateComplete);
        delegateSuccessUpdateComplete = nullptr;
        if (callback)
            callback();
    }
    RefreshView();
}

void QuestManager::_StartProduceQuests(QuestData* quest_)
{
    for (QuestData* produce : quest_->produceQuestList)
    {
        // The order matters: the state step decides whether the successor counts, and it must be
        // on the active list before the trigger, because an event for a task with no active quests
        // is dropped. While records load before the lobby, the trigger has no effect.
        produce->SetByState();
        QuestTaskAbstract* task = produce->info != nullptr ? GetTask(produce->info->taskType()) : nullptr;
        if (task == nullptr)
            continue;
        if (produce->IsCountingCondition())
            task->AddActiveQuest(produce);
        if (produce->IsImmediatelyCollectQuest())
            TriggerQuest(produce->info->taskType());
    }
}

QuestDataContainer* QuestManager::GetQuestDataContainer(QuestCategoryType categoryType_) const
{
    // The raw enum value is the position in categoryList. A value outside the list gives null,
    // which Initialize uses to leave such a quest without a category.
    const int index = static_cast<int>(categoryType_);
    if (index < 0 || index >= static_cast<int>(categoryList.size()))
        return nullptr;
    return categoryList[static_cast<std::size_t>(index)].get();
}

QuestTaskAbstract* QuestManager::GetTask(QuestTaskType taskType_) const
{
    const std::unique_ptr<QuestTaskAbstract>* found = taskDic.Find(taskType_);
    return found != nullptr ? found->get() : nullptr;
}

void QuestManager::RefreshView()
{
    UIManager::instance().RefreshUILayer(UILayerType::LOBBY_RANKING_BATTLE);
}

// Lists the updator's quests in progress plus the quest being claimed, without listing it twice.
// With 4 and 7 in progress and 9 claimed, the result is 4, 7, 9 with only 9 complete; with 7
// claimed, it is 4 and 7 with 7 complete.
std::vector<IOPQuestData> QuestManager::GetQuestRecords() const
{
    std::vector<IOPQuestData> records;
    const std::vector<QuestData*>& progress = questUpdator.progressQuestList();
    records.reserve(progress.size() + 1);
    bool claimedListed = false;
    for (const QuestData* quest : progress)
    {
        const bool claimed = quest == _completeProcessingQuest;
        claimedListed = claimedListed || claimed;
        records.push_back({quest->id(), quest->currentCount, claimed});
    }
    if (_completeProcessingQuest != nullptr && !claimedListed)
        records.push_back({_completeProcessingQuest->id(), _completeProcessingQuest->currentCount, true});
    return records;
}

std::vector<int> QuestManager::GetQuestIDs() const
{
    std::vector<int> ids;
    if (const std::vector<QuestData*>* list = totalDataContainer.questList())
    {
        ids.reserve(list->size());
        for (const QuestData* quest : *list)
            ids.push_back(quest->id());
    }
    return ids;
}

boost::json::object QuestManager::GetParam() const
{
    boost::json::object param;
    for (const IOPQuestData& record : GetQuestRecords())
    {
        boost::json::object column;
        column["questID"] = record.id;
        column["questCount"] = record.count;
        column["questComplete"] = record.isComplete;
        // The key carries the id, so quest 12 is stored under "quest_12" and each quest has its
        // own entry.
        param[fmt::format("{0}_{1}", "quest", record.id)] = std::move(column);
    }
    return param;
}

} // namespace mf
