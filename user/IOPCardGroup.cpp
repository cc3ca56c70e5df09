/*
 * Moves card groups between the local user's inventory and storage: the Deck row when signed in,
 * one preference per group otherwise. A write keeps a snapshot of the unsynced groups in
 * _writtenList, and a group is marked in step only while it still equals its snapshot. A read puts
 * the stored groups into the inventory, after which the completion step checks the two default
 * deck groups. Both a missing record and an unowned default group lead to the user's OnFirstPlay.
 */
#include "user/IOPCardGroup.h"

#include "app/LogManager.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/TableManager.h"
#include "user/LocalRecordStore.h"
#include "user/ServerRow.h"
#include "user/UserManager.h"

#include <boost/json/object.hpp>

namespace mf
{

namespace
{

using Key = LocalPrefsManager::Key;

// Leaves out groupID because both callers have already looked the group up by it.
bool SameAs(const CardGroupData& group_, const IOPCardGroupData& data_)
{
    return group_.level() == data_.level && group_.pieceAmount() == data_.pieceAmount &&
           group_.isOwned() == data_.isOwned;
}

} // namespace

void IOPCardGroup::_WriteData()
{
    _writtenList.clear();
    UserLocal* user = UserManager::instance().localUser();
    if (user == nullptr || user->cardInventory() == nullptr)
    {
        LogManager::LogError("IOPCardGroup::_WriteData the local user does not exist.");
        return CompleteWriteData(false);
    }
    UserCardInventory* inventory = user->cardInventory();
    if (IsLogin())
    {
        // The snapshot is taken before the request, since _SaveRow completes within this call when
        // no backend is registered, and completion reads and clears the list.
        _writtenList = inventory->GetUnsyncedRecords();
        return _SaveRow(DataTableType::Deck, inventory);
    }
    bool durable = true;
    for (const Data& data : inventory->GetUnsyncedRecords())
    {
        // Only what reached the disk is marked in step; the rest goes out with the next write.
        if (LocalRecordStore::Save(LocalPrefsManager::ItemKey(Key::IOP_CARD_GROUP, data.groupID), data))
            _writtenList.push_back(data);
        else
            durable = false;
    }
    // A partly failed write completes with false, and _CompleteWriteData marks nothing on false.
    // The groups that did reach the disk are therefore marked here. If 3 of 4 saves worked, 3 are
    // marked and one stays unsynced.
    if (!durable)
    {
        for (const Data& data : _writtenList)
        {
            if (CardGroupData* group = inventory->GetCardGroup(data.groupID);
                group != nullptr && SameAs(*group, data))
                group->CompleteSyncIOP();
        }
        _writtenList.clear();
    }
    CompleteWriteData(durable);
}

void IOPCardGroup::_CompleteWriteData(bool success_)
{
    UserLocal* user = UserManager::instance().localUser();
    if (success_ && user != nullptr && user->cardInventory() != nullptr)
    {
        for (const Data& data : _writtenList)
        {
            // If a group was sent with 5 pieces and has 6 by the time the answer arrives, the
            // comparison fails and it stays unsynced, so the sixth piece goes out with a later
            // write.
            CardGroupData* group = user->cardInventory()->GetCardGroup(data.groupID);
            if (group != nullptr && SameAs(*group, data))
                group->CompleteSyncIOP();
        }
    }
    _writtenList.clear();
}

void IOPCardGroup::_ApplyServerRow(UserCardInventory& inventory_, const boost::json::object* row_)
{
    // A null row means the load succeeded but gave no usable row, which counts as a first play. A
    // failed load never gets here.
    if (row_ == nullptr)
    {
        if (UserLocal* user = UserManager::instance().localUser())
            user->OnFirstPlay();
        return;
    }
    std::vector<Data> list;
    for (const boost::json::object* entry : ServerRow::Maps(*row_))
    {
        if (ServerRow::Text(*entry, "groupID", "N").empty())
            continue;
        list.push_back({ServerRow::Int(*entry, "groupID"), ServerRow::Int(*entry, "level"),
                        ServerRow::Int(*entry, "pieceAmount"), ServerRow::Bool(*entry, "isOwned")});
    }
    // A row without one usable group leaves the inventory as it is.
    if (!list.empty())
        inventory_.ResetFromServer(list);
}

void IOPCardGroup::_ReadData()
{
    UserLocal* user = UserManager::instance().localUser();
    if (user == nullptr || user->cardInventory() == nullptr)
    {
        LogManager::LogError("IOPCardGroup::_ReadData the local user does not exist.");
        return CompleteLoadData(false);
    }
    UserCardInventory* inventory = user->cardInventory();
    if (IsLogin())
    {
        return _LoadRow(DataTableType::Deck, inventory,
                        [inventory](const boost::json::object* row_) { _ApplyServerRow(*inventory, row_); });
    }
    bool found = false;
    if (const CharacterCardTable* cards = TableManager::instance().characterCardTable())
    {
        for (int groupID : cards->groupIDList())
        {
            const std::optional<Data> data =
                LocalRecordStore::Load<Data>(LocalPrefsManager::ItemKey(Key::IOP_CARD_GROUP, groupID));
            if (!data)
                continue;
            inventory->ResetFromServer(&*data);
            found = true;
        }
    }
    // One stored group is enough to count as an earlier play.
    if (!found)
        user->OnFirstPlay();
    CompleteLoadData(true);
}

void IOPCardGroup::_CompleteLoadData(bool success_)
{
    UserLocal* user = UserManager::instance().localUser();
    const ConstTable* constants = TableManager::instance().constTable();
    if (!success_ || user == nullptr || user->cardInventory() == nullptr || constants == nullptr)
        return;
    // Runs after the record was applied, so it also catches a stored record in which either
    // default group is not owned. It does nothing if the inventory lacks one of the two.
    const CardGroupData* first = user->cardInventory()->GetCardGroup(constants->defaultDeck1());
    const CardGroupData* second = user->cardInventory()->GetCardGroup(constants->defaultDeck2());
    if (first != nullptr && second != nullptr && (!first->isOwned() || !second->isOwned()))
        user->OnFirstPlay();
}

} // namespace mf
