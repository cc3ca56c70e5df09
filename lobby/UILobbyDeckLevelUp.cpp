/*
 * Works out what the level-up button may do for a card and applies a state to the button's look.
 * Both functions are static and keep nothing, so the caller stores the state between them and may
 * replace it before ApplyButton.
 */
#include "lobby/UILobbyDeckLevelUp.h"

#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "tables/CharacterCardTable.h"
#include "tables/StringTable.h"
#include "toolkit/Button.h"
#include "ui/UISimpleLabelView.h"
#include "user/UserLocal.h"
#include "user/UserManager.h"

namespace mf
{

LevelUpStateType UILobbyDeckLevelUp::ComputeState(const CardData* card_)
{
    const CardGroupData* group = card_ != nullptr ? card_->cardGroupData() : nullptr;
    // A non-null group implies a non-null card_, so card_ can be dereferenced in the last test.
    if (group == nullptr || !group->isOwned() || card_->cardInfo() == nullptr)
        return LevelUpStateType::BLOCK;
    UserLocal* user = UserManager::instance().localUser();
    UserCardInventory* inventory = user != nullptr ? user->cardInventory() : nullptr;
    if (inventory == nullptr)
        return LevelUpStateType::BLOCK;
    // Checked first so that a finished card reads as MAX_LEVEL and not as BLOCK. This check takes
    // the card's id, the next one the group's.
    if (inventory->IsMaxCardLevel(card_->cardInfo()->id()))
        return LevelUpStateType::MAX_LEVEL;
    return inventory->IsLevelUpCard(group->groupID()) ? LevelUpStateType::LEVEL_UP_POSSIBLE
                                                      : LevelUpStateType::BLOCK;
}

void UILobbyDeckLevelUp::ApplyButton(UISimpleLabelView* button_, LevelUpStateType state_)
{
    if (button_ == nullptr)
        return;
    bool isSub = false;
    bool isEnabled = false;
    int textID = StringTable::ID::LEVEL_UP;
    switch (state_)
    {
    case LevelUpStateType::LEVEL_UP_POSSIBLE:
        isSub = isEnabled = true;
        break;
    case LevelUpStateType::LEVEL_UP_CONFIRM:
        isSub = isEnabled = true;
        textID = StringTable::ID::LEVEL_UP_CONFIRM;
        break;
    case LevelUpStateType::MAX_LEVEL:
        textID = StringTable::ID::MAX_LEVEL;
        break;
    // BLOCK and NONE keep the defaults: the ordinary level-up text on a disabled button without
    // its sub sprite.
    default:
        break;
    }
    button_->SetActiveSubSprite(isSub);
    button_->SetText(StringTable::Get(textID));
    if (toolkit::Button* button = button_->button())
        button->SetIsEnabled(isEnabled);
}

} // namespace mf
