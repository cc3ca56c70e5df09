/*
 * Carries changed quests from collection to a finished save. AddQuest puts them in the progress
 * list, or in the spare map while a write is in flight; Update moves the spares over and starts
 * the next request; the completion then settles counts and states and empties the list. The list
 * and the map beside it work as a pair: the map, keyed by quest id, keeps a quest from being
 * listed twice.
 */
#include "quest/QuestUpdator.h"

#include "app/LogManager.h"
#include "engine/Engine.h"
#include "quest/QuestData.h"
#include "quest/QuestManager.h"
#include "quest/QuestTaskAbstract.h"
#include "tables/QuestTable.h"
#include "user/IOProcessManager.h"

namespace mf
{

// Drops the pending quests without undoing their counts; CancelProgressQuest is the call that
// rolls back.
void QuestUpdator::Initialize()
{
    _progressQuestList.clear();
    _progressQuestDic.Clear();
    _spareQuestDic.Clear();
    _requestUpdateTime.reset();
    _isServerRequesting = false;
}

void QuestUpdator::UnInitialize()
{
    Initialize();
}

bool QuestUpdator::IsLobbyScene()
{
    return engine::Engine::Exists() &&
           engine::Engine::Current().GetScene().activeSceneName() == LOBBY_SCENE_NAME;
}

void QuestUpdator::Update()
{
    // Battles only collect; what they changed is written back in the lobby.
    if (!IsLobbyScene())
        return;
    // Runs before the interval test and the request, so that changes set aside during the last
    // write join this one.
    if (!_isServerRequesting)
        _MoveSpareQuest();
    // No time is stored until the first request, so that one goes out at once. After a request at
    // 10.00 s, an update at 10.05 s returns here and one at 10.12 s goes on.
    if (_requestUpdateTime)
    {
        const std::chrono::duration<double> since = IOProcessAbstract::NowUtc() - *_requestUpdateTime;
        if (since.count() < REQUEST_UPDATE_CALL_INTERVAL)
            return;
    }
    RequestUpdateProgress();
}

// A direct call skips the lobby and interval tests of Update; only an empty list or a write in
// flight stops it.
void QuestUpdator::RequestUpdateProgress()
{
    if (_progressQuestList.empty() || _isServerRequesting)
        return;
    _requestUpdateTime = IOProcessAbstract::NowUtc();
    // Walks from the back so that an erase does not shift the entries still to be visited. Quests
    // already COMPLETE leave the list, so the completion does not work out their state again.
    for (std::size_t i = _progressQuestList.size(); i-- > 0;)
    {
        if (_progressQuestList[i]->stateType == QuestStateType::COMPLETE)
            _progressQuestList.erase(_progressQuestList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Set before the completion can run, since that clears it. Set afterwards, it would stay true
    // after the immediate failure below and block later requests.
    _isServerRequesting = true;
    IOProcessManager& pipeline = IOProcessManager::instance();
    if (!pipeline.isInitialize())
    {
        // Nothing would ever answer; a write that cannot happen counts as a failed one.
        LogManager::LogError("QuestUpdator::RequestUpdateProgress the save pipeline is not initialized.");
        _OnWriteComplete(false);
        return;
    }
    pipeline.WriteData(IOProcessType::QUEST, SaveCallback::Bind(this, &QuestUpdator::_OnWriteComplete));
}

void QuestUpdator::_OnWriteComplete(bool /*success_*/)
{
    // A failed write advances the quests as a successful one does: nothing is retried.
    _SuccessUpdateProgress();
}

void QuestUpdator::_SuccessUpdateProgress()
{
    _isServerRequesting = false;
    QuestManager& manager = QuestManager::instance();
    for (QuestData* quest : _progressQuestList)
    {
        quest->SetVerifiedCurrentCount();
        quest->SetByState();
        // A quest that still counts stays active in its task; one that has stopped is removed so
        // later events pass it by. Without info there is no task type to look up.
        if (quest->IsCountingCondition() || quest->info == nullptr)
            continue;
        if (QuestTaskAbstract* task = manager.GetTask(quest->info->taskType()))
            task->RemoveActiveQuest(quest);
    }
    _progressQuestList.clear();
    _progressQuestDic.Clear();
    manager.RefreshView();
}

void QuestUpdator::AddQuest(const std::vector<QuestData*>& list_)
{
    for (QuestData* quest : list_)
    {
        if (quest->IsCountingCondition())
        {
            _AddProgressQuest(quest);
            continue;
        }
        LogManager::LogError(
            "QuestProgress::CollectQuestProcess quest progress counting condition is invalid. "
            "questID : {0}, currentCount : {1}, stateType : {2}",
            quest->id(), quest->currentCount, quest->stateType);
        quest->RollBackCurrentCount();
        if (quest->info == nullptr)
            continue;
        if (QuestTaskAbstract* task = QuestManager::instance().GetTask(quest->info->taskType()))
            task->ResetActiveQuest();
    }
}

void QuestUpdator::_AddProgressQuest(QuestData* quest_)
{
    // Even a quest already in the progress list goes aside here, because the completion empties
    // that list and would drop the newer change without a request of its own.
    if (_isServerRequesting)
    {
        _spareQuestDic.TryAdd(quest_->id(), quest_);
        return;
    }
    if (_progressQuestDic.TryAdd(quest_->id(), quest_))
        _progressQuestList.push_back(quest_);
}

// Call only while no write is in flight. Otherwise _AddProgressQuest would put the quests back
// into the map being walked, and the clear below would lose them.
void QuestUpdator::_MoveSpareQuest()
{
    if (_spareQuestDic.Count() == 0)
        return;
    for (const auto& [id, quest] : _spareQuestDic)
        _AddProgressQuest(quest);
    _spareQuestDic.Clear();
}

void QuestUpdator::CancelProgressQuest()
{
    for (std::size_t i = _progressQuestList.size(); i-- > 0;)
    {
        QuestData* quest = _progressQuestList[i];
        quest->RollBackCurrentCount();
        _progressQuestDic.Remove(quest->id());
        _progressQuestList.erase(_progressQuestList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace mf
