/*
 * Turns the first row of a loaded table into plain record values and hands them to ResetFromServer
 * of whoever keeps that data. Apply picks the reader by table type: money, mission, deck and mail
 * belong to the local user, while quest, purchase and ads go to the owners found through
 * RecordOwners and are dropped when there is no such owner. Without a local user nothing is
 * applied.
 */
#include "server/GameDataRows.h"

#include "user/LocalRecords.h"
#include "user/RecordOwners.h"
#include "user/ServerRow.h"
#include "user/UserManager.h"

namespace mf
{

namespace
{

void ApplyDeck(UserLocal& user_, const boost::json::object* row_)
{
    // A null row is the sign of a new player. A row that is there but has no usable entries does
    // not count as one and leaves the inventory as it is.
    if (row_ == nullptr)
        return user_.OnFirstPlay();
    std::vector<IOPCardGroupData> list;
    for (const boost::json::object* entry : ServerRow::Maps(*row_))
    {
        // The id is tested as text, so an entry with the id 0 is kept while one without an id is
        // dropped.
        if (ServerRow::Text(*entry, "groupID", "N").empty())
            continue;
        list.push_back({ServerRow::Int(*entry, "groupID"), ServerRow::Int(*entry, "level"),
                        ServerRow::Int(*entry, "pieceAmount"), ServerRow::Bool(*entry, "isOwned")});
    }
    if (!list.empty() && user_.cardInventory() != nullptr)
        user_.cardInventory()->ResetFromServer(list);
}

void ApplyMail(UserLocal& user_, const boost::json::object& row_)
{
    std::vector<UserMail::Data> list;
    if (const boost::json::object* entries = ServerRow::Map(row_, "mail"))
    {
        for (const auto& entry : *entries)
        {
            // The keys of the map serve just to reach the entries and are not kept; an entry that
            // is no map is skipped.
            if (const boost::json::object* values = ServerRow::Map(*entries, entry.key()))
                list.emplace_back(ServerRow::Int(*values, "id"), ServerRow::Int(*values, "count"));
        }
    }
    // Unlike the deck, quest and purchase lists, an empty list is passed on too, so a row without
    // mail entries still resets the mail box.
    user_.mail().ResetFromServer(list);
}

void ApplyQuest(const boost::json::object& row_)
{
    IQuestRecordOwner* owner = RecordOwners::quest();
    if (owner == nullptr)
        return;
    std::vector<IOPQuestData> list;
    for (const boost::json::object* entry : ServerRow::Maps(row_))
    {
        if (ServerRow::Text(*entry, "questID", "N").empty())
            continue;
        list.push_back({ServerRow::Int(*entry, "questID"), ServerRow::Int(*entry, "questCount"),
                        ServerRow::Bool(*entry, "questComplete")});
    }
    // A row without usable quests leaves the owner's records untouched.
    if (!list.empty())
        owner->ResetFromServer(list);
}

void ApplyPurchase(const boost::json::object& row_)
{
    IShopRecordOwner* owner = RecordOwners::shop();
    if (owner == nullptr)
        return;
    std::vector<IOPShopData> list;
    for (const boost::json::object* entry : ServerRow::Maps(row_))
    {
        if (ServerRow::Text(*entry, "packageID", "N").empty())
            continue;
        list.push_back({ServerRow::Int(*entry, "packageID"), ServerRow::Bool(*entry, "packagePurchase")});
    }
    // Same rule as for quests: an empty list is not passed on.
    if (!list.empty())
        owner->ResetFromServer(list);
}

} // namespace

void GameDataRows::Apply(DataTableType type_, const boost::json::array& rows_)
{
    UserLocal* user = UserManager::instance().localUser();
    if (user == nullptr)
        return;
    // An empty array and a first element that is no object both give null.
    const boost::json::object* row = !rows_.empty() ? rows_.front().if_object() : nullptr;
    // Has to come before the null check below, because a missing deck row must still reach
    // ApplyDeck to start the first-play grant.
    if (type_ == DataTableType::Deck)
        return ApplyDeck(*user, row);
    if (row == nullptr)
        return;
    switch (type_)
    {
    case DataTableType::Money:
    {
        const IOPMoneyData data{ServerRow::Int(*row, "gold"), ServerRow::Int(*row, "gem")};
        user->money().ResetFromServer(&data);
        return;
    }
    case DataTableType::Mission:
    {
        const IOPMissionData data{ServerRow::Int(*row, "chapter"), ServerRow::Int(*row, "stage"),
                                  ServerRow::Int(*row, "wave")};
        user->mission().ResetFromServer(&data);
        return;
    }
    case DataTableType::Mail:
        return ApplyMail(*user, *row);
    case DataTableType::Quest:
        return ApplyQuest(*row);
    case DataTableType::Purchase:
        return ApplyPurchase(*row);
    case DataTableType::Ads:
        if (IAdsRecordOwner* owner = RecordOwners::ads())
            owner->ResetFromServer(IOPAdsData{ServerRow::Int(*row, "adsRewardCount"),
                                              ServerRow::Text(*row, "adsReceiveTime", "S")});
        return;
    // Dealt with before the switch; listed so that the switch names this member too.
    case DataTableType::Deck:
        return;
    }
}

} // namespace mf
