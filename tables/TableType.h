#pragma once
// The table kinds; each kind has one table class and one row class.

#include "tables/EnumText.h"

#include <cstdint>

namespace mf
{

enum class TableType : std::int32_t
{
    TABLE_INFO = 0,
    CONST = 1,
    RESOURCE = 2,
    STRING = 3,
    SKILL = 4,
    STATUS_EFFECT = 5,
    CHARACTER_CARD = 6,
    AI_MOVE = 7,
    AI_ATK = 8,
    RESPAWN = 9,
    WORLD_MAP = 10,
    CARD_LEVEL_UP_INFO = 11,
    SHOP = 12,
    RANDOM_BOX = 13,
    BUFF = 14,
    REWARD = 15,
    FX = 16,
    SOUND = 17,
    QUEST = 18,
    VALIDATOR = 19,
    NONE = 20,
    GROUP = 21, // looked up as CHARACTER_CARD
};
BOOST_DESCRIBE_ENUM(TableType, TABLE_INFO, CONST, RESOURCE, STRING, SKILL, STATUS_EFFECT, CHARACTER_CARD,
                    AI_MOVE, AI_ATK, RESPAWN, WORLD_MAP, CARD_LEVEL_UP_INFO, SHOP, RANDOM_BOX, BUFF, REWARD,
                    FX, SOUND, QUEST, VALIDATOR, NONE, GROUP)

} // namespace mf
