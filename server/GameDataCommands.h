#pragma once
// The commands that move a saved record: save (insert a row, or update the record's row), load the
// player's own rows, delete the record's row.

#include "server/NetworkCommand.h"
#include "user/IOProcessType.h"

#include <boost/json/array.hpp>

namespace mf
{

class GameData;

class GameDataCommand : public NetworkCommand
{
public:
    GameDataCommand(DataTableType type_, Callback callback_)
        : NetworkCommand(std::move(callback_)), _type(type_)
    {
    }

    // The backend's table name; "" for any other value.
    static std::string GetTableName(DataTableType type_);

protected:
    DataTableType _type;
};

// Inserts a row when the record has no row id (and keeps the id the answer carries), else updates it.
class SaveGameDataCommand final : public GameDataCommand
{
public:
    SaveGameDataCommand(DataTableType type_, GameData* data_, Callback callback_)
        : GameDataCommand(type_, std::move(callback_)), _data(data_)
    {
    }

    void Send() override;
    void OnResponse(const services::BackendResponse& response_) override;

private:
    GameData* _data;
    bool _inserting = false;
};

// Fetches the player's rows of the table. The first row's id goes to the record (when one is given);
// then the rows are applied to the player's data as the table's record says, or handed to a rows
// handler that does that itself.
class LoadGameDataCommand final : public GameDataCommand
{
public:
    using RowsHandler = std::function<void(const boost::json::array& rows_)>;

    LoadGameDataCommand(DataTableType type_, GameData* gameData_, Callback callback_, RowsHandler rows_ = {})
        : GameDataCommand(type_, std::move(callback_)), _gameData(gameData_), _rowsHandler(std::move(rows_))
    {
    }

    void Send() override;
    void OnResponse(const services::BackendResponse& response_) override;

    static constexpr int rowLimit = 10;

private:
    GameData* _gameData;
    RowsHandler _rowsHandler;
};

class DeleteGameDataCommand final : public GameDataCommand
{
public:
    DeleteGameDataCommand(DataTableType type_, GameData* data_, Callback callback_)
        : GameDataCommand(type_, std::move(callback_)), _data(data_)
    {
    }

    void Send() override;
    void OnResponse(const services::BackendResponse& response_) override;

private:
    GameData* _data;
};

} // namespace mf
