/*
 * Turns an item's table row into what the shop shows (currency name, icon, price text, box odds)
 * and keeps one tab's list of items. The item getters read through info and give an empty result
 * until a row is set. A tab takes items only between Initialize, which creates its list, and
 * UnInitialize, which drops it.
 */
#include "shop/ShopData.h"

#include "shop/ShopUtil.h"
#include "tables/RewardTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"

namespace mf
{

std::string ShopData::GetPriceName() const
{
    if (info == nullptr)
        return "";
    return StringTable::Get(PriceUtil::GetNameID(info->priceType()));
}

std::string ShopData::GetPriceSpriteIconName() const
{
    if (info == nullptr)
        return "";
    return PriceUtil::GetIconSpriteName(info->priceType());
}

const std::string& ShopData::GetPrice()
{
    static const std::string empty;
    // A cash item has no price in the game's money.
    if (info == nullptr || info->priceType() == PriceType::CASH)
        return empty;
    // The buffer is created on the first priced call and reused after that, so a caller that needs
    // the text beyond the next GetPrice or UnInitialize must copy it.
    if (!_priceValueSBB)
        _priceValueSBB = std::make_unique<StringBuilderBinder>(PRICE_TEXT_CAPACITY);
    _priceValueSBB->Clear();
    _priceValueSBB->Append(info->priceValue());
    return _priceValueSBB->bindedString();
}

std::vector<RandomBoxRoll::Odds> ShopData::GetRandomBoxOdds() const
{
    const RandomBoxTable* boxes = TableManager::instance().randomBoxTable();
    const RandomBoxTableInfo* box =
        info != nullptr && boxes != nullptr ? boxes->GetInfo(info->randomBoxID()) : nullptr;
    if (box == nullptr)
        return {};
    return RandomBoxRoll::GetOdds(*box);
}

void ShopCategoryData::Initialize(ShopCategoryType type_)
{
    type = type_;
    shopList = std::make_unique<std::vector<ShopData*>>();
}

void ShopCategoryData::UnInitialize()
{
    if (shopList)
    {
        // The list holds plain pointers: this drops the items' price buffers but deletes no item,
        // so the items must still be alive here.
        for (ShopData* data : *shopList)
            data->UnInitialize();
        shopList->clear();
    }
    shopList.reset();
}

void ShopCategoryData::Add(ShopData* data_)
{
    if (shopList && data_ != nullptr)
        shopList->push_back(data_);
}

ShopData* ShopCategoryData::GetData(int shopID_) const
{
    if (!shopList)
        return nullptr;
    for (ShopData* data : *shopList)
    {
        if (data->info != nullptr && data->info->id() == shopID_)
            return data;
    }
    return nullptr;
}

std::string ShopCategoryData::GetName() const
{
    return StringTable::Get(ShopCategoryUtil::GetNameID(type));
}

} // namespace mf
