/*
 * Carries out the row operations and event logs of a player. The row methods check the table name
 * first, and writes then convert the body through Columns, so a refused request never reaches the
 * store. The user id goes along with each store call, and a false answer from an update or delete
 * becomes a 404.
 */
#include "backend/core_game_data.h"

#include "backend/api/wire.h"
#include "backend/core_clock.h"
#include "backend/core_columns.h"
#include "backend/core_failure.h"

#include <algorithm>
#include <boost/json.hpp>
#include <fmt/format.h>
#include <sodium.h>

namespace json = boost::json;

namespace backend
{

void GameData::CheckTable(const std::string& table_)
{
    if (std::find(api::DATA_TABLES.begin(), api::DATA_TABLES.end(), table_) == api::DATA_TABLES.end())
    {
        throw Failure(404, "unknown_table", "no data table named " + table_);
    }
}

std::string GameData::NewRowId(int64_t nowMs_)
{
    // Time first so ids sort by creation; the random tail keeps ids unguessable and unique.
    unsigned char tail[8];
    randombytes_buf(tail, sizeof(tail));
    std::string hex;
    for (unsigned char c : tail)
    {
        hex += fmt::format("{:02x}", c);
    }
    // Padding to 13 digits makes text order match time order: time 5 gives 0000000000005, a dash
    // and 16 hex digits. Ids from the same millisecond sort by their random tails.
    return fmt::format("{0:013d}-{1}", nowMs_, hex);
}

std::string GameData::Insert(int64_t userId_, const std::string& table_, const json::value& body_)
{
    CheckTable(table_);
    json::object columns = Columns::FromBody(body_);
    // One reading serves both the id and the time given to the store, so the two cannot differ.
    int64_t now = _clock.NowMs();
    std::string inDate = NewRowId(now);
    _rows.Insert(userId_, table_, inDate, columns, now);
    return inDate;
}

void GameData::Update(int64_t userId_, const std::string& table_, const std::string& inDate_,
                      const json::value& body_)
{
    CheckTable(table_);
    json::object columns = Columns::FromBody(body_);
    if (!_rows.Update(userId_, table_, inDate_, columns, _clock.NowMs()))
    {
        throw Failure(404, "no_row", "you have no row with this id in this table");
    }
}

json::object GameData::List(int64_t userId_, const std::string& table_, int limit_)
{
    CheckTable(table_);
    json::array rows;
    // A limit out of range is adjusted, not refused: 0 becomes 1 and 500 becomes 100.
    for (const auto& row : _rows.List(userId_, table_, std::clamp(limit_, 1, 100)))
    {
        rows.push_back(Columns::ToTypedRow(row.inDate, row.columns));
    }
    return json::object{{api::KEY_ROWS, std::move(rows)}};
}

void GameData::Delete(int64_t userId_, const std::string& table_, const std::string& inDate_)
{
    CheckTable(table_);
    if (!_rows.Delete(userId_, table_, inDate_))
    {
        throw Failure(404, "no_row", "you have no row with this id in this table");
    }
}

void GameData::InsertLog(int64_t userId_, const std::string& name_, const json::value& params_)
{
    // The lambda takes unsigned char because std::isalnum is undefined for the negative values
    // that UTF-8 bytes have as signed char.
    if (name_.empty() || name_.size() > 64 ||
        !std::all_of(name_.begin(), name_.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
    {
        throw BadRequest("log names have 1 to 64 letters, digits or '_'");
    }
    if (!params_.is_object())
    {
        throw Failure(400, "wrong_type", "log parameters must be an object");
    }
    // Parameters skip the column rules, so lists, nulls and fractions are kept as JSON text.
    _content.InsertLog(userId_, name_, json::serialize(params_), _clock.NowMs());
}

} // namespace backend
