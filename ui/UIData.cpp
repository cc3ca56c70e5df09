/*
 * Maps a damage digit and its font type to a sprite name through tables filled on the first call,
 * so 7 with CRITICAL gives ImageFont_CRI_7.
 */
#include "ui/UIData.h"

#include "ui/DamageFont.h"

#include <array>

namespace mf
{

namespace
{
// Built once, so the damage numbers name their sprites without building strings.
std::array<std::string, 10> Names(std::string_view prefix_)
{
    std::array<std::string, 10> names;
    for (int digit = 0; digit < 10; ++digit)
        names[static_cast<size_t>(digit)] = std::string(prefix_) + static_cast<char>('0' + digit);
    return names;
}
} // namespace

const std::string& UIData::GetDigitSpriteName(int value_, DamageFontType type_)
{
    // Static because results are returned by reference: the names must outlive the call.
    static const std::string empty;
    static const std::array<std::string, 10> attack = Names("ImageFont_Damage_");
    static const std::array<std::string, 10> critical = Names("ImageFont_CRI_");
    static const std::array<std::string, 10> heal = Names("ImageFont_HEAL_");
    // Checked before the cast, since a negative value would turn into a huge index.
    if (value_ < 0 || value_ > 9)
        return empty;
    const auto index = static_cast<size_t>(value_);
    switch (type_)
    {
    case DamageFontType::ATTACK:
        return attack[index];
    case DamageFontType::CRITICAL:
        return critical[index];
    case DamageFontType::HEAL:
        return heal[index];
    default:
        return empty;
    }
}

} // namespace mf
