/*
 * Saves and loads quest progress and shop purchases, which belong to owners registered in
 * RecordOwners and not to the local user. Signed in, a write hands the owner's GameData to
 * _SaveRow, and a read turns the maps of the loaded row into a list for the owner. Otherwise the
 * owner supplies the records to save and the ids to look up, one preference each. With no owner
 * registered, both directions complete at once with success, so the request still ends and its
 * callback runs.
 */
#include "user/IOPListRecords.h"

#include "user/LocalRecordStore.h"
#include "user/RecordOwners.h"
#include "user/ServerRow.h"

#include <boost/json/object.hpp>

namespace mf
{

namespace
{

using Key = LocalPrefsManager::Key;

} // namespace

void IOPQuest::_WriteData()
{
    IQuestRecordOwner* owner = RecordOwners::quest();
    if (owner == nullptr)
        return CompleteWriteData(true); // no quests in this run: nothing to save
    if (IsLogin())
        return _SaveRow(DataTableType::Quest, &owner->questGameData());
    bool durable = true;
    // Save stands left of && so that it runs for each record even after one has failed; the other
    // way round, the first failure would skip the rest. With results true, false, true, all three
    // are attempted and durable ends false.
    for (const Data& data : owner->GetQuestRecords())
        durable =
            LocalRecordStore::Save(LocalPrefsManager::ItemKey(Key::IOP_QUEST, data.id), data) && durable;
    CompleteWriteData(durable);
}

void IOPQuest::_ReadData()
{
    IQuestRecordOwner* owner = RecordOwners::quest();
    if (owner == nullptr)
        return CompleteLoadData(true);
    if (IsLogin())
    {
        return _LoadRow(DataTableType::Quest, &owner->questGameData(),
                        [](const boost::json::object* row_)
                        {
                            // The answer arrives in a later frame, so the owner is looked up again
                            // instead of being captured. With no row, the quests in memory stay
                            // untouched.
                            IQuestRecordOwner* current = RecordOwners::quest();
                            if (row_ == nullptr || current == nullptr)
                                return;
                            std::vector<Data> list;
                            for (const boost::json::object* entry : ServerRow::Maps(*row_))
                            {
                                // A map without a questID text of type N has no usable id and is
                                // skipped. Maps for quests 3 and 7 plus one without an id give two
                                // records.
                                if (ServerRow::Text(*entry, "questID", "N").empty())
                                    continue;
                                list.push_back({ServerRow::Int(*entry, "questID"),
                                                ServerRow::Int(*entry, "questCount"),
                                                ServerRow::Bool(*entry, "questComplete")});
                            }
                            if (!list.empty())
                                current->ResetFromServer(list);
                        });
    }
    // _questList is only a buffer for this local read; the signed-in path fills its own list.
    _questList.clear();
    for (int id : owner->GetQuestIDs())
    {
        if (std::optional<Data> data =
                LocalRecordStore::Load<Data>(LocalPrefsManager::ItemKey(Key::IOP_QUEST, id)))
            _questList.push_back(*data);
    }
    // With nothing stored, as on a first run, the owner is not reset and keeps its current quests.
    if (!_questList.empty())
        owner->ResetFromServer(_questList);
    _questList.clear();
    CompleteLoadData(true);
}

void IOPShop::_WriteData()
{
    IShopRecordOwner* owner = RecordOwners::shop();
    if (owner == nullptr)
        return CompleteWriteData(true);
    if (IsLogin())
        return _SaveRow(DataTableType::Purchase, &owner->shopGameData());
    bool durable = true;
    // As with quests, each record is tried and a single failure makes the whole write report
    // false. Records saved before the failure stay on disk.
    for (const Data& data : owner->GetShopRecords())
        durable = LocalRecordStore::Save(LocalPrefsManager::ItemKey(Key::IOP_SHOP, data.id), data) && durable;
    CompleteWriteData(durable);
}

void IOPShop::_ReadData()
{
    IShopRecordOwner* owner = RecordOwners::shop();
    if (owner == nullptr)
        return CompleteLoadData(true);
    if (IsLogin())
    {
        return _LoadRow(DataTableType::Purchase, &owner->shopGameData(),
                        [](const boost::json::object* row_)
                        {
                            IShopRecordOwner* current = RecordOwners::shop();
                            if (row_ == nullptr || current == nullptr)
                                return;
                            std::vector<Data> list;
                            for (const boost::json::object* entry : ServerRow::Maps(*row_))
                            {
                                if (ServerRow::Text(*entry, "packageID", "N").empty())
                                    continue;
                                list.push_back({ServerRow::Int(*entry, "packageID"),
                                                ServerRow::Bool(*entry, "packagePurchase")});
                            }
                            // An empty list is not passed on, so a row without usable packages
                            // does not reset the purchases already in memory.
                            if (!list.empty())
                                current->ResetFromServer(list);
                        });
    }
    _shopList.clear();
    // The owner's ids decide which preferences are looked up, so a stored purchase whose id the
    // owner does not list is not loaded.
    for (int id : owner->GetShopIDs())
    {
        if (std::optional<Data> data =
                LocalRecordStore::Load<Data>(LocalPrefsManager::ItemKey(Key::IOP_SHOP, id)))
            _shopList.push_back(*data);
    }
    if (!_shopList.empty())
        owner->ResetFromServer(_shopList);
    _shopList.clear();
    CompleteLoadData(true);
}

} // namespace mf
