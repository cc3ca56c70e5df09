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

    router_.Add("POST", "/v1/tables/{table}", Access::SESSION,
                [&data](ApiCall& call_)
                {
                    std::string inDate = data.Insert(call_.userId, call_.Param("table"), call_.body);
                    return ApiAnswer{201, json::object{{"inDate", inDate}}};
                });
    router_.Add("PUT", "/v1/tables/{table}/{inDate}", Access::SESSION,
                [&data](ApiCall& call_)
                {
                    data.Update(call_.userId, call_.Param("table"), call_.Param("inDate"), call_.body);
                    return ApiAnswer{200, json::object()};
                });
    router_.Add("GET", "/v1/tables/{table}", Access::SESSION,
                [&data](ApiCall& call_)
                {
                    return ApiAnswer{200, data.List(call_.userId, call_.Param("table"),
                                                    static_cast<int>(call_.QueryInteger("limit", 10)))};
                });
    router_.Add("DELETE", "/v1/tables/{table}/{inDate}", Access::SESSION,
                [&data](ApiCall& call_)
                {
                    data.Delete(call_.userId, call_.Param("table"), call_.Param("inDate"));
                    return ApiAnswer{200, json::object()};
                });

    router_.Add("GET", "/v1/charts", Access::SESSION,
                [&content](ApiCall&) {
                    return ApiAnswer{200, content.ChartList()};
                });
    router_.Add("GET", "/v1/charts/{fileId}", Access::SESSION,
                [&content](ApiCall& call_) {
                    return ApiAnswer{200, content.ChartContents(ParseFileId(call_.Param("fileId")))};
                });

    router_.Add("GET", "/v1/coupons", Access::SESSION,
                [&content](ApiCall&) {
                    return ApiAnswer{200, content.CouponList()};
                });
    router_.Add("POST", "/v1/coupons/use", Access::SESSION,
                [&content](ApiCall& call_) {
                    return ApiAnswer{200, content.UseCoupon(call_.userId, call_.Text("code"))};
                });

    router_.Add("POST", "/v1/mail/receive", Access::SESSION,
                [&content](ApiCall& call_) {
                    return ApiAnswer{200, content.ReceiveMail(call_.userId)};
                });

    router_.Add("GET", "/v1/ranks/realtime", Access::SESSION,
                [&rankings](ApiCall&) {
                    return ApiAnswer{200, rankings.RealtimeTables()};
                });
    router_.Add("PUT", "/v1/ranks/realtime/update", Access::SESSION,
                [&rankings](ApiCall& call_)
                {
                    rankings.Update(call_.userId, call_.Text("table"), call_.Text("column"),
                                    call_.Integer("value"), call_.Text("inDate"));
                    return ApiAnswer{200, json::object()};
                });
    router_.Add("GET", "/v1/ranks/realtime/{uuid}", Access::SESSION,
                [&rankings](ApiCall& call_)
                {
                    return ApiAnswer{200, rankings.RealtimeTop(call_.Param("uuid"),
                                                               call_.QueryInteger("offset", 0),
                                                               call_.QueryInteger("limit", 10))};
                });
    router_.Add("GET", "/v1/ranks/realtime/{uuid}/me", Access::SESSION,
                [&rankings](ApiCall& call_)
                {
                    return ApiAnswer{
                        200, rankings.MyRealtimeRank(call_.userId, call_.Param("uuid"),
                                                     static_cast<int>(call_.QueryInteger("range", 1)))};
                });
    router_.Add("GET", "/v1/ranks/periodic", Access::SESSION,
                [&rankings](ApiCall&) {
                    return ApiAnswer{200, rankings.PeriodicTables()};
                });
    router_.Add("GET", "/v1/ranks/periodic/{uuid}/me", Access::SESSION,
                [&rankings](ApiCall& call_)
                {
                    return ApiAnswer{
                        200, rankings.MyPeriodicRank(call_.userId, call_.Param("uuid"),
                                                     static_cast<int>(call_.QueryInteger("range", 1)))};
                });

    router_.Add("POST", "/v1/logs", Access::SESSION,
                [&data](ApiCall& call_)
                {
                    const json::value* params =
                        call_.body.is_object() ? call_.body.as_object().if_contains("params") : nullptr;
                    data.InsertLog(call_.userId, call_.Text("name"),
                                   params ? *params : json::value(json::object()));
                    return ApiAnswer{201, json::object()};
                });
}

} // namespace backend
