#pragma once
// Owns every quest: builds the quests and their tasks from the quest table, applies the saved quest
// records, takes the game's quest events (from the first lobby entry on), hands changed quests to the
// updator for writing, and pays a claimed quest's rewards into the mail box. It is the saved "quest"
// record.

#include "battle/GameReward.h"
#include "quest/QuestData.h"
#include "quest/QuestDataContainer.h"
#include "quest/QuestTaskAbstract.h"
#include "quest/QuestUpdator.h"
#include "tables/OrderedMap.h"
#include "user/GameData.h"
#include "user/RecordOwners.h"

#include <array>
#include <concepts>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace mf
{

class QuestManager final : public GameData, public IQuestRecordOwner
{
public:
    static constexpr int INVALID = -1;
    using TaskDictionary = OrderedMap<QuestTaskType, std::unique_ptr<QuestTaskAbstract>>;

    static QuestManager& instance();

    void Initialize();
    void UnInitialize();
    void Update();

    void ResetFromServer(const std::vector<IOPQuestData>& list_) override;
    void ResetFromServer(const IOPQuestData* record_);
    void HandleOnLogOut();
    void StartLobby();

    void TriggerQuest(QuestTaskType taskType_);
    template <std::integral T> void TriggerQuest(QuestTaskType taskType_, T value_)
    {
        _CollectQuestProcess(taskType_, QuestParamValueType::ONE_PARAM, {}, static_cast<int>(value_));
    }
    void TriggerQuest(QuestTaskType taskType_, int first_, int second_);
    void TriggerQuest(QuestTaskType taskType_, int first_, int second_, int third_);

    // Claims a quest in state REWARD; anything else is ignored and the callback is not called.
    void RequestUpdateComplete(int recordID_, std::function<void()> callback_);
    void SuccessUpdateComplete(const std::vector<int>& rewardIDs_);

    QuestData* GetQuest(int id_) const { return totalDataContainer.GetDataSearchByID(id_); }
    QuestDataContainer* GetQuestDataContainer(QuestCategoryType categoryType_) const;
    QuestTaskAbstract* GetTask(QuestTaskType taskType_) const;
    void RefreshView();

    QuestData* CompleteProcessingQuest() const { return _completeProcessingQuest; }
    boost::json::object GetParam() const override;

    // IQuestRecordOwner
    GameData& questGameData() override { return *this; }
    std::vector<IOPQuestData> GetQuestRecords() const override;
    std::vector<int> GetQuestIDs() const override;

    std::vector<std::unique_ptr<QuestDataContainer>> categoryList;
    QuestDataContainer totalDataContainer;
    TaskDictionary taskDic;
    QuestUpdator questUpdator;
    GameReward reward;
    std::function<void()> delegateSuccessUpdateComplete;

    bool isTriggerActive() const { return _isTriggerActive; }
    bool isFirstEnterLobby() const { return _isFirstEnterLobby; }
    int activeRecordID() const { return _activeRecordID; }

private:
    QuestManager() = default;

    void _CollectQuestProcess(QuestTaskType taskType_, QuestParamValueType paramValueType_,
                              std::span<const int> values_, int value_);
    void _OnCompleteWrite(bool success_);
    // Starts the successors of a quest that just completed, as a claim does.
    void _StartProduceQuests(QuestData* quest_);

    std::vector<std::unique_ptr<QuestData>> _quests;
    std::array<int, 2> _twoIntValues{};
    std::array<int, 3> _threeIntValues{};
    QuestData* _completeProcessingQuest = nullptr;
    int _activeRecordID = INVALID;
    bool _isFirstEnterLobby = false;
    bool _isTriggerActive = false;
};

} // namespace mf
