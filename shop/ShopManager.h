#pragma once
// The shop: the catalogue built from the shop table, the purchase (checked, paid and granted in one
// step, every grant delivered as mail), the once-only items and their saved "purchase" record.

#include "battle/GameReward.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHost.h"
#include "shop/ShopData.h"
#include "shop/ShopUtil.h"
#include "tables/OrderedMap.h"
#include "user/GameData.h"
#include "user/RecordOwners.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace mf
{

class ShopManager final : public GameData, public IShopRecordOwner
{
public:
    using ResultHandler = std::function<void(ShopData* shopData_, BuyResultType result_)>;
    using BuyItemLog = std::function<void(int shopID_, BuyResultType result_)>;

    static ShopManager& instance();

    void Initialize();
    void UnInitialize();

    ShopCategoryData* GetCategoryData(ShopCategoryType type_) const;
    ShopData* GetShopData(int shopID_) const;
    const OrderedMap<int, std::unique_ptr<ShopData>>& totalShopDataDic() const { return _totalShopDataDic; }

    // Starts a purchase; the handler answers in the next frame.
    void BuyItemProcess(ShopData* shopData_, ResultHandler resultHandler_);
    // Puts what the item gives into the mail box (one roll for a random box).
    void RewardItemProgress(ShopData* shopData_);
    static ItemType GetPriceTypeToItemType(PriceType priceType_);

    void ResetFromServer(const std::vector<IOPShopData>& list_) override;
    void ResetFromServer(const IOPShopData* data_);
    boost::json::object GetParam() const override;

    // The result popup's text for a purchase, read inside the result handler (while reward holds
    // what the purchase gave).
    std::string GetBuyResultMessage(BuyResultType result_) const;

    // IShopRecordOwner
    GameData& shopGameData() override { return *this; }
    std::vector<IOPShopData> GetShopRecords() const override;
    std::vector<int> GetShopIDs() const override;

    GameReward reward;
    ShopData* currentBuyShopData = nullptr;
    // The backend's purchase log; the command layer connects it.
    BuyItemLog delegateBuyItemLog;
    bool isInitialize() const { return _isInitialize; }

private:
    ShopManager() = default;

    static engine::Routine _BuyItemRoutine(ShopManager* self_, ShopData* shopData_, int shopID_,
                                           ResultHandler resultHandler_);
    void _BuyItem(ShopData* shopData_, const ResultHandler& resultHandler_);
    void _BuyWithCurrency(ShopData* shopData_, const ResultHandler& resultHandler_);
    void _BuyWithCash(ShopData* shopData_, const ResultHandler& resultHandler_);
    void _Log(const ShopData* shopData_, BuyResultType result_) const;
    // Queues the purchase record; a once-only purchase stays listed until a write of it succeeded.
    void _WritePurchase(const ShopData* shopData_);
    void _OnPurchaseWritten(bool success_);

    std::map<ShopCategoryType, std::unique_ptr<ShopCategoryData>> _categotyDataDic;
    OrderedMap<int, std::unique_ptr<ShopData>> _totalShopDataDic;
    // Hosts the purchase when the application root does not exist (tools, tests).
    engine::RoutineHost _routineHost;
    bool _isInitialize = false;
    // Once-only purchases not yet confirmed saved: the record of a later purchase carries them too, so a
    // quick second purchase cannot push the first one's flag out of the write.
    std::vector<int> _unsavedOnceIDs;
    mutable std::vector<int> _writingOnceIDs;
};

} // namespace mf
