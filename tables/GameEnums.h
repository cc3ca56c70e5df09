#pragma once
// Enums that table columns name and that the battle, the inventory and the shop share.

#include "tables/EnumText.h"

#include <cstdint>

namespace mf
{

enum class CharacterCardType : std::int32_t
{
    BASE = 0,
    M_BASE = 1,
    CHARACTER = 2,
    MONSTER = 3,
    CARDPIECE = 4,
    NONE = 5,
};
BOOST_DESCRIBE_ENUM(CharacterCardType, BASE, M_BASE, CHARACTER, MONSTER, CARDPIECE, NONE)

enum class BuffType : std::int32_t
{
    BUFF_ATK = 0,
    BUFF_AVOID = 1,
    BUFF_CRITICALL = 2,
    NONE = 3,
    BUFF_HP = 4,
    START = 0,
    MAX = 3,
};
// Aliases come first: a value prints as the last member listed with it.
BOOST_DESCRIBE_ENUM(BuffType, START, MAX, BUFF_ATK, BUFF_AVOID, BUFF_CRITICALL, NONE, BUFF_HP)

enum class AIJobType : std::int32_t
{
    BASIC = 0,
    HEALER = 1,
    BUFFER = 2,
    NONE = 3,
};
BOOST_DESCRIBE_ENUM(AIJobType, BASIC, HEALER, BUFFER, NONE)

enum class AIAtkType : std::int32_t
{
    SINGLE = 0,
    RANGE = 1,
    NONE = 2,
};
BOOST_DESCRIBE_ENUM(AIAtkType, SINGLE, RANGE, NONE)

// The probe directions of the attack search; not a table column.
enum class AIAtkDirectionType : std::uint32_t
{
    FRONT = 0,
    UP = 1,
    DOWN = 2,
    DIAGONAL_UP = 3,
    DIAGONAL_DOWN = 4,
    XXX_UP = 5,
    XXX_DOWN = 6,
    YYY_UP = 7,
    YYY_DOWN = 8,
    NONE = 9,
};
BOOST_DESCRIBE_ENUM(AIAtkDirectionType, FRONT, UP, DOWN, DIAGONAL_UP, DIAGONAL_DOWN, XXX_UP, XXX_DOWN, YYY_UP,
                    YYY_DOWN, NONE)

enum class GameModeType : std::int32_t
{
    SCENARIO = 0,
    RANKING_BATTLE = 1,
    NONE = 2,
};
BOOST_DESCRIBE_ENUM(GameModeType, SCENARIO, RANKING_BATTLE, NONE)

enum class ItemType : std::int32_t
{
    GEM = 0,
    GOLD = 1,
    CARD = 2,
    CARD_PIECE = 3,
    NONE = 4,
};
BOOST_DESCRIBE_ENUM(ItemType, GEM, GOLD, CARD, CARD_PIECE, NONE)

enum class PriceType : std::int32_t
{
    CASH = 0,
    GEM = 1,
    GOLD = 2,
    NONE = 3,
};
BOOST_DESCRIBE_ENUM(PriceType, CASH, GEM, GOLD, NONE)

enum class ShopBuyCountType : std::int32_t
{
    ONCE = 0,
    UNLIMITED = 1,
    NONE = 2,
};
BOOST_DESCRIBE_ENUM(ShopBuyCountType, ONCE, UNLIMITED, NONE)

enum class ShopCategoryType : std::int32_t
{
    PACKAGE = 0,
    CARD = 1,
    CARD_PIECE = 2,
    GEM = 3,
    GOLD = 4,
    NONE = 5,
    START = 0,
};
BOOST_DESCRIBE_ENUM(ShopCategoryType, START, PACKAGE, CARD, CARD_PIECE, GEM, GOLD, NONE)

enum class SoundType : std::int32_t
{
    BGM = 0,
    SFX = 1,
    NONE = 2,
};
BOOST_DESCRIBE_ENUM(SoundType, BGM, SFX, NONE)

enum class SkillType : std::int32_t
{
    ACTIVE = 0,
    PASSIVE = 1,
    NONE = 2,
};
BOOST_DESCRIBE_ENUM(SkillType, ACTIVE, PASSIVE, NONE)

enum class SkillDamageType : std::int32_t
{
    ONLY_DAMAGE = 0,
    ADD_STAT_ATTACK = 1,
    NONE = 2,
};
BOOST_DESCRIBE_ENUM(SkillDamageType, ONLY_DAMAGE, ADD_STAT_ATTACK, NONE)

enum class TriggerType : std::int32_t
{
    ACTIVATION = 0,
    EVERY_TURN = 1,
    NONE = 2,
};
BOOST_DESCRIBE_ENUM(TriggerType, ACTIVATION, EVERY_TURN, NONE)

enum class SkillTargetingType : std::int32_t
{
    TARGETING = 0,
    NON_TARGETING = 1,
    NONE = 2,
};
BOOST_DESCRIBE_ENUM(SkillTargetingType, TARGETING, NON_TARGETING, NONE)

enum class SkillApplyUnitType : std::int32_t
{
    ALLY = 0,
    ENEMY = 1,
    ALL = 2,
    NONE = 3,
};
BOOST_DESCRIBE_ENUM(SkillApplyUnitType, ALLY, ENEMY, ALL, NONE)

enum class QuestStateType : std::int32_t
{
    WAITING = 0,
    PROGRESS = 1,
    REWARD = 2,
    COMPLETE = 3,
    NONE = 4,
};
BOOST_DESCRIBE_ENUM(QuestStateType, WAITING, PROGRESS, REWARD, COMPLETE, NONE)

enum class QuestCategoryType : std::int32_t
{
    RANKING_BATTLE = 0,
    NONE = 1,
    START = 0,
    MAX = 1,
};
BOOST_DESCRIBE_ENUM(QuestCategoryType, START, MAX, RANKING_BATTLE, NONE)

enum class QuestTaskType : std::int32_t
{
    WAVE_MISSION_CLEAR = 0,
    NONE = 1,
};
BOOST_DESCRIBE_ENUM(QuestTaskType, WAVE_MISSION_CLEAR, NONE)

enum class QuestAccumulateType : std::int32_t
{
    PROGRESS_COUNT = 0,
    NONE = 1,
};
BOOST_DESCRIBE_ENUM(QuestAccumulateType, PROGRESS_COUNT, NONE)

enum class QuestCompareSystem : std::int32_t
{
    UNIQUE_COUNT_NOT_COMPARE = 0,
    COMPARE_SAVE_VALUE = 1,
    NONE = 2,
};
BOOST_DESCRIBE_ENUM(QuestCompareSystem, UNIQUE_COUNT_NOT_COMPARE, COMPARE_SAVE_VALUE, NONE)

enum class QuestParamValueType : std::int32_t
{
    NO_PARAM = 0,
    ONE_PARAM = 1,
    ARRAY = 2,
    NONE = 3,
};
BOOST_DESCRIBE_ENUM(QuestParamValueType, NO_PARAM, ONE_PARAM, ARRAY, NONE)

} // namespace mf
