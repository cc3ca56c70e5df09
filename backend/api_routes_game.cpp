/*
 * Registers the session calls for game tables, charts, coupons, mail, rankings and logs. Each
 * handler takes the player from the session and the rest from path, query or body, then hands over
 * to the game data, content, rankings or submissions object and wraps its result. Scores take two
 * steps: an update goes to the submissions and waits there, and the player's own rank call joins
 * the verified place from the rankings with what is still pending. Failures pass through to the
 * router, except where that rank call handles a missing score.
 */
#include "backend/api/wire.h"
#include "backend/api_routes.h"
#include "backend/core_failure.h"

#include <boost/json.hpp>

namespace json = boost::json;

namespace backend
{

namespace
{
// Accepts only a whole positive number: "12x" parses as 12 but uses two of three characters, so it
// is refused. Text that is no number or overflows makes std::stoll throw. All of these end as not
// found, unlike a bad query number, which is a 400, since the id is part of the path.
int64_t ParseFileId(const std::string& text_)
{
    try
    {
        size_t used = 0;
        int64_t id = std::stoll(text_, &used);
        if (used == text_.size() && id > 0)
        {
            return id;
        }
    }
    catch (const std::exception&)
    {
    }
    throw NotFound("no chart file with this id");
}
// The player's verified place, and beside it their pending score when one waits for its verdict; a
// player with only a pending score gets no place (empty rows) but the pending one.
ApiAnswer MyRealtimeRank(Rankings& rankings_, RankSubmissions& submissions_, ApiCall& call_)
{
    json::object answer;
    try
    {
        answer = rankings_.MyRealtimeRank(call_.userId, call_.Param("uuid"),
                                          static_cast<int>(call_.QueryInteger(api::QUERY_RANGE, 1)));
    }
    catch (const Failure& failure)
    {
        // Only no_score leads to a look at the pending score. Other failures leave this empty and
        // are thrown on below.
        auto pending = failure.code == "no_score" ? submissions_.PendingOf(call_.userId) : std::nullopt;
        if (!pending)
        {
            // A bare throw passes on the original Failure with its status and code, so a player
            // with neither score still gets the no_score answer.
            throw;
        }
        return ApiAnswer{200, json::object{{api::KEY_ROWS, json::array()},
                                           {api::KEY_NEIGHBOURS, json::array()},
                                           {api::KEY_PENDING, std::move(*pending)}}};
    }
    // Outside the try block, so a failure in this lookup goes straight to the router and is not
    // mistaken for a missing score.
    if (auto pending = submissions_.PendingOf(call_.userId))
    {
        answer[api::KEY_PENDING] = std::move(*pending);
    }
    return ApiAnswer{200, std::move(answer)};
}

} // namespace

void AddGameRoutes(Router& router_, Backend& backend_)
{
    // The handlers hold these references for as long as the routes exist, so the backend must
    // outlive the router.
    GameData& data = backend_.gameData();
    Content& content = backend_.content();
    Rankings& rankings = backend_.rankings();
    RankSubmissions& submissions = backend_.submissions();

    // PATH_TABLES is joined to "{table}" directly, so it must end in a slash; the chart and rank
    // paths below get theirs added. The name in braces must equal the one given to Param, which
    // looks it up with at(): a mismatch throws std::out_of_range and the caller gets a 500.
    router_.Add("POST", std::string(api::PATH_TABLES) + "{table}", Access::SESSION,
                [&data](ApiCall& call_)
                {
                    // The whole body is the row's content, while the owner comes from the session,
                    // so a user id written in the body does not choose the player. The inDate
                    // returned is what the update and delete calls take in their path.
                    std::string inDate = data.Insert(call_.userId, call_.Param("table"), call_.body);
                    return ApiAnswer{201, json::object{{api::KEY_IN_DATE, inDate}}};
                });
    router_.Add("PUT", std::string(api::PATH_TABLES) + "{table}/{inDate}", Access::SESSION,
                [&data](ApiCall& call_)
                {
                    data.Update(call_.userId, call_.Param("table"), call_.Param("inDate"), call_.body);
                    return ApiAnswer{200, json::object()};
                });
    router_.Add("GET", std::string(api::PATH_TABLES) + "{table}", Access::SESSION,
                [&data](ApiCall& call_)
                {
                    // Without a limit in the query 10 is passed; one that is not a whole number is
                    // refused before List runs.
                    return ApiAnswer{200,
                                     data.List(call_.userId, call_.Param("table"),
                                               static_cast<int>(call_.QueryInteger(api::QUERY_LIMIT, 10)))};
                });
    router_.Add("DELETE", std::string(api::PATH_TABLES) + "{table}/{inDate}", Access::SESSION,
                [&data](ApiCall& call_)
                {
                    data.Delete(call_.userId, call_.Param("table"), call_.Param("inDate"));
                    return ApiAnswer{200, json::object()};
                });

    router_.Add("GET", api::PATH_CHARTS, Access::SESSION,
                [&content](ApiCall&) {
                    return ApiAnswer{200, content.ChartList()};
                });
    router_.Add("GET", std::string(api::PATH_CHARTS) + "/{fileId}", Access::SESSION,
                [&content](ApiCall& call_) {
                    return ApiAnswer{200, content.ChartContents(ParseFileId(call_.Param("fileId")))};
                });

    router_.Add("GET", api::PATH_COUPONS, Access::SESSION,
                [&content](ApiCall&) {
                    return ApiAnswer{200, content.CouponList()};
                });
    router_.Add("POST", api::PATH_COUPON_USE, Access::SESSION,
                [&content](ApiCall& call_) {
                    return ApiAnswer{200, content.UseCoupon(call_.userId, call_.Text(api::KEY_CODE))};
                });

    router_.Add("POST", api::PATH_MAIL_RECEIVE, Access::SESSION,
                [&content](ApiCall& call_) {
                    return ApiAnswer{200, content.ReceiveMail(call_.userId)};
                });

    router_.Add("GET", api::PATH_REALTIME_RANKS, Access::SESSION,
                [&rankings](ApiCall&) {
                    return ApiAnswer{200, rankings.RealtimeTables()};
                });
    // A score counts only once its replay is verified: until then it waits as the player's pending one.
    router_.Add("PUT", api::PATH_REALTIME_RANK_UPDATE, Access::SESSION,
                [&submissions](ApiCall& call_)
                {
                    // Answers 202, not 200, because the score has been taken in but not yet
                    // ranked. A missing or null replay reaches Submit as empty text.
                    return ApiAnswer{202, submissions.Submit(call_.userId, call_.Text(api::KEY_TABLE),
                                                             call_.Text(api::KEY_COLUMN),
                                                             call_.Integer(api::KEY_VALUE),
                                                             call_.Text(api::KEY_IN_DATE),
                                                             call_.OptionalText(api::KEY_REPLAY))};
                });
    router_.Add("GET", std::string(api::PATH_REALTIME_RANKS) + "/{uuid}", Access::SESSION,
                [&rankings](ApiCall& call_)
                {
                    return ApiAnswer{200, rankings.RealtimeTop(call_.Param("uuid"),
                                                               call_.QueryInteger(api::QUERY_OFFSET, 0),
                                                               call_.QueryInteger(api::QUERY_LIMIT, 10))};
                });
    // Has one segment more than the "/{uuid}" route above, so the two can't match the same path
    // and their order doesn't matter.
    router_.Add("GET", std::string(api::PATH_REALTIME_RANKS) + "/{uuid}/" + std::string(api::SEGMENT_ME),
                Access::SESSION,
                [&rankings, &submissions](ApiCall& call_)
                { return MyRealtimeRank(rankings, submissions, call_); });
    router_.Add("GET", api::PATH_PERIODIC_RANKS, Access::SESSION,
                [&rankings](ApiCall&) {
                    return ApiAnswer{200, rankings.PeriodicTables()};
                });
    router_.Add("GET", std::string(api::PATH_PERIODIC_RANKS) + "/{uuid}/" + std::string(api::SEGMENT_ME),
                Access::SESSION,
                [&rankings](ApiCall& call_)
                {
                    // Unlike the realtime call, this has no pending score to add, so a Failure
                    // goes to the router unchanged.
                    return ApiAnswer{200, rankings.MyPeriodicRank(
                                              call_.userId, call_.Param("uuid"),
                                              static_cast<int>(call_.QueryInteger(api::QUERY_RANGE, 1)))};
                });

    router_.Add("POST", api::PATH_LOGS, Access::SESSION,
                [&data](ApiCall& call_)
                {
                    // A pointer into the call's body, null when the field is absent. The body
                    // outlives the call to InsertLog, so it stays valid.
                    const json::value* params = call_.body.is_object()
                                                    ? call_.body.as_object().if_contains(api::KEY_PARAMS)
                                                    : nullptr;
                    // Only an absent field becomes {}; a value that is present, JSON null
                    // included, is passed on with its type unchecked here. The name is required,
                    // so a body that is not an object is refused by Text.
                    data.InsertLog(call_.userId, call_.Text(api::KEY_NAME),
                                   params ? *params : json::value(json::object()));
                    return ApiAnswer{201, json::object()};
                });
}

} // namespace backend
