#include "tables/ConstTable.h"

#include "tables/TableCells.h"

#include <cmath>

namespace mf
{

std::span<const TableColumn> ConstTableInfo::Columns()
{
    static const TableColumn columns[] = {
        MakeColumn<&ConstTableInfo::_id>("ID"),
        MakeColumn<&ConstTableInfo::_value>("Value"),
    };
    return columns;
}

std::span<const int> ConstTable::ID::All()
{
    static const int ids[] = {
        DEFAULT_DECK_1,
        DEFAULT_DECK_2,
        DEFAULT_DECK_3,
        DEFAULT_DECK_4,
        DEFAULT_DECK_5,
        TILE_X,
        TILE_Y,
        TILE_WIDTH,
        TILE_HEIGHT,
        TILE_PADDING_X,
        TILE_PADDING_Y,
        WAITING_CARD_QUE_COUNT,
        WAITING_CARD_CREATE_COUNT_PER_TURN,
        CHARACTER_MOVE_SPEED,
        EQUIP_MAX_CARD_COUNT,
        TILE_COLLECTION_SIZE_X,
        TILE_COLLECTION_SIZE_Y,
        MAX_MP,
        MAX_GRADE,
        COUNT_DOWN_EFFECT_TURN,
        SYSTEM_MESSAGE_DURATION_TIME,
        CRITICAL_VALUE,
        ADS_REWARD_RANDOM_ID,
        ADS_REWARD_COUNT_PER_DAY,
        ADS_NEXT_DEALY_MINUTE_TIME,
        ADS_REMOVE_PACK_SHOP_ID,
        MINIMUM_EQUIP_CARD_COUNT,
        MONSTER_KILL_ADD_BUFF_VALUE,
        HOME_CARD_CHANGE_CYCLE_TIME,
        MAX_EQUIP_COST,
        EXCHANGE_CARD_TO_PIECE_COUNT,
        MAX_MAIL_COUNT,
        GOLD_RESOURCE_ID,
        GEM_RESOURCE_ID,
    };
    return ids;
}

float ConstTable::GetValue(int id_) const
{
    const Info* info = GetInfo(id_);
    return info != nullptr ? info->value() : static_cast<float>(INVALID_VALUE);
}

int ConstTable::GetInt(int id_) const
{
    const float value = GetValue(id_);
    // Out-of-range values would make the conversion undefined; they read as missing.
    if (!std::isfinite(value) || value >= 2147483648.0f || value < -2147483648.0f)
        return INVALID_VALUE;
    return static_cast<int>(value);
}

// The tables are instantiated here, where their rows are read.
template class Table<ConstTableInfo>;

} // namespace mf
