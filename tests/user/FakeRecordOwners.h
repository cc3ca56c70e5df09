/*
 * Feeds the save pipeline quest, shop and ad records that a test sets by hand, and keeps what a
 * read brings back. A write takes its values from quests, shop and ads; a read lands in
 * readQuests, readShop and readAds, so the two directions never mix. Construction registers the
 * object and destruction clears the slots, so it must live as long as requests may use it.
 */
#pragma once
// Stand-ins for the quest, shop and ad managers, which own three of the saved records.

#include "user/GameData.h"
#include "user/RecordOwners.h"

#include <boost/json/object.hpp>
#include <optional>
#include <vector>

namespace mf::test
{

// Stand-ins for the quest, shop and ad managers that own three of the records.
class FakeOwners final : public IQuestRecordOwner, public IShopRecordOwner, public IAdsRecordOwner
{
public:
    class Row final : public GameData
    {
    public:
        boost::json::object GetParam() const override { return {}; }
    };

    FakeOwners()
    {
        RecordOwners::SetQuestOwner(this);
        RecordOwners::SetShopOwner(this);
        RecordOwners::SetAdsOwner(this);
    }
    ~FakeOwners() override
    {
        // This clears the slots whoever registered last, so keep only one instance alive at a
        // time.
        RecordOwners::SetQuestOwner(nullptr);
        RecordOwners::SetShopOwner(nullptr);
        RecordOwners::SetAdsOwner(nullptr);
    }

    GameData& questGameData() override { return row; }
    std::vector<IOPQuestData> GetQuestRecords() const override { return quests; }
    std::vector<int> GetQuestIDs() const override { return {700, 701, 702}; }
    void ResetFromServer(const std::vector<IOPQuestData>& list_) override { readQuests = list_; }

    GameData& shopGameData() override { return row; }
    std::vector<IOPShopData> GetShopRecords() const override { return shop; }
    std::vector<int> GetShopIDs() const override { return {1, 2, 3}; }
    void ResetFromServer(const std::vector<IOPShopData>& list_) override { readShop = list_; }

    GameData& adsGameData() override { return row; }
    IOPAdsData GetAdsRecord() const override { return ads; }
    void ResetFromServer(const IOPAdsData& data_) override { readAds = data_; }

    Row row;
    std::vector<IOPQuestData> quests;
    std::vector<IOPShopData> shop;
    IOPAdsData ads;
    std::vector<IOPQuestData> readQuests;
    std::vector<IOPShopData> readShop;
    // Stays empty until the first read, which sets "nothing read" apart from a default record.
    std::optional<IOPAdsData> readAds;
};

} // namespace mf::test
