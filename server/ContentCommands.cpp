/*
 * Fetches operator-kept content from the backend and turns the JSON answers into local state:
 * chart entries, reward rows, coupon ids and mail items. Each Send registers the command through
 * NetworkCommand::Send before it starts its call, and fails at once when there is no client.
 * RowsOf and Typed let the row readers pass over missing or misshapen JSON, and a failed answer
 * opens a popup, except for the log, which keeps the base OnResponse. The coupon-use and mail
 * commands report through a callback of their own, run just before Complete, as their base
 * callback is null.
 */
#include "server/ContentCommands.h"

#include "app/EnumFormat.h"
#include "app/LogManager.h"
#include "app/OptionManager.h"
#include "tables/StringTable.h"
#include "user/UserManager.h"

namespace mf
{

namespace
{

// Returns the array under key_, or an empty one when the document is no object, lacks the key or
// holds another type there, so callers can loop without checks.
const boost::json::array& RowsOf(const services::BackendResponse& response_, std::string_view key_ = "rows")
{
    // Static because the function returns a reference, which must still be valid after the call.
    static const boost::json::array NONE;
    const boost::json::object* document = response_.GetReturnValue().if_object();
    const boost::json::value* rows = document != nullptr ? document->if_contains(key_) : nullptr;
    return rows != nullptr && rows->is_array() ? rows->as_array() : NONE;
}

// The value of the typed column's key_ ("S", "N" ...), or null.
const boost::json::value* Typed(const boost::json::value& row_, std::string_view column_,
                                std::string_view key_)
{
    // A cell is an object keyed by its type, so {"uuid": {"S": "abc"}} with column uuid and key S
    // gives the value abc. Each step passes null on, so a wrong shape at any depth ends as null
    // instead of throwing.
    const boost::json::object* row = row_.if_object();
    const boost::json::value* cell = row != nullptr ? row->if_contains(column_) : nullptr;
    const boost::json::object* typed = cell != nullptr ? cell->if_object() : nullptr;
    return typed != nullptr ? typed->if_contains(key_) : nullptr;
}

} // namespace

void GetChartListCommand::Send()
{
    NetworkCommand::Send();
    if (services::BackendClient* client = _Client())
        client->GetChartList(_Handler());
    else
        _FailWithoutClient("GetChartListCommand");
}

void GetChartListCommand::OnResponse(const services::BackendResponse& response_)
{
    if (response_.IsSuccess())
    {
        for (const boost::json::value& row : RowsOf(response_))
        {
            // A missing cell becomes empty text here, and AddChart skips a name that fits no chart
            // type. The file id sits in a number column, hence N, but is kept as text.
            const std::string name = Chart::ToString(Typed(row, chartNameKey, "S"));
            const std::string id = Chart::ToString(Typed(row, selectedChartFileIdKey, "N"));
            _chart.AddChart(name, id);
        }
    }
    else
    {
        ShowErrorMessage(ErrorType::Chart, response_, "");
    }
    Complete(response_.IsSuccess());
}

void GetChartContentsCommand::Send()
{
    NetworkCommand::Send();
    if (services::BackendClient* client = _Client())
        client->GetChartContents(_data.chartID, _Handler());
    else
        _FailWithoutClient("GetChartContentsCommand");
}

void GetChartContentsCommand::OnResponse(const services::BackendResponse& response_)
{
    if (response_.IsSuccess())
    {
        const boost::json::array& rows = RowsOf(response_);
        // SetChartContents replaces the reward list, so an answer without rows is held back and
        // the rewards loaded earlier stay usable. The command still completes as successful.
        if (!rows.empty())
            _chart.SetChartContents(_data, rows);
    }
    else
    {
        ShowErrorMessage(ErrorType::Chart, response_, "");
    }
    Complete(response_.IsSuccess());
}

void GetCouponListCommand::Send()
{
    NetworkCommand::Send();
    if (services::BackendClient* client = _Client())
        client->GetCouponList(_Handler());
    else
        _FailWithoutClient("GetCouponListCommand");
}

void GetCouponListCommand::OnResponse(const services::BackendResponse& response_)
{
    if (response_.IsSuccess())
    {
        for (const boost::json::value& row : RowsOf(response_))
        {
            const std::string uuid = Chart::ToString(Typed(row, uuidKey, "S"));
            // A row without uuid text yields an empty string, which must not reach the options'
            // coupon list.
            if (!uuid.empty())
                OptionManager::instance().SetCoupon(uuid);
        }
    }
    else
    {
        ShowErrorMessage(ErrorType::Coupon, response_, "");
    }
    Complete(response_.IsSuccess());
}

void UseCouponCommand::Send()
{
    NetworkCommand::Send();
    if (services::BackendClient* client = _Client())
        client->UseCoupon(_couponCode, _Handler());
    else
    {
        // The base callback is null for this command, so Complete alone would tell the caller
        // nothing. The exchange empties the member before the call, so the callback cannot run a
        // second time.
        if (_externalCallback)
            std::exchange(_externalCallback, nullptr)(false, 0);
        _FailWithoutClient("UseCouponCommand");
    }
}

void UseCouponCommand::OnResponse(const services::BackendResponse& response_)
{
    int couponID = 0;
    if (response_.IsSuccess())
    {
        const boost::json::object* document = response_.GetReturnValue().if_object();
        // Here the id is a plain field of the document, not a typed cell, so Typed is not used. A
        // missing or non-numeric value leaves 0, which the caller then gets together with success.
        couponID = Chart::ToInt(document != nullptr ? document->if_contains(uuidKey) : nullptr);
    }
    else
    {
        // Status 404 gets a coupon message of its own; an empty message makes ShowErrorMessage
        // fall back to the generic text with the error type and status code.
        const std::string message =
            response_.GetStatusCode() == "404"
                ? StringTable::Get(StringTable::ID::SYSTEM_MESSAGE_SERVER_COUPON_ERROR)
                : std::string();
        ShowErrorMessage(ErrorType::Coupon, response_, message);
    }
    if (_externalCallback)
        std::exchange(_externalCallback, nullptr)(response_.IsSuccess(), couponID);
    Complete(response_.IsSuccess());
}

void ReceiveMailCommand::Send()
{
    NetworkCommand::Send();
    if (services::BackendClient* client = _Client())
        client->ReceiveAdminMail(_Handler());
    else
    {
        if (_externalCallback)
            std::exchange(_externalCallback, nullptr)(false, false);
        _FailWithoutClient("ReceiveMailCommand");
    }
}

void ReceiveMailCommand::OnResponse(const services::BackendResponse& response_)
{
    bool hasMail = false;
    if (response_.IsSuccess())
    {
        const boost::json::array& items = RowsOf(response_, "items");
        // Taken before the items are filtered, so it tells whether the answer held items, not
        // whether one reached the mail box.
        hasMail = !items.empty();
        UserLocal* user = UserManager::instance().localUser();
        for (const boost::json::value& item : items)
        {
            // The item column is a map (M) whose columns are typed cells again, hence the second
            // Typed call. With an Idx of "7" inside the map and an itemCount of "3", the mail box
            // gets Data(7, 3).
            const boost::json::value* map = Typed(item, "item", "M");
            const boost::json::value* idx = map != nullptr ? Typed(*map, "Idx", "S") : nullptr;
            const boost::json::value* count = Typed(item, "itemCount", "N");
            const int id = Chart::ToInt(idx);
            // An id of 0 also covers text that is no number, as ToInt returns 0 for it. A bad item
            // is skipped with a warning and the rest are still added.
            if (idx == nullptr || count == nullptr || id == 0)
            {
                LogManager::LogWarning("ReceiveMailCommand::OnResponse skipped an item without a reward.");
                continue;
            }
            if (user != nullptr)
                user->mail().Add(UserMail::Data(id, Chart::ToInt(count)));
        }
    }
    else
    {
        ShowErrorMessage(ErrorType::Mail, response_, "");
    }
    if (_externalCallback)
        std::exchange(_externalCallback, nullptr)(response_.IsSuccess(), hasMail);
    Complete(response_.IsSuccess());
}

void InsertLogCommand::Send()
{
    NetworkCommand::Send();
    // A type without a name is sent as empty text, so the client is not handed a null pointer.
    if (services::BackendClient* client = _Client())
        client->InsertLog(EnumName(_type) != nullptr ? EnumName(_type) : "", _parameters, _Handler());
    else
        _FailWithoutClient("InsertLogCommand");
}

} // namespace mf
