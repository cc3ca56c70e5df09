/*
 * Saves and loads the four records that consist of a single set of values. Money, mission and rank
 * belong to the local user and fail without one, while the ad counter belongs to a registered
 * owner and succeeds without one. Signed in, money, mission and ads go through _SaveRow and
 * _LoadRow, and rank uses backend commands of its own. Otherwise each record is one preference,
 * and its write or read completes before the call returns. Money and mission also refresh their
 * lobby screens after a load.
 */
#include "user/IOPSingleRecords.h"

#include "app/LogManager.h"
#include "app/ScreenHooks.h"
#include "user/GameDataBackend.h"
#include "user/LocalRecordStore.h"
#include "user/RecordOwners.h"
#include "user/ServerRow.h"
#include "user/UserManager.h"

#include <boost/json/object.hpp>

namespace mf
{

namespace
{

using Key = LocalPrefsManager::Key;

// Logs the missing user under the caller's name and returns null, so each caller still has to
// complete its request with false.
UserLocal* LocalUser(const char* process_)
{
    UserLocal* user = UserManager::instance().localUser();
    if (user == nullptr)
        LogManager::LogError("{0} the local user does not exist.", process_);
    return user;
}

} // namespace

void IOPMoney::_WriteData()
{
    UserLocal* user = LocalUser("IOPMoney::_WriteData");
    if (user == nullptr)
        return CompleteWriteData(false);
    if (IsLogin())
        return _SaveRow(DataTableType::Money, &user->money());
    // The result of the local save goes straight into the completion, so the request's callback
    // runs before this method returns.
    CompleteWriteData(LocalRecordStore::Save(Key::IOP_MONEY, user->money().GetLocalRecord()));
}

void IOPMoney::_ReadData()
{
    UserLocal* user = LocalUser("IOPMoney::_ReadData");
    if (user == nullptr)
        return CompleteLoadData(false);
    UserMoney* money = &user->money();
    if (IsLogin())
    {
        return _LoadRow(DataTableType::Money, money,
                        [money](const boost::json::object* row_)
                        {
                            // A null row means that nothing is stored for this player yet. The
                            // amounts in memory stay, and the load still counts as a success.
                            if (row_ == nullptr)
                                return;
                            const Data data{ServerRow::Int(*row_, "gold"), ServerRow::Int(*row_, "gem")};
                            money->ResetFromServer(&data);
                        });
    }
    // A missing preference is no failure: the money keeps its current values and the read
    // completes with true.
    if (const std::optional<Data> data = LocalRecordStore::Load<Data>(Key::IOP_MONEY))
        money->ResetFromServer(&*data);
    CompleteLoadData(true);
}

// Refreshes whatever the result. CompleteLoadData calls this hook first, so the values are already
// in place, but the process still counts as waiting and the request's callback has not run.
void IOPMoney::_CompleteLoadData(bool /*success_*/)
{
    ScreenHooks::instance().Refresh(UserDataLayer::LOBBY_MAIN);
}

void IOPMission::_WriteData()
{
    UserLocal* user = LocalUser("IOPMission::_WriteData");
    if (user == nullptr)
        return CompleteWriteData(false);
    if (IsLogin())
        return _SaveRow(DataTableType::Mission, &user->mission());
    CompleteWriteData(LocalRecordStore::Save(Key::IOP_MISSION, user->mission().GetLocalRecord()));
}

void IOPMission::_ReadData()
{
    UserLocal* user = LocalUser("IOPMission::_ReadData");
    if (user == nullptr)
        return CompleteLoadData(false);
    UserMission* mission = &user->mission();
    if (IsLogin())
    {
        return _LoadRow(DataTableType::Mission, mission,
                        [mission](const boost::json::object* row_)
                        {
                            if (row_ == nullptr)
                                return;
                            // The order must match the fields of Data: chapter, stage, wave. All
                            // three are ints, so a swap would compile unnoticed; chapter 2, stage
                            // 5, wave 1 has to arrive as {2, 5, 1}.
                            const Data data{ServerRow::Int(*row_, "chapter"), ServerRow::Int(*row_, "stage"),
                                            ServerRow::Int(*row_, "wave")};
                            mission->ResetFromServer(&data);
                        });
    }
    if (const std::optional<Data> data = LocalRecordStore::Load<Data>(Key::IOP_MISSION))
        mission->ResetFromServer(&*data);
    CompleteLoadData(true);
}

// Two screens are refreshed after a mission load, the battle lobby and the ranking battle lobby,
// also when the load failed.
void IOPMission::_CompleteLoadData(bool /*success_*/)
{
    ScreenHooks::instance().Refresh(UserDataLayer::LOBBY_BATTLE);
    ScreenHooks::instance().Refresh(UserDataLayer::LOBBY_RANKING_BATTLE);
}

void IOPAds::_WriteData()
{
    IAdsRecordOwner* owner = RecordOwners::ads();
    if (owner == nullptr)
        return CompleteWriteData(true); // no ad counter in this run: nothing to save
    if (IsLogin())
        return _SaveRow(DataTableType::Ads, &owner->adsGameData());
    CompleteWriteData(LocalRecordStore::Save(Key::IOP_ADS, owner->GetAdsRecord()));
}

void IOPAds::_ReadData()
{
    // Without an owner there is nobody to take the record, so the read ends with success and
    // leaves any stored preference unread.
    IAdsRecordOwner* owner = RecordOwners::ads();
    if (owner == nullptr)
        return CompleteLoadData(true);
    if (IsLogin())
    {
        return _LoadRow(DataTableType::Ads, &owner->adsGameData(),
                        [](const boost::json::object* row_)
                        {
                            // The owner registered when the answer arrives receives the values,
                            // not the one that was there at the request. If there is none, the
                            // values are dropped.
                            IAdsRecordOwner* current = RecordOwners::ads();
                            if (row_ == nullptr || current == nullptr)
                                return;
                            // The count is read as a number, but the receive time stays text (type
                            // S) and is handed on without being parsed here.
                            current->ResetFromServer(Data{ServerRow::Int(*row_, "adsRewardCount"),
                                                          ServerRow::Text(*row_, "adsReceiveTime", "S")});
                        });
    }
    if (const std::optional<Data> data = LocalRecordStore::Load<Data>(Key::IOP_ADS))
        owner->ResetFromServer(*data);
    CompleteLoadData(true);
}

// Signed in, no rank or score is sent: the backend takes the update from the saved mission row. A
// mission write must therefore have finished first for new progress to count. Only the local path
// stores the rank record itself.
void IOPRank::_WriteData()
{
    UserLocal* user = LocalUser("IOPRank::_WriteData");
    if (user == nullptr)
        return CompleteWriteData(false);
    if (IsLogin())
    {
        if (!_RequireBackend("_WriteData"))
            return CompleteWriteData(false);
        std::weak_ptr<bool> alive = _AliveToken();
        GameDataBackend::Get()->UpdateRank(
            [this, alive](bool success_)
            {
                // After UnInitialize the token has expired and the answer is dropped, so no
                // completion or callback follows for that request.
                if (!alive.expired())
                    CompleteWriteData(success_);
            });
        return;
    }
    CompleteWriteData(LocalRecordStore::Save(Key::IOP_RANK, user->rank().GetLocalRecord()));
}

// The signed-in path asks for rank and score directly instead of going through _LoadRow, so it has
// to do its own backend check, token check and completion.
void IOPRank::_ReadData()
{
    UserLocal* user = LocalUser("IOPRank::_ReadData");
    if (user == nullptr)
        return CompleteLoadData(false);
    if (IsLogin())
    {
        if (!_RequireBackend("_ReadData"))
            return CompleteLoadData(false);
        std::weak_ptr<bool> alive = _AliveToken();
        GameDataBackend::Get()->LoadRank(
            [this, alive](bool success_, int rank_, int score_)
            {
                if (alive.expired())
                    return;
                if (success_)
                {
                    // The user is looked up again because it may be gone by the time the answer
                    // arrives. The load then still reports the backend's result, with nothing
                    // applied.
                    if (UserLocal* current = UserManager::instance().localUser())
                    {
                        const Data data{rank_, score_};
                        current->rank().ResetFromServer(&data);
                    }
                }
                CompleteLoadData(success_);
            });
        return;
    }
    // With no stored rank the current one stays, and the read succeeds all the same.
    if (const std::optional<Data> data = LocalRecordStore::Load<Data>(Key::IOP_RANK))
        user->rank().ResetFromServer(&*data);
    CompleteLoadData(true);
}

} // namespace mf
