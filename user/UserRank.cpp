/*
 * Holds the ranking values and the last refresh hour reached, which the refresh check compares
 * with the server's hour.
 */
#include "user/UserRank.h"

namespace mf
{

void UserRank::Inititalize()
{
    _rankID.clear();
    _rank = 0;
    _score = 0;
    _pendingScore = 0;
}

void UserRank::ResetFromServer(const IOPRankData* data_)
{
    if (data_ == nullptr)
        return;
    _rank = data_->rank;
    _score = data_->score;
}

void UserRank::UpdateRankTime(int currentUtcHour_)
{
    for (int hour : UPDATE_RANK_TIME)
    {
        // The hours ascend, so the last one not above the current hour stays: 13 gives 12.
        if (hour > currentUtcHour_)
            break;
        _lastUpdateRankTime = hour;
    }
}

bool UserRank::CheckUpdateRanking(int serverUtcHour_) const
{
    if (_lastUpdateRankTime < 0)
        return true;
    if (serverUtcHour_ < 0)
        return false;
    return serverUtcHour_ < _lastUpdateRankTime;
}

} // namespace mf
