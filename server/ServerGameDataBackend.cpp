/*
 * Translates row-level reads and writes into the server manager's commands, which work on GameData
 * records. For a save or delete, the row id and columns are wrapped in a temporary record that the
 * answer's callback keeps alive. Loads collect their rows in a shared array, and the rank calls go
 * through the local user's records.
 */
#include "server/ServerGameDataBackend.h"

#include "server/GameDataCommands.h"
#include "server/ServerManager.h"
#include "user/GameData.h"
#include "user/UserManager.h"

#include <memory>

namespace mf
{

namespace
{

// A record made of the columns the process built: the commands read and set its row id.
class RowRecord final : public GameData
{
public:
    // The row id is set in the body because _inDate belongs to the base class and cannot stand in
    // this initializer list.
    RowRecord(std::string inDate_, boost::json::object param_) : _param(std::move(param_))
    {
        _inDate = std::move(inDate_);
    }
    boost::json::object GetParam() const override { return _param; }

private:
    boost::json::object _param;
};

} // namespace

void ServerGameDataBackend::SaveRow(DataTableType table_, const std::string& inDate_,
                                    boost::json::object param_, std::function<void(bool, std::string)> done_)
{
    auto record = std::make_shared<RowRecord>(inDate_, std::move(param_));
    // The manager takes a bare pointer, so the callback captures the shared record to keep it
    // alive until the answer.
    _manager.RequestSaveGameData(table_, record.get(),
                                 [record, done = std::move(done_)](bool success_)
                                 {
                                     // The id is read from the record now, not from the argument,
                                     // because the save may have set it for a new row.
                                     if (done)
                                         done(success_, record->inDate());
                                 });
}

void ServerGameDataBackend::LoadRows(DataTableType table_,
                                     std::function<void(bool, boost::json::array)> done_)
{
    // Shared by two callbacks: the rows callback fills the array and the completion callback moves
    // it out. If no rows were delivered, done_ gets an empty array.
    auto rows = std::make_shared<boost::json::array>();
    auto command = std::make_shared<LoadGameDataCommand>(
        table_, nullptr,
        [rows, done = std::move(done_)](bool success_)
        {
            if (done)
                done(success_, std::move(*rows));
        },
        [rows](const boost::json::array& rows_) { *rows = rows_; });
    command->Send();
}

void ServerGameDataBackend::DeleteRow(DataTableType table_, const std::string& inDate_,
                                      std::function<void(bool)> done_)
{
    // A delete goes by the row id, so the columns stay empty. If the manager finds no data in the
    // record, done_ gets false before this call returns.
    auto record = std::make_shared<RowRecord>(inDate_, boost::json::object());
    _manager.RequestDeleteGameData(table_, record.get(),
                                   [record, done = std::move(done_)](bool success_)
                                   {
                                       if (done)
                                           done(success_);
                                   });
}

void ServerGameDataBackend::CollectAdministratorMail(std::function<void(bool, bool)> done_)
{
    _manager.RequestReceiveAdminMail(std::move(done_));
}

void ServerGameDataBackend::UpdateRank(std::function<void(bool)> done_)
{
    UserLocal* user = UserManager::instance().localUser();
    // Without a user the null mission makes the command fail, so done_ still hears false.
    _manager.RequestUpdateRTRank(user != nullptr ? &user->mission() : nullptr, std::move(done_));
}

void ServerGameDataBackend::LoadRank(std::function<void(bool, int, int)> done_)
{
    // The read keeps rank and score only when the answer has both; the process applies what is held.
    _manager.StartRoutine(_manager.RequestGetMyRTRank(
        [done = std::move(done_)](bool success_)
        {
            // The user is looked up when the answer arrives, not when the read was asked for.
            // After a failed read the values passed on are those already held, so success_ has to
            // be checked first.
            const UserLocal* user = UserManager::instance().localUser();
            if (done)
                done(success_, user != nullptr ? user->rank().rank() : 0,
                     user != nullptr ? user->rank().score() : 0);
        }));
}

} // namespace mf
