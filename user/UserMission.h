#pragma once
// Scenario progress: the last cleared chapter and stage, the best ranking-battle wave, and the lock
// state of every scenario stage, rebuilt from the cleared stage after every change.

#include "tables/MultiKeyDictionary.h"
#include "user/GameData.h"
#include "user/LocalRecords.h"

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>
#include <vector>

namespace mf
{

enum class MissionProgressType : std::int32_t
{
    CLEAR = 0,
    OPEN = 1,
    LOCK = 2,
    NONE = 3,
};
BOOST_DESCRIBE_ENUM(MissionProgressType, CLEAR, OPEN, LOCK, NONE)

class UserMission final : public GameData
{
public:
    void Initialize();
    void UnInitilaize();

    void ClearGameScenario(int chapter_, int stage_);
    // A better ranking-battle wave keeps replay_, the battle that reached it: the rank update sends it
    // along, also when it goes out again after a failure, whatever was played in between.
    void ClearGameWave(int wave_, std::vector<std::uint8_t> replay_ = {});
    MissionProgressType GetMissionProgressType(int chapter_, int stage_) const;
    // Sets the three values and rebuilds the grid, without a write; a null record does nothing.
    void ResetFromServer(const IOPMissionData* data_);
    IOPMissionData GetLocalRecord() const { return {_clearChapter, _clearStage, _clearWave}; }
    boost::json::object GetParam() const override;

    int clearChapter() const { return _clearChapter; }
    int clearStage() const { return _clearStage; }
    int clearWave() const { return _clearWave; }
    // The replay of the battle that reached clearWave, empty when this run has none.
    const std::vector<std::uint8_t>& clearWaveReplay() const { return _clearWaveReplay; }
    int currentOpenChapter() const { return _currentOpenChapter; }
    int currentOpenStage() const { return _currentOpenStage; }

private:
    void _ResetMissionProgress();

    int _clearChapter = 1;
    int _clearStage = 0;
    int _clearWave = 0;
    std::vector<std::uint8_t> _clearWaveReplay;
    int _currentOpenChapter = 0;
    int _currentOpenStage = 0;
    std::unique_ptr<MultiKeyDictionary<int, int, MissionProgressType>> _missionProgressDic;
};

} // namespace mf
