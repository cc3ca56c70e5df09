#include "backend/api/wire.h"
#include "backend/api_routes.h"
#include "backend/core_failure.h"

#include <boost/json.hpp>

namespace json = boost::json;

namespace backend
{

namespace
{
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
} // namespace

void AddGameRoutes(Router& router_, Backend& backend_)
{
    GameData& data = backend_.gameData();
    Content& content = backend_.content();
    Rankings& rankings = backend_.rankings();

    router_.Add("POST", std::string(api::pathTables) + "{table}", Access::SESSION,
                [&data](ApiCall& call_)
                {
                    std::string inDate = data.Insert(call_.userId, call_.Param("table"), call_.body);
                    return ApiAnswer{201, json::object{{api::keyInDate, inDate}}};
                });
    router_.Add("PUT", std::string(api::pathTables) + "{table}/{inDate}", Access::SESSION,
                [&data](ApiCall& call_)
                {
                    data.Update(call_.userId, call_.Param("table"), call_.Param("inDate"), call_.body);
                    return ApiAnswer{200, json::object()};
                });
    router_.Add("GET", std::string(api::pathTables) + "{table}", Access::SESSION,
                [&data](ApiCall& call_)
                {
                    return ApiAnswer{200,
                                     data.List(call_.userId, call_.Param("table"),
                                               static_cast<int>(call_.QueryInteger(api::queryLimit, 10)))};
                });
    router_.Add("DELETE", std::string(api::pathTables) + "{table}/{inDate}", Access::SESSION,
                [&data](ApiCall& call_)
                {
                    data.Delete(call_.userId, call_.Param("table"), call_.Param("inDate"));
                    return ApiAnswer{200, json::object()};
                });

    router_.Add("GET", api::pathCharts, Access::SESSION,
                [&content](ApiCall&) {
                    return ApiAnswer{200, content.ChartList()};
                });
    router_.Add("GET", std::string(api::pathCharts) + "/{fileId}", Access::SESSION,
                [&content](ApiCall& call_) {
                    return ApiAnswer{200, content.ChartContents(ParseFileId(call_.Param("fileId")))};
                });

    router_.Add("GET", api::pathCoupons, Access::SESSION,
                [&content](ApiCall&) {
                    return ApiAnswer{200, content.CouponList()};
                });
    router_.Add("POST", api::pathCouponUse, Access::SESSION,
                [&content](ApiCall& call_) {
                    return ApiAnswer{200, content.UseCoupon(call_.userId, call_.Text(api::keyCode))};
                });

    router_.Add("POST", api::pathMailReceive, Access::SESSION,
                [&content](ApiCall& call_) {
                    return ApiAnswer{200, content.ReceiveMail(call_.userId)};
                });

    router_.Add("GET", api::pathRealtimeRanks, Access::SESSION,
                [&rankings](ApiCall&) {
                    return ApiAnswer{200, rankings.RealtimeTables()};
                });
    router_.Add("PUT", api::pathRealtimeRankUpdate, Access::SESSION,
                [&rankings](ApiCall& call_)
                {
                    rankings.Update(call_.userId, call_.Text(api::keyTable), call_.Text(api::keyColumn),
                                    call_.Integer(api::keyValue), call_.Text(api::keyInDate));
                    return ApiAnswer{200, json::object()};
                });
    router_.Add("GET", std::string(api::pathRealtimeRanks) + "/{uuid}", Access::SESSION,
                [&rankings](ApiCall& call_)
                {
                    return ApiAnswer{200, rankings.RealtimeTop(call_.Param("uuid"),
                                                               call_.QueryInteger(api::queryOffset, 0),
                                                               call_.QueryInteger(api::queryLimit, 10))};
                });
    router_.Add("GET", std::string(api::pathRealtimeRanks) + "/{uuid}/" + std::string(api::segmentMe),
                Access::SESSION,
                [&rankings](ApiCall& call_)
                {
                    return ApiAnswer{200, rankings.MyRealtimeRank(
                                              call_.userId, call_.Param("uuid"),
                                              static_cast<int>(call_.QueryInteger(api::queryRange, 1)))};
                });
    router_.Add("GET", api::pathPeriodicRanks, Access::SESSION,
                [&rankings](ApiCall&) {
                    return ApiAnswer{200, rankings.PeriodicTables()};
                });
    router_.Add("GET", std::string(api::pathPeriodicRanks) + "/{uuid}/" + std::string(api::segmentMe),
                Access::SESSION,
                [&rankings](ApiCall& call_)
                {
                    return ApiAnswer{200, rankings.MyPeriodicRank(
                                              call_.userId, call_.Param("uuid"),
                                              static_cast<int>(call_.QueryInteger(api::queryRange, 1)))};
                });

    router_.Add("POST", api::pathLogs, Access::SESSION,
                [&data](ApiCall& call_)
                {
                    const json::value* params =
                        call_.body.is_object() ? call_.body.as_object().if_contains(api::keyParams) : nullptr;
                    data.InsertLog(call_.userId, call_.Text(api::keyName),
                                   params ? *params : json::value(json::object()));
                    return ApiAnswer{201, json::object()};
                });
}

} // namespace backend
