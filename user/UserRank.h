#pragma once
// The player's place and score in the real-time ranking, saved through the ranking itself.

#include "user/LocalRecords.h"

#include <array>
#include <string>

namespace mf
{

class UserRank
{
public:
    void Inititalize();
    void ResetFromServer(const IOPRankData* data_);
    void SetRankID(std::string rankID_) { _rankID = std::move(rankID_); }
    // The player's last ranked score while the service re-plays its battle; 0 when none waits.
    void SetPendingScore(int score_) { _pendingScore = score_; }
    IOPRankData GetLocalRecord() const { return {_rank, _score}; }

    // The gate of the periodic ranking refresh: walks the refresh hours up to the current hour. The
    // hour is UTC, as the server's hour that the gate compares it with.
    void UpdateRankTime(int currentUtcHour_);
    // True before the first refresh; otherwise whether the server's hour is below the last refresh hour
    // (the server time comes from the caller, -1 when that call failed).
    bool CheckUpdateRanking(int serverUtcHour_) const;

    const std::string& rankID() const { return _rankID; }
    int rank() const { return _rank; }
    int score() const { return _score; }
    int pendingScore() const { return _pendingScore; }
    int lastUpdateRankTime() const { return _lastUpdateRankTime; }

private:
    static constexpr std::array<int, 4> UPDATE_RANK_TIME = {0, 6, 12, 18};

    std::string _rankID;
    int _rank = 0;
    int _score = 0;
    int _pendingScore = 0;
    int _lastUpdateRankTime = -1;
};

} // namespace mf
