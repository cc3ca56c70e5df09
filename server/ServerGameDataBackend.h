#pragma once
// The save pipeline's way to the backend while the player is signed in: each record process's read
// or write becomes one of the server manager's commands, answered in a later frame.

#include "user/GameDataBackend.h"

namespace mf
{

class ServerManager;

class ServerGameDataBackend final : public IGameDataBackend
{
public:
    explicit ServerGameDataBackend(ServerManager& manager_) : _manager(manager_) {}

    void SaveRow(DataTableType table_, const std::string& inDate_, boost::json::object param_,
                 std::function<void(bool success_, std::string inDate_)> done_) override;
    void LoadRows(DataTableType table_,
                  std::function<void(bool success_, boost::json::array rows_)> done_) override;
    void DeleteRow(DataTableType table_, const std::string& inDate_,
                   std::function<void(bool success_)> done_) override;
    void CollectAdministratorMail(std::function<void(bool success_, bool anyArrived_)> done_) override;
    void UpdateRank(std::function<void(bool success_)> done_) override;
    void LoadRank(std::function<void(bool success_, int rank_, int score_)> done_) override;

private:
    ServerManager& _manager;
};

} // namespace mf
