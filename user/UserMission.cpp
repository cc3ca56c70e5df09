/*
 * Stores the furthest cleared chapter and stage and the best wave, and derives from them the state
 * of each scenario stage. Clearing a stage or loading a server record changes the stored values
 * first and then rebuilds the whole state table, which lookups read. Clears that bring progress
 * queue writes; loading does not.
 */
#include "user/UserMission.h"

#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"
#include "user/IOProcessManager.h"

#include <boost/json/object.hpp>

namespace mf
{

void UserMission::Initialize()
{
    _missionProgressDic = std::make_unique<MultiKeyDictionary<int, int, MissionProgressType>>();
    // Chapter 1 with stage 0 means that nothing is cleared yet, which makes stage 1-1 the open
    // one.
    _clearChapter = 1;
    _clearStage = 0;
    _clearWave = 0;
    _clearWaveReplay.clear();
    _currentOpenChapter = 0;
    _currentOpenStage = 0;
    // Has to come last, because it works from the values set above.
    _ResetMissionProgress();
}

void UserMission::UnInitilaize()
{
    _missionProgressDic.reset();
    _clearWaveReplay.clear();
}

// Without a world map the table stays empty, so lookups give NONE and the current open stage keeps
// its value.
void UserMission::_ResetMissionProgress()
{
    if (_missionProgressDic == nullptr)
        return;
    _missionProgressDic->Clear();
    const WorldMapTable* worldMap = TableManager::instance().worldMapTable();
    if (worldMap == nullptr)
        return;
    const int c0 = _clearChapter;
    const int s0 = _clearStage;
    bool isAnyOpen = false;
    for (int c = 1; c <= worldMap->maxChapter(); ++c)
    {
        const int maxStage = worldMap->GetScenarioMaxStage(c);
        for (int s = 1; s <= maxStage; ++s)
        {
            MissionProgressType type = MissionProgressType::LOCK;
            // With 2-3 cleared and five stages in chapter 2, everything up to 2-3 is CLEAR, 2-4 is
            // OPEN and the rest LOCK. With 2-5 cleared there is no 2-6, so the last branch opens
            // 3-1. The two OPEN branches exclude each other, so one pass opens at most one stage.
            if (c < c0 || (c == c0 && s <= s0))
                type = MissionProgressType::CLEAR;
            else if (c == c0 && s == s0 + 1)
                type = MissionProgressType::OPEN;
            else if (c == c0 + 1 && c > 1 && s == 1 && s0 >= worldMap->GetScenarioMaxStage(c - 1))
                type = MissionProgressType::OPEN;
            if (type == MissionProgressType::OPEN)
            {
                _currentOpenChapter = c;
                _currentOpenStage = s;
                isAnyOpen = true;
            }
            _missionProgressDic->Set(c, s, type);
        }
    }
    // Everything cleared: the last stage stays the current one. In play that is the stage just won
    // (the previous open one); a record read from the server must not leave an older chapter there.
    if (!isAnyOpen && worldMap->maxChapter() > 0)
    {
        _currentOpenChapter = worldMap->maxChapter();
        _currentOpenStage = worldMap->GetScenarioMaxStage(_currentOpenChapter);
    }
}

void UserMission::ClearGameScenario(int chapter_, int stage_)
{
    // Progress only moves forward. A later chapter wins even with a lower stage, as from 1-10 to
    // 2-1, while repeating an old stage returns without a rebuild or a write.
    if (chapter_ > _clearChapter)
    {
        _clearChapter = chapter_;
        _clearStage = stage_;
    }
    else if (chapter_ == _clearChapter && stage_ > _clearStage)
    {
        _clearStage = stage_;
    }
    else
    {
        return;
    }
    _ResetMissionProgress();
    IOProcessManager::instance().WriteData(IOProcessType::MISSION, nullptr);
}

void UserMission::ClearGameWave(int wave_, std::vector<std::uint8_t> replay_)
{
    // An equal wave is ignored as well, so the replay kept is the one that first reached this
    // wave.
    if (wave_ <= _clearWave)
        return;
    _clearWave = wave_;
    _clearWaveReplay = std::move(replay_);
    // The rank update reads the saved mission row, so it goes out after it.
    IOProcessManager::instance().WriteData(IOProcessType::MISSION, nullptr);
    IOProcessManager::instance().WriteData(IOProcessType::RANK, nullptr);
}

// NONE means that the stage is not in the table, which differs from LOCK.
MissionProgressType UserMission::GetMissionProgressType(int chapter_, int stage_) const
{
    const MissionProgressType* type =
        _missionProgressDic != nullptr ? _missionProgressDic->TryGet(chapter_, stage_) : nullptr;
    return type != nullptr ? *type : MissionProgressType::NONE;
}

void UserMission::ResetFromServer(const IOPMissionData* data_)
{
    if (data_ == nullptr)
        return;
    // Unlike a clear in play, the record is taken as it is, even when it lies behind the local
    // progress.
    _clearChapter = data_->clearChapter;
    _clearStage = data_->clearStage;
    // Must be compared before _clearWave is overwritten, or the difference would be lost.
    if (data_->clearWave != _clearWave)
        _clearWaveReplay.clear(); // it was of another wave
    _clearWave = data_->clearWave;
    _ResetMissionProgress();
}

// The open stage is not saved, as it is derived again on loading. The replay is not part of this
// object either.
boost::json::object UserMission::GetParam() const
{
    boost::json::object param;
    param["chapter"] = _clearChapter;
    param["stage"] = _clearStage;
    param["wave"] = _clearWave;
    return param;
}

} // namespace mf
