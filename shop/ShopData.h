#pragma once
// One shop item with its purchased flag, and one shop tab's list of items. A category only groups the
// items for the tabs; it changes nothing about how an item is bought or what it gives.

#include "app/StringBuilderBinder.h"
#include "shop/RandomBoxRoll.h"
#include "tables/GameEnums.h"
#include "user/LocalRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace mf
{

class ShopTableInfo;

class ShopData
{
public:
    static constexpr int PRICE_TEXT_CAPACITY = 32;

    void Initialize() {}
    void UnInitialize() { _priceValueSBB.reset(); }

    void SetShopInfo(const ShopTableInfo* info_) { info = info_; }
    void OnPurchase() { purchase = true; }
    void ResetFromServer(const IOPShopData& data_) { purchase = data_.purchase; }

    std::string GetPriceName() const;
    std::string GetPriceSpriteIconName() const;
    // The price exactly as it is taken: the row's price value, as text.
    const std::string& GetPrice();
    // A random box item's odds (what the player sees before buying); empty for other items.
    std::vector<RandomBoxRoll::Odds> GetRandomBoxOdds() const;

    const ShopTableInfo* info = nullptr;
    // A once-only item has been bought; also set after buying an unlimited item, where it means nothing.
    bool purchase = false;

private:
    std::unique_ptr<StringBuilderBinder> _priceValueSBB;
};

class ShopCategoryData
{
public:
    void Initialize(ShopCategoryType type_);
    void UnInitialize();

    void Add(ShopData* data_);
    ShopData* GetData(int shopID_) const;
    std::string GetName() const;

    ShopCategoryType type = ShopCategoryType::NONE;
    // The items in table order; the shop manager owns them.
    std::unique_ptr<std::vector<ShopData*>> shopList;
};

} // namespace mf
