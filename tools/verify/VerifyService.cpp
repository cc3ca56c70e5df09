/*
 * Works as a client of the backend that fetches submitted replays in batches, judges each one
 * locally and posts the verdict back. RunService drives the loop, and JudgeSubmission decides on
 * one submission by replaying it and comparing the outcome with the claimed score.
 * BlockStopSignals must have run before RunService, because the loop collects SIGINT and SIGTERM
 * itself at points where no verdict is half done. The simulator is passed in and used for one
 * replay at a time.
 */
#include "VerifyService.h"

#include "backend/api/wire.h"
#include "formats/Base64.h"
#include "formats/BattleReplay.h"
#include "game/replay/ReplayVerifier.h"
#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"
#include "tools/backend_load/BlockingHttpClient.h"

#include <boost/json.hpp>
#include <csignal>
#include <ctime>
#include <fmt/format.h>
#include <fstream>

namespace json = boost::json;

namespace mf::verify
{

namespace
{

// One definition for both users: the signals that BlockStopSignals blocks must be the ones
// StopSignals waits for.
sigset_t StopSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// The stop signals, blocked since the start (BlockStopSignals), are taken with sigtimedwait: the idle
// wait ends at once on one, and a verdict in hand is always posted before the loop looks.
class StopSignals
{
public:
    // Waits up to waitMs_ for a stop signal; true once one came.
    bool Wait(int waitMs_)
    {
        if (_stopped)
            return true;
        // Splits milliseconds into seconds and nanoseconds: 2500 becomes 2 s and 500000000 ns. A
        // wait of 0 just polls for a pending signal.
        timespec wait{waitMs_ / 1000, static_cast<long>(waitMs_ % 1000) * 1000000L};
        while (!_stopped)
        {
            // Returns the signal taken, or -1. EINTR means another signal's handler interrupted
            // the wait, so it is tried again; other errors, including EAGAIN when the time is up,
            // end the loop.
            const int signal = sigtimedwait(&_set, nullptr, &wait);
            if (signal == SIGINT || signal == SIGTERM)
                _stopped = true;
            else if (signal < 0 && errno != EINTR)
                break;
        }
        return _stopped;
    }

private:
    sigset_t _set = StopSet();
    // Stays true once set. sigtimedwait removes the signal it returns, so a later Wait could not
    // see it again without this flag.
    bool _stopped = false;
};

} // namespace

// Call this before starting threads, since a new thread inherits the mask of its creator. An
// unblocked SIGINT or SIGTERM would by default end the process at once instead of waiting for
// sigtimedwait.
void BlockStopSignals()
{
    const sigset_t set = StopSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// Accepts a submission when its text decodes, the replay verifies, it was played on the ranking
// stage and the score equals the wave reached. The first test that fails gives the reason.
ServiceVerdict JudgeSubmission(const std::string& replayBase64_, std::int64_t score_,
                               BattleSimulator& runner_)
{
    const auto bytes = formats::Base64::Decode(replayBase64_);
    if (!bytes)
        return {false, "the replay is not Base64: " + bytes.error};
    const ReplayVerification verification = VerifyReplay(*bytes.value, runner_);
    if (!verification.verified)
        return {false, verification.reason};
    // Verified bytes decode.
    const formats::BattleReplay replay = *formats::DecodeReplay(*bytes.value).value;
    const WorldMapTable* worldMap = TableManager::instance().worldMapTable();
    // Without a loaded world map or a ranking battle in it, no replay can match and each is
    // rejected as being of the wrong stage.
    const WorldMapTableInfo* ranking = worldMap != nullptr ? worldMap->rankingBattleInfo() : nullptr;
    if (ranking == nullptr || replay.worldMapID != static_cast<std::uint32_t>(ranking->id()))
        return {false,
                fmt::format("the replay is of stage {0}, not of the ranking battle", replay.worldMapID)};
    // The score is compared with the wave from the local replay: if that reached wave 7, a score
    // of 8 is rejected.
    if (score_ != static_cast<std::int64_t>(verification.replayed.wave))
        return {false, fmt::format("the score {0} is not the wave {1} the battle reached", score_,
                                   verification.replayed.wave)};
    return {true, ""};
}

// Reads the first line alone and strips blanks from both ends. On failure it returns an empty
// string and sets error_.
std::string ReadTokenFile(const std::string& path_, std::string& error_)
{
    std::ifstream in(path_);
    std::string token;
    if (!in || !std::getline(in, token))
    {
        error_ = "cannot read the token file " + path_;
        return "";
    }
    // Also drops the carriage return of a CRLF file. For a line of blanks find_first_not_of gives
    // npos and the whole text is erased; the next line then gets npos + 1, which is 0, and erases
    // from there harmlessly.
    token.erase(0, token.find_first_not_of(" \t\r"));
    token.erase(token.find_last_not_of(" \t\r") + 1);
    if (token.empty())
        error_ = "the token file " + path_ + " is empty";
    return token;
}

// Returns 0 after a stop signal or, with untilIdle, when no replays are left; 1 when a claim fails
// with untilIdle; 2 when the token is refused.
int RunService(const ServiceOptions& options_, BattleSimulator& runner_, std::FILE* out_)
{
    StopSignals stop;
    const auto [host, port] = backend::HttpClient::ParseUrl(options_.url);
    backend::HttpClient client(host, port);
    const std::string claimBody = json::serialize(json::object{
        {backend::api::KEY_GAME_VERSION, options_.gameVersion}, {backend::api::KEY_LIMIT, options_.batch}});
    std::fprintf(out_, "verifying the ranked scores of version %s at %s\n", options_.gameVersion.c_str(),
                 options_.url.c_str());
    std::fflush(out_);
    while (!stop.Wait(0))
    {
        const backend::ClientResponse claimed = client.Send(
            "POST", std::string(backend::api::PATH_OPERATOR_REPLAY_CLAIM), claimBody, options_.token);
        // These two statuses are treated as a refused token and end the run instead of being
        // retried.
        if (claimed.status == 401 || claimed.status == 503)
        {
            std::fprintf(stderr, "mergefront-verify: the service refused the operator token (%d): %s\n",
                         claimed.status, claimed.body.c_str());
            return 2;
        }
        // With an error_code, a body that isn't JSON leaves replays null and counts as a failed
        // claim instead of throwing.
        boost::system::error_code ec;
        const json::value answer = json::parse(claimed.body, ec);
        const json::value* replays =
            !ec && answer.is_object() ? answer.as_object().if_contains(backend::api::KEY_REPLAYS) : nullptr;
        if (claimed.status != 200 || replays == nullptr || !replays->is_array())
        {
            // The service is away or busy: its leases keep every replay for the next try.
            std::fprintf(stderr, "mergefront-verify: claim failed (%d), trying again\n", claimed.status);
            // With untilIdle there is no retry. Otherwise this waits idleMs and claims again,
            // unless a stop signal came during the wait.
            if (options_.untilIdle || stop.Wait(options_.idleMs))
                return options_.untilIdle ? 1 : 0;
            continue;
        }
        if (replays->as_array().empty())
        {
            if (options_.untilIdle)
                return 0;
            // The result can be ignored: a signal taken here is remembered, and the loop condition
            // sees it.
            stop.Wait(options_.idleMs);
            continue;
        }
        for (const json::value& entry : replays->as_array())
        {
            const json::object& replay = entry.as_object();
            const std::int64_t id = replay.at(backend::api::KEY_SUBMISSION_ID).to_number<std::int64_t>();
            const std::int64_t score = replay.at(backend::api::KEY_SCORE).to_number<std::int64_t>();
            const ServiceVerdict verdict =
                JudgeSubmission(std::string(replay.at(backend::api::KEY_REPLAY).as_string()), score, runner_);
            const std::string body = json::serialize(
                json::object{{backend::api::KEY_VERDICT, verdict.verified ? backend::api::STATUS_VERIFIED
                                                                          : backend::api::STATUS_REJECTED},
                             {backend::api::KEY_REASON, verdict.reason}});
            const backend::ClientResponse posted = client.Send(
                "POST", std::string(backend::api::PATH_OPERATOR_REPLAYS) + std::to_string(id) + "/verdict",
                body, options_.token);
            // 409: another verifier's verdict came first (its lease ran out while this one played).
            std::fprintf(out_, "%s: submission %lld, score %lld%s%s (%d)\n",
                         verdict.verified ? "verified" : "rejected", static_cast<long long>(id),
                         static_cast<long long>(score), verdict.reason.empty() ? "" : ": ",
                         verdict.reason.c_str(), posted.status);
            std::fflush(out_);
            // Looked at after the post, so the verdict in hand is delivered. The break leaves the
            // rest of the batch unjudged, and the outer loop then ends as well.
            if (stop.Wait(0))
                break;
        }
    }
    return 0;
}

} // namespace mf::verify
