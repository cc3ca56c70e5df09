#pragma once
// One unit as the player sees it: a small square card with its grade's background and frame, the
// character (facing the enemy), the adjusted attack and the current HP, an HP bar on a base, the
// icon of whoever aims at it, the marker of the acting unit and the buff button of a buffer. Its back
// shows the nine cells of the move and attack patterns. A tap turns it over; the state the rules left
// in the unit (walk, strike, hit, heal, fade) shows in its pose and tint.

#include "battle/view/CardView.h"
#include "engine/core/Handle.h"
#include "toolkit/Label.h"
#include "toolkit/PointerListener.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "ui/BaseView.h"

#include <array>
#include <string>

namespace mf
{

class AvatarUnit;
class CardData;

class UnitView final : public BaseView, public toolkit::PointerListener
{
public:
    static constexpr float SIZE = 112;
    static constexpr int BUFF_BUTTON_SOUND_ID = 1001;
    // How long a strike lunges and a hit or a heal tints the unit, in game time.
    static constexpr float STRIKE_TIME = 0.3f;
    static constexpr float FLASH_TIME = 0.35f;
    // The draw depth of the unit's card face; its other parts stack just above it.
    static constexpr int DRAW_DEPTH = 20;

    static UnitView* Create(engine::Object* parent_);

    // Shows this unit from now on (null: nothing).
    void Bind(AvatarUnit* unit_);
    // Brings the drawing up to the unit; changes only what changed since the last call.
    void Sync();
    // Takes the texts again, after a change of language.
    void RefreshTexts();
    void OnClick() override;
    void PressBuffButton();

    AvatarUnit* unit() const { return _unit; }
    bool isFrontShown() const { return _isFrontShown; }
    // Where the unit draws: the depth of its card face.
    int drawDepth() const;
    bool isCompleteTween() const { return _isCompleteTween; }
    const std::string& attackText() const { return _attackText; }
    const std::string& hpText() const { return _hpText; }
    // A base has no picture: its card carries its name instead.
    std::string nameText() const;
    std::string bgSpriteName() const;
    std::string frameSpriteName() const;
    std::string attackIconName() const;
    bool isPictureMirrored() const;
    bool isHpBarShown() const;
    float hpBarValue() const;
    bool isActionMarkerShown() const;
    bool isBuffButtonShown() const;
    bool isBuffButtonReady() const;
    bool isTintedForHit() const { return _hitUntil > _now; }
    bool isTintedForHeal() const { return _healUntil > _now; }
    const std::array<CardCubeView, 9>& cubes() const { return _cubes; }
    engine::Object* front() const { return _front.Get(); }
    engine::Object* back() const { return _back.Get(); }
    engine::Object* buffButton() const { return _buffButton.Get(); }

private:
    void _Rebind();
    void _SyncFace();
    void _SyncPose();

    AvatarUnit* _unit = nullptr;
    int _boundUID = -1;
    const CardData* _boundCard = nullptr;
    bool _isFrontShown = true;
    bool _isCompleteTween = true;
    int _shownAttack = -1;
    int _shownHp = -1;
    int _shownMaxHp = -1;
    std::string _attackText;
    std::string _hpText;
    double _now = 0;
    double _strikeStart = -1;
    double _hitUntil = 0;
    double _healUntil = 0;
    int _lastState = -1;

    engine::Handle<toolkit::Widget> _root;
    engine::Handle<toolkit::Widget> _actionMarker;
    engine::Handle<engine::Object> _body;
    engine::Handle<engine::Object> _front;
    engine::Handle<engine::Object> _back;
    engine::Handle<toolkit::Sprite> _bgSprite;
    engine::Handle<toolkit::Sprite> _frameSprite;
    engine::Handle<toolkit::TextureWidget> _characterTexture;
    engine::Handle<toolkit::Sprite> _atkBgSprite;
    engine::Handle<toolkit::Label> _atkLabel;
    engine::Handle<toolkit::Sprite> _hpBgSprite;
    engine::Handle<toolkit::Label> _hpLabel;
    engine::Handle<toolkit::Label> _nameLabel;
    engine::Handle<toolkit::ProgressBar> _hpProgressBar;
    engine::Handle<toolkit::Sprite> _hpFill;
    engine::Handle<toolkit::Sprite> _attackIconSprite;
    engine::Handle<engine::Object> _buffButton;
    engine::Handle<toolkit::Sprite> _buffButtonSprite;
    engine::Handle<toolkit::Sprite> _buffIconSprite;
    std::array<CardCubeView, 9> _cubes;
};

// The buff button on a unit: hands its taps to the unit's view, so a tap on it never turns the card.
class UnitBuffButton final : public engine::Component, public toolkit::PointerListener
{
public:
    void SetView(UnitView* view_) { _view = view_; }
    void OnClick() override;

private:
    engine::Handle<UnitView> _view;
};

} // namespace mf
