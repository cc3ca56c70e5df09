/*
 * Maps each kind of reward item to its display name, looked up in the string table on every call.
 */
#include "user/ItemTypeUtil.h"

#include "app/LogManager.h"
#include "tables/StringTable.h"

namespace mf
{

std::string ItemTypeUtil::GetItemName(ItemType itemType_)
{
    switch (itemType_)
    {
    case ItemType::GEM:
        return StringTable::Get(StringTable::ID::ITEM_GEM);
    case ItemType::GOLD:
        return StringTable::Get(StringTable::ID::ITEM_GOLD);
    case ItemType::CARD:
        return StringTable::Get(StringTable::ID::ITEM_CARD);
    case ItemType::CARD_PIECE:
        return StringTable::Get(StringTable::ID::ITEM_CARD_PIECE);
    case ItemType::NONE:
        break;
    }
    // NONE and values outside the enum both end up here, as the switch has no default.
    LogManager::LogError("ItemTypeUtil::GetItemName itemType is invalid. itemType : {0}", itemType_);
    return {};
}

} // namespace mf
