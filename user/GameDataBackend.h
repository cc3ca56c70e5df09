#pragma once
// The backend commands the record processes use while the player is signed in. The backend's command
// layer implements this and registers itself; until it does, every signed-in read and write fails
// (logged, success = false) and the record in memory stays as it is.
//
// Every answer must arrive on the main loop, in a later frame than the request.

#include "user/IOProcessType.h"

#include <boost/json/fwd.hpp>
#include <functional>
#include <string>

namespace mf
{

class IGameDataBackend
{
public:
    virtual ~IGameDataBackend() = default;

    // Updates the row inDate_, or inserts one when inDate_ is empty; answers with the row's id.
    virtual void SaveRow(DataTableType table_, const std::string& inDate_, boost::json::object param_,
                         std::function<void(bool success_, std::string inDate_)> done_) = 0;
    // The player's own rows of the table, each column a typed value ({"N": "3"}, {"S": ...}, ...).
    virtual void LoadRows(DataTableType table_,
                          std::function<void(bool success_, boost::json::array rows_)> done_) = 0;
    virtual void DeleteRow(DataTableType table_, const std::string& inDate_,
                           std::function<void(bool success_)> done_) = 0;
    // Collects the administrator mail into the local mail box; anyArrived_ when something came.
    virtual void CollectAdministratorMail(std::function<void(bool success_, bool anyArrived_)> done_) = 0;
    // The real-time rank update from the saved mission row, and the player's rank and score.
    virtual void UpdateRank(std::function<void(bool success_)> done_) = 0;
    virtual void LoadRank(std::function<void(bool success_, int rank_, int score_)> done_) = 0;
};

class GameDataBackend
{
public:
    static IGameDataBackend* Get() { return _backend; }
    // The caller keeps the object alive until it registers null.
    static void Set(IGameDataBackend* backend_) { _backend = backend_; }

private:
    static inline IGameDataBackend* _backend = nullptr;
};

} // namespace mf
