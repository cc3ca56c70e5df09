#pragma once
// The level-up button shared by the deck screen and its level-up popup: the button's states and how
// each one looks.

#include <cstdint>

namespace mf
{

class CardData;
class UISimpleLabelView;

enum class LevelUpStateType : std::int32_t
{
    BLOCK = 0,
    LEVEL_UP_POSSIBLE = 1,
    LEVEL_UP_CONFIRM = 2,
    MAX_LEVEL = 3,
    NONE = 4,
};

struct UILobbyDeckLevelUp
{
    // The inventory's answer for card_'s group; never LEVEL_UP_CONFIRM, which only a tap arms.
    static LevelUpStateType ComputeState(const CardData* card_);
    // Sub sprite, text and collider of the level-up button for state_.
    static void ApplyButton(UISimpleLabelView* button_, LevelUpStateType state_);
};

} // namespace mf
