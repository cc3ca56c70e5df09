/*
 * Maps price types and shop tabs to string table IDs and icon sprite names through fixed switches,
 * without any state. A type that has no entry gives -1 or an empty string, so callers have to
 * expect both.
 */
#include "shop/ShopUtil.h"

#include "app/Debug.h"

namespace mf
{

int PriceUtil::GetNameID(PriceType priceType_)
{
    // A price names its currency with the item names of the string table: gold is 900052 and gems
    // 900053 there, so counting up from 900051 in price-type order would call a gem price "Gold".
    switch (priceType_)
    {
    // The name has to agree with ShopManager::_BuyWithCash, which grants the item in a debug build
    // and refuses it otherwise; change the two together.
    case PriceType::CASH:
        return Debug::isDebugBuild ? TEST_PURCHASE_NAME_ID : UNAVAILABLE_NAME_ID;
    case PriceType::GEM:
        return GEM_NAME_ID;
    case PriceType::GOLD:
        return GOLD_NAME_ID;
    case PriceType::NONE:
        break;
    }
    return -1;
}

std::string PriceUtil::GetIconSpriteName(PriceType priceType_)
{
    switch (priceType_)
    {
    case PriceType::CASH:
        return "Icon_Cash";
    case PriceType::GEM:
        return "Icon_Menu_Gem";
    case PriceType::GOLD:
        return "Icon_Menu_Coin";
    case PriceType::NONE:
        break;
    }
    return "";
}

int ShopCategoryUtil::GetNameID(ShopCategoryType categoryType_)
{
    switch (categoryType_)
    {
    case ShopCategoryType::PACKAGE:
    case ShopCategoryType::CARD:
    case ShopCategoryType::CARD_PIECE:
    case ShopCategoryType::GEM:
    case ShopCategoryType::GOLD:
        // The ID follows the enum's number: a category with value 2 reads 900203. Renumbering the
        // enum therefore shifts the tab names, and a new category needs its string at the matching
        // ID.
        return NAME_ID_START + static_cast<int>(categoryType_);
    case ShopCategoryType::NONE:
        break;
    }
    return -1;
}

std::string ShopCategoryUtil::GetIconSpriteName(ShopCategoryType categoryType_)
{
    switch (categoryType_)
    {
    case ShopCategoryType::PACKAGE:
        return "Icon_ShopTab_Pakage";
    case ShopCategoryType::CARD:
        return "Icon_ShopTab_Card";
    case ShopCategoryType::CARD_PIECE:
        return "Icon_ShopTab_Piece";
    case ShopCategoryType::GEM:
        return "Icon_ShopTab_Gem";
    case ShopCategoryType::GOLD:
        return "Icon_ShopTab_Gold";
    case ShopCategoryType::NONE:
        break;
    }
    return "";
}

} // namespace mf
