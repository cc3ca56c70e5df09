/*
 * Carries ranking data between the backend service and the local user's rank record. A command's
 * Send hands the request to the backend client together with the command's own handler, or fails
 * at once when there is no client. OnResponse then stores what the answer holds and ends the
 * command through Complete. Asking for the player's place takes a rank id, which the table list
 * commands put into the same rank record. Failed reads stay silent, while a failed score upload
 * shows a message.
 */
#include "server/RankCommands.h"

#include "app/LogManager.h"
#include "engine/time/UtcClock.h"
#include "formats/Base64.h"
#include "server/Chart.h"
#include "tables/StringTable.h"
#include "user/UserManager.h"

#include <chrono>

namespace mf
{

namespace
{

// Null unless the answer is an object whose "rows" is a non-empty array, so an empty list and a
// missing one look the same to callers. The result points into the response's document and must
// not be kept longer than the response.
const boost::json::value* FirstRow(const services::BackendResponse& response_)
{
    const boost::json::object* document = response_.GetReturnValue().if_object();
    const boost::json::value* rows = document != nullptr ? document->if_contains("rows") : nullptr;
    if (rows == nullptr || !rows->is_array() || rows->as_array().empty())
        return nullptr;
    return &rows->as_array().front();
}

// A cell wraps its value in a type key: for the row {"rank": {"N": "12"}}, column "rank" and key
// "N" select "12". A row or cell of another shape passes null to Chart::ToString instead of
// throwing.
std::string TypedText(const boost::json::value& row_, std::string_view column_, std::string_view key_)
{
    const boost::json::object* row = row_.if_object();
    const boost::json::value* cell = row != nullptr ? row->if_contains(column_) : nullptr;
    const boost::json::object* typed = cell != nullptr ? cell->if_object() : nullptr;
    return Chart::ToString(typed != nullptr ? typed->if_contains(key_) : nullptr);
}

// The hour of the engine's clock in UTC: the periodic ranking's gate compares it with the server's UTC hour.
int UtcHour()
{
    const auto now = engine::UtcClock::Current().Now();
    // Flooring to days gives the last UTC midnight: 05:34:42 leaves 5 h 34 min 42 s, which the
    // cast cuts down to 5. The result stays within 0 to 23.
    const auto sinceMidnight = now - std::chrono::floor<std::chrono::days>(now);
    return static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(sinceMidnight).count());
}

} // namespace

void UpdateRTRankCommand::Send()
{
    NetworkCommand::Send();
    services::BackendClient* client = _Client();
    if (client == nullptr)
        return _FailWithoutClient("UpdateRTRankCommand");
    if (_data == nullptr)
    {
        LogManager::LogError("UpdateRTRankCommand::Send the mission record is null.");
        return Complete(false);
    }
    // The service ranks the score once it has played the battle again.
    client->UpdateRealtimeRank("mission", "waveRank", static_cast<int64_t>(_data->clearWave()),
                               _data->inDate(), formats::Base64::Encode(_data->clearWaveReplay()),
                               _Handler());
}

void UpdateRTRankCommand::OnResponse(const services::BackendResponse& response_)
{
    if (!response_.IsSuccess())
    {
        // Status 428 gets its own text; other failures share the general one.
        const int message = response_.GetStatusCode() == "428"
                                ? StringTable::ID::SYSTEM_MESSAGE_SERVER_RANK_COUNTED_ERROR
                                : StringTable::ID::SYSTEM_MESSAGE_SERVER_RANK_ERROR;
        ShowErrorMessage(ErrorType::Rank, response_, StringTable::Get(message));
    }
    Complete(response_.IsSuccess());
}

void RankListCommand::OnResponse(const services::BackendResponse& response_)
{
    if (response_.IsSuccess())
    {
        const boost::json::value* first = FirstRow(response_);
        const std::string uuid = first != nullptr ? TypedText(*first, uuidKey, "S") : std::string();
        UserLocal* user = UserManager::instance().localUser();
        // An answer without an id leaves the held one as it was, yet the command still completes
        // with success. A caller that needs the id has to look at the rank record, not at the
        // result.
        if (!uuid.empty() && user != nullptr)
            user->rank().SetRankID(uuid);
    }
    Complete(response_.IsSuccess());
}

