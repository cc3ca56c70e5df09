#pragma once
// Shared UI constants: separators used when composing label texts and sprite names of the UI atlas.

#include <cstdint>
#include <string>
#include <string_view>

namespace mf
{

enum class DamageFontType : int32_t;

struct UIData
{
    static constexpr std::string_view BLANK = " ";
    static constexpr std::string_view PERCENT = "%";
    static constexpr std::string_view PLUS = "+";
    static constexpr std::string_view MULTIPLY = "X";
    static constexpr std::string_view ENTER_LINE = "\n";

    static constexpr std::string_view STAT_ICON_HP = "Icon_HP";
    static constexpr std::string_view STAT_ICON_ATTACK = "Icon_Attack";
    static constexpr std::string_view STAT_ICON_CRITICAL = "Icon_Critical";
    static constexpr std::string_view STAT_ICON_AVOID = "Icon_Evasion";
    static constexpr std::string_view STAT_ICON_MOVE_DESCRIPTION = "Icon_Move";
    static constexpr std::string_view STAT_ICON_ATTACK_DESCRIPTION = "Icon_HowtoAttack";
    static constexpr std::string_view STAT_ICON_BG_HP = "Panel_HP";
    static constexpr std::string_view STAT_ICON_BG_ATTACK = "Panel_Attack";
    static constexpr std::string_view STAT_ICON_BG_CRITICAL = "Panel_Critical";
    static constexpr std::string_view STAT_ICON_BG_AVOID = "Panel_Evasion";
    static constexpr std::string_view STAT_ICON_BG_MOVE_DESCRIPTION = "common_dot";
    static constexpr std::string_view STAT_ICON_BG_ATTACK_DESCRIPTION = "common_dot";
    static constexpr std::string_view ICON_ATTACK = "Icon_Attack";
    static constexpr std::string_view ICON_CURE = "Icon_Cure";
    static constexpr std::string_view CHARACTER_UNIQUE_SPRITE_NAME = "Card_OutLine_unique";
    static constexpr std::string_view CHARACTER_RARE_SPRITE_NAME = "Card_OutLine_Rare";

    // The digit's sprite for a damage number; empty for values outside 0..9 and for types without
    // digits (dodges, NONE).
    static const std::string& GetDigitSpriteName(int value_, DamageFontType type_);
};

} // namespace mf
