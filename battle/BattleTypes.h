/*
 * Gives the battle rules their shared vocabulary of states and outcomes, with two small helpers
 * for testing values. Each enum is also described to Boost.Describe, which makes its enumerator
 * names available at compile time. Values are written out, so reordering the lines does not
 * renumber them.
 */
#pragma once
// The enums of the battle rules: board, searches, units, turns and results.

#include "app/EnumFormat.h"
#include "battle/DamageFontType.h"

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace mf
{

enum class TileType : std::int32_t
{
    NORMAL = 0,
    PLAYER_SPAWNER = 1,
    ENEMY_SPAWNER = 2,
    NONE = 3,
};
// The list is separate from the enum: an enumerator added above but not here stays unknown to
// Boost.Describe.
BOOST_DESCRIBE_ENUM(TileType, NORMAL, PLAYER_SPAWNER, ENEMY_SPAWNER, NONE)

class TileTypeUtil
{
public:
    static bool IsSpawnerTile(TileType type_)
    {
        return type_ == TileType::PLAYER_SPAWNER || type_ == TileType::ENEMY_SPAWNER;
    }
};

enum class SpawnResultType : std::int32_t
{
    POSSIBLE = 0,
    IMPOSSIBLE_NOT_ENOUGH_MP = 1,
    IMPOSSIBLE_DIFFERENT_TILE_TYPE = 2,
    IMPOSSIBLE_AVATAR_ON_TILE = 3,
    NONE = 4,
};
BOOST_DESCRIBE_ENUM(SpawnResultType, POSSIBLE, IMPOSSIBLE_NOT_ENOUGH_MP, IMPOSSIBLE_DIFFERENT_TILE_TYPE,
                    IMPOSSIBLE_AVATAR_ON_TILE, NONE)

enum class TileInfoType : std::int32_t
{
    DEAD_ZONE = 0,
    REACTION_ZONE = 1,
    START_ZONE = 9,
    NONE = 10,
};
BOOST_DESCRIBE_ENUM(TileInfoType, DEAD_ZONE, REACTION_ZONE, START_ZONE, NONE)

enum class GameResultType : std::int32_t
{
    LOSE = 0,
    WIN = 1,
    INVALID = 2,
    NONE = 3,
};
BOOST_DESCRIBE_ENUM(GameResultType, LOSE, WIN, INVALID, NONE)

enum class GameLogicStateType : std::int32_t
{
    PREPARE = 0,
    START = 1,
    IN_GAME = 2,
    RESULT = 3,
    END = 4,
    // MAX and NONE share the value 5, so a comparison cannot tell them apart; the real states are
    // 0 to 4.
    MAX = 5,
    NONE = 5,
};
BOOST_DESCRIBE_ENUM(GameLogicStateType, MAX, PREPARE, START, IN_GAME, RESULT, END, NONE)

enum class TurnLogicStateType : std::int32_t
{
    PLAYER_TURN = 0,
    END_TURN = 1,
    PLAYER_ACTION = 2,
    ENEMY_TURN = 3,
    ENEMY_ACTION = 4,
    ENEMY_RESPAWN = 5,
    NONE = 6,
};
BOOST_DESCRIBE_ENUM(TurnLogicStateType, PLAYER_TURN, END_TURN, PLAYER_ACTION, ENEMY_TURN, ENEMY_ACTION,
                    ENEMY_RESPAWN, NONE)

// The background of a game message.
enum class GameMessageBgColorType : std::int32_t
{
    BLUE = 0,
    RED = 1,
    NONE = 4,
};
BOOST_DESCRIBE_ENUM(GameMessageBgColorType, BLUE, RED, NONE)

enum class AvatarAttackFlag : std::uint32_t
{
    NONE = 0,
    NORMAL = 1,
    SKILL = 2,
};
BOOST_DESCRIBE_ENUM(AvatarAttackFlag, NONE, NORMAL, SKILL)

constexpr bool HasFlag(AvatarAttackFlag flags_, AvatarAttackFlag flag_)
{
    // Flags are single bits: a combined value of 3 contains both NORMAL and SKILL, while 1 & 2
    // gives 0. Asking for NONE is always false.
    return (static_cast<std::uint32_t>(flags_) & static_cast<std::uint32_t>(flag_)) != 0;
}

enum class AvatarUnitStateType : std::int32_t
{
    IDLE = 0,
    MOVE = 1,
    BONUS_MOVE = 2,
    ATTACK = 3,
    DAMAGE = 4,
    SKILL = 5,
    SPAWN = 6,
    DIE = 7,
    HEALING = 8,
    NONE = 9,
    // START and MAX are bounds that alias IDLE and NONE. Counting from START while below MAX
    // visits the nine states 0 to 8, so a new state must keep MAX one past the last.
    START = 0,
    MAX = 9,
};
BOOST_DESCRIBE_ENUM(AvatarUnitStateType, START, MAX, IDLE, MOVE, BONUS_MOVE, ATTACK, DAMAGE, SKILL, SPAWN,
                    DIE, HEALING, NONE)

} // namespace mf