void GetRTRankListCommand::Send()
{
    NetworkCommand::Send();
    if (services::BackendClient* client = _Client())
        client->GetRealtimeRankTables(_Handler());
    else
        _FailWithoutClient("GetRTRankListCommand");
}

void GetRankListCommand::Send()
{
    NetworkCommand::Send();
    if (services::BackendClient* client = _Client())
        client->GetPeriodicRankTables(_Handler());
    else
        _FailWithoutClient("GetRankListCommand");
}

bool MyRankCommand::_Store(const services::BackendResponse& response_) const
{
    if (!response_.IsSuccess())
        return false;
    const boost::json::value* first = FirstRow(response_);
    if (first == nullptr)
        return false;
    const std::string rank = TypedText(*first, rankKey, "N");
    const std::string score = TypedText(*first, scoreKey, "N");
    UserLocal* user = UserManager::instance().localUser();
    // Checked before anything is written, so half an answer cannot pair a new rank with an old
    // score.
    if (rank.empty() || score.empty() || user == nullptr)
        return false;
    // Chart::ToInt takes a JSON value, so the texts are wrapped again: "12" and "340" give
    // IOPRankData{12, 340}, rank first.
    const boost::json::value rankValue(rank), scoreValue(score);
    const IOPRankData data{Chart::ToInt(&rankValue), Chart::ToInt(&scoreValue)};
    user->rank().ResetFromServer(&data);
    return true;
}

void MyRankCommand::OnResponse(const services::BackendResponse& response_)
{
    _Store(response_);
    Complete(response_.IsSuccess());
}

void GetMyRTRankCommand::Send()
{
    NetworkCommand::Send();
    if (services::BackendClient* client = _Client())
        client->GetMyRealtimeRank(_rankID, range, _Handler());
    else
        _FailWithoutClient("GetMyRTRankCommand");
}

void GetMyRTRankCommand::OnResponse(const services::BackendResponse& response_)
{
    UserLocal* user = UserManager::instance().localUser();
    const boost::json::object* document = response_.GetReturnValue().if_object();
    if (response_.IsSuccess() && user != nullptr)
    {
        const boost::json::value* pending = document != nullptr ? document->if_contains(pendingKey) : nullptr;
        // The pending score uses the same typed cells as a row: {"pending": {"score": {"N":
        // "500"}}, "rows": []} sets it to 500 and then, with no row to store, sets rank and score
        // to 0. Without "pending" an older pending score is cleared.
        const std::string score = pending != nullptr ? TypedText(*pending, scoreKey, "N") : std::string();
        const boost::json::value scoreValue(score);
        user->rank().SetPendingScore(score.empty() ? 0 : Chart::ToInt(&scoreValue));
        if (!_Store(response_))
        {
            // Pending only: no verified place yet.
            const IOPRankData unranked{0, 0};
            user->rank().ResetFromServer(&unranked);
        }
    }
    else if (response_.GetStatusCode() == "404" && user != nullptr)
    {
        // Neither a verified nor a pending score (a new season, or a rejected one).
        user->rank().SetPendingScore(0);
    }
    Complete(response_.IsSuccess());
}

void GetMyRankCommand::Send()
{
    NetworkCommand::Send();
    if (services::BackendClient* client = _Client())
        client->GetMyPeriodicRank(_rankID, range, _Handler());
    else
        _FailWithoutClient("GetMyRankCommand");
}

void GetMyRankCommand::OnResponse(const services::BackendResponse& response_)
{
    // The hour is marked only after a place was stored, so a failed or empty answer does not count
    // as this hour's read.
    if (_Store(response_))
    {
        if (UserLocal* user = UserManager::instance().localUser())
            user->rank().UpdateRankTime(UtcHour());
    }
    Complete(response_.IsSuccess());
}

} // namespace mf
