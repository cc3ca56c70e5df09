#pragma once
// The kinds of number a hit shows over a unit; shared by the battle rules and the damage numbers.

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace mf
{

enum class DamageFontType : std::int32_t
{
    ATTACK = 0,
    CRITICAL = 1,
    HEAL = 2,
    AVOID = 3,
    NONE = 4,
};
BOOST_DESCRIBE_ENUM(DamageFontType, ATTACK, CRITICAL, HEAL, AVOID, NONE)

} // namespace mf
