#pragma once
// Batches the quests whose counts changed and writes them through the save pipeline: at most one write
// in flight, requests at least 0.1 s apart, and only while the lobby is the current scene. Changes that
// arrive while a write is in flight wait aside and go out with the next request. States advance only
// once a write has completed.

#include "tables/OrderedMap.h"

#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

namespace mf
{

class QuestData;

class QuestUpdator
{
public:
    static constexpr double REQUEST_UPDATE_CALL_INTERVAL = 0.1;
    static constexpr std::string_view LOBBY_SCENE_NAME = "LobbyScene";

    void Initialize();
    void UnInitialize();
    void Update();

    void RequestUpdateProgress();
    // Takes the quests a task collected; a quest that no longer counts is rolled back instead.
    void AddQuest(const std::vector<QuestData*>& list_);
    // Undoes the pending counts: back to the last written values, and out of the list.
    void CancelProgressQuest();

    void _SuccessUpdateProgress();
    void _AddProgressQuest(QuestData* quest_);
    void _MoveSpareQuest();

    const std::vector<QuestData*>& progressQuestList() const { return _progressQuestList; }
    bool isServerRequesting() const { return _isServerRequesting; }
    int spareQuestCount() const { return static_cast<int>(_spareQuestDic.Count()); }

    static bool IsLobbyScene();

private:
    void _OnWriteComplete(bool success_);

    std::vector<QuestData*> _progressQuestList;
    OrderedMap<int, QuestData*> _progressQuestDic;
    OrderedMap<int, QuestData*> _spareQuestDic;
    std::optional<std::chrono::system_clock::time_point> _requestUpdateTime;
    bool _isServerRequesting = false;
};

} // namespace mf
