#pragma once
// The saved records that other subsystems keep (quests, one-time purchases, the ad counter). Each owner
// registers itself with its process; a process without an owner has nothing to write or apply.

#include "user/GameData.h"
#include "user/LocalRecords.h"

#include <vector>

namespace mf
{

class IQuestRecordOwner
{
public:
    virtual ~IQuestRecordOwner() = default;
    virtual GameData& questGameData() = 0;
    // The quests in progress, then the quest whose completion is being saved (isComplete set).
    virtual std::vector<IOPQuestData> GetQuestRecords() const = 0;
    // The quest table ids that have quest data: the keys a local read looks at.
    virtual std::vector<int> GetQuestIDs() const = 0;
    virtual void ResetFromServer(const std::vector<IOPQuestData>& list_) = 0;
};

class IShopRecordOwner
{
public:
    virtual ~IShopRecordOwner() = default;
    virtual GameData& shopGameData() = 0;
    // The one-time purchase being saved, or nothing.
    virtual std::vector<IOPShopData> GetShopRecords() const = 0;
    virtual std::vector<int> GetShopIDs() const = 0;
    virtual void ResetFromServer(const std::vector<IOPShopData>& list_) = 0;
};

class IAdsRecordOwner
{
public:
    virtual ~IAdsRecordOwner() = default;
    virtual GameData& adsGameData() = 0;
    virtual IOPAdsData GetAdsRecord() const = 0;
    virtual void ResetFromServer(const IOPAdsData& data_) = 0;
};

class RecordOwners
{
public:
    // Owners stay registered until they register null (before they are destroyed).
    static void SetQuestOwner(IQuestRecordOwner* owner_) { _quest = owner_; }
    static void SetShopOwner(IShopRecordOwner* owner_) { _shop = owner_; }
    static void SetAdsOwner(IAdsRecordOwner* owner_) { _ads = owner_; }
    static IQuestRecordOwner* quest() { return _quest; }
    static IShopRecordOwner* shop() { return _shop; }
    static IAdsRecordOwner* ads() { return _ads; }

private:
    static inline IQuestRecordOwner* _quest = nullptr;
    static inline IShopRecordOwner* _shop = nullptr;
    static inline IAdsRecordOwner* _ads = nullptr;
};

} // namespace mf
