#pragma once

#include "backend/core_clock.h"
#include "backend/core_rankings.h"
#include "backend/store_submissions.h"

#include <boost/json/object.hpp>
#include <optional>
#include <string>

namespace backend
{

// Ranked scores that count only once a verifier has played their replay again. The game posts a
// score with its replay; it waits as pending, visible only to its player, until an operator's
// verifier of the same game version claims it and posts a verdict. A verified score goes into the
// ranking through the ordinary rank update; a rejected one is kept with its reason and never counts.
class RankSubmissions
{
public:
    RankSubmissions(SubmissionStore& store_, Rankings& rankings_, int64_t replayLimit_, int64_t leaseMs_,
                    const Clock& clock_);

    // {"submissionId", "status": "pending"}. Throws 400 for another table or column than the ranked one
    // and for a missing, malformed or over-large replay; 428 when the player has no such row.
    boost::json::object Submit(int64_t userId_, const std::string& table_, const std::string& column_,
                               int64_t value_, const std::string& inDate_, const std::string& replay_);
    // {"replays": [{"submissionId", "gameVersion", "score", "replay", "leaseUntil"}]}.
    boost::json::object Claim(const std::string& gameVersion_, int64_t limit_);
    // Throws 404 for an unknown submission, 409 when it is decided already, 400 for another verdict or a
    // rejection without a reason.
    void Decide(int64_t submissionId_, const std::string& verdict_, const std::string& reason_);
    // The player's pending score as a typed row ({"score": {"N"}}), if there is one.
    std::optional<boost::json::object> PendingOf(int64_t userId_);

private:
    SubmissionStore& _store;
    Rankings& _rankings;
    int64_t _replayLimit;
    int64_t _leaseMs;
    const Clock& _clock;
};

} // namespace backend
