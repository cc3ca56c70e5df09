#pragma once
// What the battle rules ask of the screen around them: layers, messages, effects, sounds and the card
// board. The rules run without any of it (a null screen): every call below only shows what the rules
// already decided, except the few that report back (the tutorial popup, the card board, the flip).

#include "battle/BattleTypes.h"
#include "tables/GameEnums.h"

#include <functional>
#include <string_view>
#include <vector>

namespace mf
{

class AvatarUnit;
class CardData;
class TileView;

// The waiting-card board of the player's turn.
class IBattleCardBoard
{
public:
    virtual ~IBattleCardBoard() = default;

    virtual bool IsFullCard() const = 0;
    // Replaces the waiting queue with these cards and starts placing them.
    virtual void RegisterCard(const std::vector<CardData*>& cards_) = 0;
    // Placing and merging have both finished.
    virtual bool IsCompleteRegisterAndMerge() const = 0;
};

// Where a flying effect heads for.
enum class BattleFxTarget : std::int32_t
{
    MP = 0,
    KILL_BUFF = 1,
};

class IBattleScreen
{
public:
    virtual ~IBattleScreen() = default;

    // Layers.
    virtual void ShowBattleLayers() {}
    virtual void ShowResultLayer() {}
    virtual void ActivateTopLayer() {}
    virtual void RefreshGameLayer() {}
    virtual void RefreshGameUI() {}
    // Opens the in-game tutorial and calls onClosed_ when the player closes it. False: there is no
    // popup to show, and the caller goes on at once.
    virtual bool OpenTutorialPopup(std::function<void()> onClosed_)
    {
        (void)onClosed_;
        return false;
    }
    virtual void OpenMessagePopup(int stringID_) { (void)stringID_; }
    virtual void ShowGameMessage(std::string_view text_, float duration_, GameMessageBgColorType bgColor_)
    {
        (void)text_, (void)duration_, (void)bgColor_;
    }

    // The player's turn.
    virtual IBattleCardBoard* cardBoard() { return nullptr; }
    virtual void SetBlock(bool isBlock_) { (void)isBlock_; }
    // Shows every card face; returns whether they were flipped before. False without a game UI layer.
    virtual bool ShowAllCardFaces() { return false; }
    virtual bool HasGameUILayer() const { return false; }
    virtual void ShowAddBuffView(BuffType buffType_, int value_) { (void)buffType_, (void)value_; }

    // Units and the board.
    virtual void ShowMovePreview(AvatarUnit& unit_, const TileView* from_, const TileView* to_,
                                 const std::vector<TileView*>& targets_)
    {
        (void)unit_, (void)from_, (void)to_, (void)targets_;
    }
    virtual void HideMovePreview(AvatarUnit& unit_, const std::vector<TileView*>& targets_)
    {
        (void)unit_, (void)targets_;
    }
    virtual void ShowDamage(int value_, const AvatarUnit& unit_, DamageFontType type_)
    {
        (void)value_, (void)unit_, (void)type_;
    }
    virtual void PlayEffect(int fxID_, const AvatarUnit& unit_) { (void)fxID_, (void)unit_; }
    // A flying effect from the unit to a point of the game layer, for flightSeconds_ of game time.
    virtual void LaunchEffect(int fxID_, const AvatarUnit& unit_, BattleFxTarget target_, BuffType buffType_,
                              float flightSeconds_)
    {
        (void)fxID_, (void)unit_, (void)target_, (void)buffType_, (void)flightSeconds_;
    }
    virtual void ShakeScreen() {}
    virtual void OnUnitSpawned(AvatarUnit& unit_) { (void)unit_; }
    virtual void OnUnitReleased(AvatarUnit& unit_) { (void)unit_; }

    // Sound.
    virtual void PlaySound(int soundID_) { (void)soundID_; }
    virtual void PlayLoopSound(int soundID_) { (void)soundID_; }
    virtual void StopLoopSound(int soundID_) { (void)soundID_; }
};

} // namespace mf
