#pragma once
// Display names and icon sprites of prices and shop tabs. The price name ids are their own list: they
// are not the item name ids of the rewards.

#include "tables/GameEnums.h"

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <string>

namespace mf
{

// The outcome of a purchase attempt; its member name is the "result" of the purchase log.
enum class BuyResultType : std::int32_t
{
    SUCCESS = 0,
    FAIL = 1,
    FAIL_NOT_ENOUGH_AMOUNT = 2,
    FAIL_ALREADY_PURCHASED = 3,
    NONE = 4,
    // A cash item in the shipped game: there is no store to pay it with.
    FAIL_UNAVAILABLE = 5,
};
BOOST_DESCRIBE_ENUM(BuyResultType, SUCCESS, FAIL, FAIL_NOT_ENOUGH_AMOUNT, FAIL_ALREADY_PURCHASED, NONE,
                    FAIL_UNAVAILABLE)

class PriceUtil
{
public:
    static constexpr int GOLD_NAME_ID = 900052;
    static constexpr int GEM_NAME_ID = 900053;
    // What a cash price reads as: a development build grants the item as a test purchase; the shipped
    // game has no store, so the item is not for sale.
    static constexpr int TEST_PURCHASE_NAME_ID = 900056;
    static constexpr int UNAVAILABLE_NAME_ID = 900057;

    // The name of the currency: cash, gold or gems; -1 otherwise.
    static int GetNameID(PriceType priceType_);
    static std::string GetIconSpriteName(PriceType priceType_);
};

class ShopCategoryUtil
{
public:
    static constexpr int NAME_ID_START = 900201;

    // 900201 + the category for the five categories; -1 otherwise.
    static int GetNameID(ShopCategoryType categoryType_);
    static std::string GetIconSpriteName(ShopCategoryType categoryType_);
};

} // namespace mf
