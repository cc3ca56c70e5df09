/*
 * Saves, loads and deletes a record's row, with the record's inDate as the link to the backend
 * row. A record without that id is inserted and takes the id from the answer; later saves and the
 * delete address the row by it, and a load sets it from the first row. The commands hold plain
 * pointers to the record, so it must stay alive until the answer has been handled.
 */
#include "server/GameDataCommands.h"

#include "app/LogManager.h"
#include "server/GameDataRows.h"
#include "user/GameData.h"
#include "user/ServerRow.h"

namespace mf
{

std::string GameDataCommand::GetTableName(DataTableType type_)
{
    // The mf:: prefix is needed: without it the name would find this member, which would call
    // itself without end.
    return std::string(mf::GetTableName(type_));
}

void SaveGameDataCommand::Send()
{
    NetworkCommand::Send();
    services::BackendClient* client = _Client();
    if (client == nullptr)
        return _FailWithoutClient("SaveGameDataCommand");
    const std::string table = GetTableName(_type);
    if (_data == nullptr)
    {
        LogManager::LogError("SaveGameDataCommand::Send the record is null. table : {0}", table);
        return Complete(false);
    }
    // Remembered for OnResponse, which has to know whether the answer belongs to an insert.
    _inserting = !_data->HasData();
    if (_inserting)
        client->InsertRow(table, _data->GetParam(), _Handler());
    else
        client->UpdateRow(table, _data->inDate(), _data->GetParam(), _Handler());
}

void SaveGameDataCommand::OnResponse(const services::BackendResponse& response_)
{
    if (!response_.IsSuccess())
        ShowErrorMessage(ErrorType::SaveGameData, response_, "");
    else if (_inserting && !response_.GetInDate().empty())
        _data->inDate(response_.GetInDate());
    Complete(response_.IsSuccess());
}

void LoadGameDataCommand::Send()
{
    NetworkCommand::Send();
    if (services::BackendClient* client = _Client())
        client->GetMyRows(GetTableName(_type), rowLimit, _Handler());
    else
        _FailWithoutClient("LoadGameDataCommand");
}

void LoadGameDataCommand::OnResponse(const services::BackendResponse& response_)
{
    // A failed load must stop here. Passed on as an empty array, it would look like a table
    // without a row, which for the deck means a new player.
    if (!response_.IsSuccess())
    {
        ShowErrorMessage(ErrorType::LoadGameData, response_, "");
        return Complete(false);
    }
    static const boost::json::array NO_ROWS;
    const boost::json::object* document = response_.GetReturnValue().if_object();
    const boost::json::value* rowsValue = document != nullptr ? document->if_contains("rows") : nullptr;
    const boost::json::array& rows =
        rowsValue != nullptr && rowsValue->is_array() ? rowsValue->as_array() : NO_ROWS;
    const boost::json::object* first = !rows.empty() ? rows.front().if_object() : nullptr;
    // Without this id the next save would insert another row instead of updating the loaded one.
    if (first != nullptr && _gameData != nullptr)
        _gameData->inDate(ServerRow::InDate(*first));
    if (_rowsHandler)
        _rowsHandler(rows);
    else
        GameDataRows::Apply(_type, rows);
    Complete(true);
}

void DeleteGameDataCommand::Send()
{
    NetworkCommand::Send();
    services::BackendClient* client = _Client();
    if (client == nullptr)
        return _FailWithoutClient("DeleteGameDataCommand");
    // The row is addressed by its id, so a record without one fails before a backend call is made.
    if (_data == nullptr || !_data->HasData())
    {
        LogManager::LogError("DeleteGameDataCommand::Send the record has no row. table : {0}",
                             GetTableName(_type));
        return Complete(false);
    }
    client->DeleteRow(GetTableName(_type), _data->inDate(), _Handler());
}

void DeleteGameDataCommand::OnResponse(const services::BackendResponse& response_)
{
    // On failure the record keeps its id, so the delete can be sent again.
    if (response_.IsSuccess())
        _data->ClearData();
    else
        ShowErrorMessage(ErrorType::DeleteGameData, response_, "");
    Complete(response_.IsSuccess());
}

} // namespace mf
