/*
 * Takes ranked scores with their replays, hands them to verifiers and records the verdicts. Submit
 * checks and stores a score as pending, Claim leases pending ones to a verifier of one game
 * version, and Decide closes a submission, which is the one place here where a score reaches the
 * rankings. The state lives in the submission store, so this class keeps just its limits and
 * references. Refused input leaves as a Failure or BadRequest before anything is written.
 */
#include "backend/core_submissions.h"

#include "backend/api/wire.h"
#include "backend/core_columns.h"
#include "backend/core_crypto.h"
#include "backend/core_failure.h"
#include "backend/core_replay_header.h"

#include <algorithm>
#include <boost/json.hpp>

namespace json = boost::json;

namespace backend
{

namespace
{
// In bytes, not characters; the error text in Decide repeats the number, so change both together.
constexpr size_t maxReasonLength = 1000;
constexpr size_t maxGameVersionLength = 255;
} // namespace

// Keeps references to the store, the rankings and the clock, so these must outlive the object.
RankSubmissions::RankSubmissions(SubmissionStore& store_, Rankings& rankings_, int64_t replayLimit_,
                                 int64_t leaseMs_, const Clock& clock_)
    : _store(store_), _rankings(rankings_), _replayLimit(replayLimit_), _leaseMs(leaseMs_), _clock(clock_)
{
}

// Runs the cheap checks first: the table and column, then the length of the text, and only then
// the decoding. The game version comes from the replay's own header, not from the caller, and
// decides which verifiers can claim the submission.
json::object RankSubmissions::Submit(int64_t userId_, const std::string& table_, const std::string& column_,
                                     int64_t value_, const std::string& inDate_, const std::string& replay_)
{
    if (table_ != Rankings::RANKED_TABLE || column_ != Rankings::RANKED_COLUMN)
    {
        throw BadRequest("only mission.waveRank is ranked");
    }
    if (replay_.empty())
    {
        // A game too old to record its battles: its score could never be checked.
        throw Failure(400, "replay_required",
                      "a ranked score needs the replay of its battle: update the game");
    }
    // Base64 grows by a third: a text this long cannot decode to an allowed size.
    if (static_cast<int64_t>(replay_.size()) > (_replayLimit + 2) / 3 * 4 + 4)
    {
        // For a limit of 32768 bytes the longest text let through has 32770 / 3 * 4 + 4 = 43696
        // characters, so an oversized one is refused without being decoded.
        throw Failure(400, "replay_too_large",
                      "the replay is larger than " + std::to_string(_replayLimit) + " bytes");
    }
    auto bytes = Crypto::FromBase64(replay_);
    if (!bytes)
    {
        throw Failure(400, "bad_replay", "the replay is not Base64");
    }
    // The exact check. The estimate above is generous: 43696 characters can hold 32772 bytes, 4
    // more than that limit.
    if (static_cast<int64_t>(bytes->size()) > _replayLimit)
    {
        throw Failure(400, "replay_too_large",
                      "the replay is larger than " + std::to_string(_replayLimit) + " bytes");
    }
    Submission submission;
    submission.userId = userId_;
    submission.rankUuid = _rankings.realtimeUuid();
    submission.inDate = inDate_;
    submission.score = value_;
    submission.gameVersion = ReplayHeader::GameVersion(*bytes);
    // Kept in one canonical form whatever alphabet or padding the game used.
    submission.replay = Crypto::ToBase64(*bytes, false);
    // Without an inDate there is no row to name, so the store is not asked. An id of 0 stands for
    // "not stored" in both cases and becomes the 428 below.
    int64_t id = inDate_.empty() ? 0 : _store.Insert(submission, Rankings::RANKED_TABLE, _clock.NowMs());
    if (id == 0)
    {
        throw Failure(428, "no_row", "the mission row must exist before its rank is updated");
    }
    return json::object{{api::KEY_SUBMISSION_ID, id}, {api::KEY_STATUS, api::STATUS_PENDING}};
}

// Hands out submissions of exactly this game version under a lease. When none is waiting the
// answer is an empty list, not an error.
json::object RankSubmissions::Claim(const std::string& gameVersion_, int64_t limit_)
{
    if (gameVersion_.empty() || gameVersion_.size() > maxGameVersionLength)
    {
        throw BadRequest("gameVersion must have 1 to 255 characters");
    }
    // Read once, so the lease stored and the leaseUntil reported to the verifier are the same
    // moment.
    const int64_t now = _clock.NowMs();
    const int64_t leaseUntil = now + _leaseMs;
    json::array replays;
    // The limit is clamped before it is narrowed to int, so a huge 64-bit value cannot wrap: 0 or
    // less asks for 1, and 500 asks for 100.
    for (const auto& submission :
         _store.Claim(gameVersion_, static_cast<int>(std::clamp<int64_t>(limit_, 1, 100)), now, leaseUntil))
    {
        replays.push_back(json::object{{api::KEY_SUBMISSION_ID, submission.id},
                                       {api::KEY_GAME_VERSION, submission.gameVersion},
                                       {api::KEY_SCORE, submission.score},
                                       {api::KEY_REPLAY, submission.replay},
                                       {api::KEY_LEASE_UNTIL, leaseUntil}});
    }
    return json::object{{api::KEY_REPLAYS, std::move(replays)}};
}

// Checks the request, then the submission, then updates the ranking, and stores the verdict last.
// An exception on the way leaves the submission undecided, so the verdict can be posted again.
void RankSubmissions::Decide(int64_t submissionId_, const std::string& verdict_, const std::string& reason_)
{
    const bool verified = verdict_ == api::STATUS_VERIFIED;
    if (!verified && verdict_ != api::STATUS_REJECTED)
    {
        throw BadRequest("verdict must be verified or rejected");
    }
    if (!verified && reason_.empty())
    {
        throw BadRequest("a rejection needs its reason");
    }
    if (reason_.size() > maxReasonLength)
    {
        throw BadRequest("the reason is longer than 1000 bytes");
    }
    auto submission = _store.Find(submissionId_);
    if (!submission)
    {
        throw Failure(404, "no_submission", "no submission with this id");
    }
    // Captures by reference, so the message shows the status held at the moment of the call,
    // including the one read again at the end.
    auto decided = [&]
    {
        return Failure(409, "already_decided", "the submission is " + submission->status + " already");
    };
    if (submission->status != SubmissionStore::pending)
    {
        throw decided();
    }
    std::string reason = reason_;
    if (verified)
    {
        // Applied before the verdict is stored: a crash in between leaves it pending, and the next
        // verifier applies the same score again, which changes nothing.
        try
        {
            _rankings.Update(submission->userId, Rankings::RANKED_TABLE, Rankings::RANKED_COLUMN,
                             submission->score, submission->inDate);
        }
        catch (const Failure& failure)
        {
            // 428 means the player's row no longer exists, and trying again would not bring it
            // back. The submission is closed as verified with a reason that says so; other
            // failures go to the caller and it stays pending.
            if (failure.status != 428)
            {
                throw;
            }
            reason = "not counted: the player's mission row is gone";
        }
    }
    // The status was read earlier, and another verifier may have decided since. The store's answer
    // settles it: false is reported as 409 with the status read afresh.
    if (!_store.Decide(submissionId_, verified ? SubmissionStore::verified : SubmissionStore::rejected,
                       reason, _clock.NowMs()))
    {
        submission = _store.Find(submissionId_);
        throw decided();
    }
}

// Looks just at the current realtime ranking, the one Submit files scores under, and returns
// nothing when the player has no score waiting there.
std::optional<json::object> RankSubmissions::PendingOf(int64_t userId_)
{
    auto submission = _store.LatestPending(userId_, _rankings.realtimeUuid());
    if (!submission)
    {
        return std::nullopt;
    }
    return json::object{{api::KEY_SCORE, Columns::Number(submission->score)},
                        {api::KEY_STATUS, Columns::Text(std::string(api::STATUS_PENDING))}};
}

} // namespace backend
