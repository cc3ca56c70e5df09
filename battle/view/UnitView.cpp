/*
 * Shows one AvatarUnit as a card on the field. Create builds the widgets once, Bind attaches a
 * unit and resets everything through _Rebind, and Sync then copies the unit's state into the
 * widgets. Within Sync, _SyncFace updates numbers and icons and notes when HP changed, and
 * _SyncPose turns those times into lunge, shake and tint, so the face has to come first. Input
 * runs the other way: a tap or the buff button changes the unit, and the view follows from what
 * the unit then says.
 */
#include "battle/view/UnitView.h"

#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "battle/AvatarUnit.h"
#include "battle/BattleClock.h"
#include "battle/BuffManager.h"
#include "battle/CardData.h"
#include "battle/view/CardTurnOver.h"
#include "tables/AITables.h"
#include "tables/CharacterCardTable.h"
#include "tables/StringTable.h"
#include "ui/UIBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mf
{

namespace
{
constexpr float HALF = UnitView::SIZE * 0.5f;
// The number plates sit on the card's lower edge, large enough to read at a glance.
constexpr float PLATE_W = 54;
constexpr float PLATE_H = 38;
// The centre lies 16 above the card's lower edge while half a plate is 19, so the plates hang 3
// over the edge.
constexpr float PLATE_Y = -HALF + 16;
constexpr int NUMBER_FONT = 30;
constexpr float CELL = 30;
constexpr float BAR_W = UnitView::SIZE;
constexpr float BAR_H = 18;
constexpr float STRIKE_REACH = 18;
constexpr engine::Color HIT_TINT{255, 120, 110, 255};
constexpr engine::Color HEAL_TINT{150, 255, 160, 255};
constexpr engine::Color PLAIN{255, 255, 255, 255};
constexpr engine::Color RUIN{110, 100, 110, 255};

// Sync comes through here again and again, so SetActive is called only on a real change. A null
// object is ignored.
void SetShown(engine::Object* object_, bool shown_)
{
    if (object_ != nullptr && object_->activeSelf() != shown_)
        object_->SetActive(shown_);
}

template <typename T> void SetShown(const engine::Handle<T>& widget_, bool shown_)
{
    if (T* widget = widget_.Get())
        SetShown(&widget->GetObject(), shown_);
}

// Asks for the object's own switch only; a part counts as shown even if a parent is hidden.
template <typename T> bool IsShown(const engine::Handle<T>& widget_)
{
    return widget_.Get() != nullptr && widget_.Get()->GetObject().activeSelf();
}

// Every job other than healer and buffer gets the attack panel.
const char* JobPanelName(AIJobType job_)
{
    return job_ == AIJobType::HEALER   ? "Panel_Heal"
           : job_ == AIJobType::BUFFER ? "Panel_Buff"
                                       : "Panel_Attack";
}
} // namespace

// Falls back to the constant while there is no face sprite to ask.
int UnitView::drawDepth() const
{
    const toolkit::Sprite* face = _bgSprite.Get();
    return face != nullptr ? face->depth() : DRAW_DEPTH;
}

UnitView* UnitView::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("Unit", parent_);
    if (object == nullptr)
        return nullptr;
    // The root takes the taps and carries the unit's alpha down to every part.
    toolkit::TextureWidget* root = UIBuilder::Rect(*object, SIZE, SIZE, {0, 0, 0, 0});
    root->SetRaycastTarget(true);
    auto* view = object->AddComponent<UnitView>();
    view->_root = root;

    // Larger than the card by 14 and drawn below its parts, so only a gold rim of 7 shows on each
    // side.
    auto* marker =
        UIBuilder::Rect(*UIBuilder::Object("ActionMarker", object), SIZE + 14, SIZE + 14, UIColors::GOLD);
    marker->SetDepth(19);
    marker->GetObject().SetActive(false);
    view->_actionMarker = marker;

    // Both sides of the card hang on this object. _SyncPose moves it for lunge and shake, while
    // the marker, HP bar and icons hang on the root and stay still.
    engine::Object* body = UIBuilder::Object("Body", object);
    view->_body = body;
    engine::Object* front = UIBuilder::Object("Front", body);
    view->_front = front;
    view->_bgSprite = UIBuilder::Sprite(*UIBuilder::Object("Bg", front), "", SIZE, SIZE);
    view->_bgSprite.Get()->SetDepth(DRAW_DEPTH);
    auto* picture =
        UIBuilder::Rect(*UIBuilder::Object("Character", front, {0, 8, 0}), SIZE - 14, SIZE - 14, PLAIN);
    picture->SetDepth(21);
    view->_characterTexture = picture;
    view->_frameSprite = UIBuilder::Sprite(*UIBuilder::Object("Frame", front), "", SIZE, SIZE);
    view->_frameSprite.Get()->SetDepth(22);
    // Hidden at first, since only a base shows its name; _Rebind switches it.
    toolkit::Label* name = UIBuilder::Label(*UIBuilder::Object("Name", front, {0, 14, 0}), "", 22, SIZE - 16,
                                            SIZE - 50, UIColors::INK);
    name->SetAlignment(toolkit::Alignment::CENTER);
    name->SetMultiLine(true);
    name->SetOverflow(toolkit::Overflow::SHRINK_CONTENT);
    name->SetDepth(23);
    name->GetObject().SetActive(false);
    view->_nameLabel = name;

    // The two plates mirror each other: each is half its width in from its side of the card, then
    // moved 2 outwards, so it juts out by 2.
    engine::Object* atk = UIBuilder::Object("Attack", front, {-HALF + PLATE_W * 0.5f - 2, PLATE_Y, 0});
    view->_atkBgSprite = UIBuilder::Sprite(*atk, "Panel_Attack", PLATE_W, PLATE_H);
    view->_atkBgSprite.Get()->SetDepth(23);
    view->_atkLabel = UIBuilder::Label(*UIBuilder::Object("Value", atk), "", NUMBER_FONT, PLATE_W, PLATE_H,
                                       UIColors::CREAM);
    view->_atkLabel.Get()->SetDepth(24);
    engine::Object* hp = UIBuilder::Object("Hp", front, {HALF - PLATE_W * 0.5f + 2, PLATE_Y, 0});
    view->_hpBgSprite = UIBuilder::Sprite(*hp, "Panel_HP", PLATE_W, PLATE_H);
    view->_hpBgSprite.Get()->SetDepth(23);
    view->_hpLabel =
        UIBuilder::Label(*UIBuilder::Object("Value", hp), "", NUMBER_FONT, PLATE_W, PLATE_H, UIColors::CREAM);
    view->_hpLabel.Get()->SetDepth(24);

    // A base's HP bar runs along under its card.
    engine::Object* bar = UIBuilder::Object("HpBar", object, {0, -HALF - BAR_H * 0.5f - 4, 0});
    UIBuilder::Sprite(*bar, "Gauge_Bg", BAR_W, BAR_H)->SetDepth(23);
    // Placed at the bar's left end and, with the left pivot set below, anchored there, so the fill
    // shrinks towards the left and not towards the middle.
    engine::Object* fillObject = UIBuilder::Object("Fill", bar, {-BAR_W * 0.5f, 0, 0});
    toolkit::Sprite* fill = UIBuilder::Sprite(*fillObject, "Gauge_Fill", BAR_W, BAR_H - 4,
                                              toolkit::SpriteType::SLICED, UIColors::CORAL);
    fill->SetPivot(toolkit::Pivot::LEFT);
    fill->SetDepth(24);
    auto* progress = bar->AddComponent<toolkit::ProgressBar>();
    progress->SetForeground(fill);
    view->_hpProgressBar = progress;
    view->_hpFill = fill;
    bar->SetActive(false);

    engine::Object* back = UIBuilder::Object("Back", body);
    view->_back = back;
    UIBuilder::Sprite(*back, "Panel_Ingame_DeckBack", SIZE, SIZE)->SetDepth(20);
    // The cubes are built once and kept; _Rebind refills them for each new card.
    CardCubeView::Build(*back, view->_cubes, CELL, 3, 21);
    back->SetActive(false);

    view->_attackIconSprite =
        UIBuilder::Sprite(*UIBuilder::Object("AttackIcon", object, {HALF - 8, HALF - 8, 0}), "Icon_Attack",
                          50, 50, toolkit::SpriteType::SIMPLE);
    view->_attackIconSprite.Get()->SetDepth(27);
    view->_attackIconSprite.Get()->GetObject().SetActive(false);

    engine::Object* buff = UIBuilder::Object("BuffButton", object, {-HALF + 6, HALF - 6, 0});
    view->_buffButton = buff;
    toolkit::Sprite* buffBg = UIBuilder::Sprite(*buff, "Panel_Buff", 46, 46);
    // The button is a raycast target of its own, in front of the root's, and its component passes
    // the tap on to PressBuffButton.
    buffBg->SetRaycastTarget(true);
    buffBg->SetDepth(28);
    view->_buffButtonSprite = buffBg;
    view->_buffIconSprite = UIBuilder::Sprite(*UIBuilder::Object("Icon", buff), "Icon_Ingame_Atk", 34, 34,
                                              toolkit::SpriteType::SIMPLE);
    view->_buffIconSprite.Get()->SetDepth(29);
    buff->AddComponent<UnitBuffButton>()->SetView(view);
    buff->SetActive(false);
    return view;
}

void UnitView::Bind(AvatarUnit* unit_)
{
    // The unit manager pools its units: the same unit comes back with another card and id.
    const int uid = unit_ != nullptr ? unit_->uniqueID() : -1;
    const CardData* card = unit_ != nullptr ? unit_->currentCardData() : nullptr;
    // Binding the same unit, id and card again does nothing, so a running turn-over or flash isn't
    // cut short.
    if (_unit == unit_ && _boundUID == uid && _boundCard == card)
        return;
    _unit = unit_;
    _boundUID = uid;
    _boundCard = card;
    _Rebind();
}

void UnitView::_Rebind()
{
    // A turn-over stopped here can no longer report its end, so the flag is raised by hand; left
    // down, it would block every later flip and tap.
    StopAllRoutines();
    _isCompleteTween = true;
    // Without a unit the front counts as shown.
    _isFrontShown = _unit == nullptr || _unit->isFront();
    SetShown(_front.Get(), _isFrontShown);
    SetShown(_back.Get(), !_isFrontShown);
    // A stopped turn-over may leave a side half turned, so both are set straight.
    for (engine::Object* side : {_front.Get(), _back.Get()})
        if (side != nullptr)
            side->SetLocalRotation({});
    // Attack and HP are never shown below 0, so -1 differs from any real value and makes the next
    // _SyncFace write them all. It also keeps a new unit's first HP from counting as a loss or
    // gain.
    _shownAttack = _shownHp = _shownMaxHp = -1;
    _strikeStart = -1;
    _hitUntil = _healUntil = 0;
    _lastState = -1;
    if (_unit == nullptr || _unit->currentCardData() == nullptr)
        return;
    const CardData* card = _unit->currentCardData();
    const CharacterCardTableInfo* info = card->cardInfo();
    const bool isBase = _unit->IsBase();
    if (toolkit::Sprite* bg = _bgSprite.Get())
        bg->SetSpriteName(std::string(card->GetSquareCardBgSpriteName()));
    if (toolkit::Sprite* frame = _frameSprite.Get())
        frame->SetSpriteName(std::string(card->GetSquareCardFrameSpriteName()));
    if (toolkit::TextureWidget* picture = _characterTexture.Get())
    {
        // A card without a table entry or with a negative resource id gets no texture, and its
        // picture is hidden.
        auto texture = info != nullptr && info->resourceID() >= 0
                           ? ResourceManager::instance().FindAsset<engine::Texture>(info->resourceID())
                           : nullptr;
        // Has to come before the next line, where std::move empties the pointer being tested.
        picture->GetObject().SetActive(texture != nullptr);
        picture->SetTexture(std::move(texture));
        // The pictures face left, towards the player's side: player units are mirrored.
        picture->GetObject().SetLocalScale({isPictureMirrored() ? -1.0f : 1.0f, 1, 1});
    }
    if (toolkit::Sprite* panel = _atkBgSprite.Get())
        panel->SetSpriteName(JobPanelName(_unit->GetJobType()));
    // A base has no attack: its card shows the HP plate alone, over its bar.
    SetShown(_atkBgSprite, !isBase);
    SetShown(_nameLabel, isBase);
    RefreshTexts();
    if (toolkit::ProgressBar* bar = _hpProgressBar.Get())
        SetShown(&bar->GetObject(), isBase);
    const bool isMonster = _unit->IsMonster();
    // Each cube picks its part of the card by its index.
    for (std::size_t i = 0; i < _cubes.size(); ++i)
        _cubes[i].Reset(card, static_cast<int>(i), isMonster);
    // Set once per binding, as Sync changes only the button's visibility and alpha, not its icon.
    if (const BuffData* cast = _unit->unitBuff().ownedBuffData())
        if (toolkit::Sprite* icon = _buffIconSprite.Get())
            icon->SetSpriteName(std::string(BuffManager::GetIconSpriteName(cast->type())));
}

void UnitView::RefreshTexts()
{
    // Other units keep this label hidden, so their text is left as it is.
    if (toolkit::Label* label = _nameLabel.Get(); label != nullptr && _unit != nullptr && _unit->IsBase())
        label->SetText(StringTable::Get(_unit->GetNameID()));
}

void UnitView::Sync()
{
    // _SyncFace and _SyncPose use the unit without a test of their own and rely on this one.
    if (_unit == nullptr || _unit->currentCardData() == nullptr)
        return;
    // The clock is read once, so flash, strike and shake in one Sync all work from the same
    // moment.
    _now = BattleClock::Now();
    // A destroyed base stays on the field as a ruin that still reads 0, not as a fading blank.
    if (toolkit::Widget* root = _root.Get())
        root->SetAlpha(_unit->IsBase() ? 1.0f : _unit->alpha());
    _SyncFace();
    _SyncPose();
    // The flip button and a tap both only say which side the unit shows; the turn-over follows.
    if (_isCompleteTween && _unit->isFront() != _isFrontShown && _front && _back)
    {
        // Lowered for the length of the turn, and CardTurnOver::Play gets its address to raise it
        // again. If the unit changes side meanwhile, nothing is lost: the first Sync after the
        // turn compares again and starts the next one.
        _isCompleteTween = false;
        // Both sides are picked while _isFrontShown still holds the old side; the line that
        // updates it must stay after them.
        engine::Object* shown = _isFrontShown ? _front.Get() : _back.Get();
        engine::Object* hidden = _isFrontShown ? _back.Get() : _front.Get();
        _isFrontShown = _unit->isFront();
        StartRoutine(CardTurnOver::Play(shown, hidden, &_isCompleteTween));
    }
}

void UnitView::_SyncFace()
{
    const AvatarStat& stat = _unit->stat();
    // A negative attack reads as 0. The text is rebuilt only when the number changes.
    if (const int attack = std::max(0, stat.GetAdjustAtk()); attack != _shownAttack)
    {
        _shownAttack = attack;
        _attackText = std::to_string(attack);
        if (toolkit::Label* label = _atkLabel.Get())
            label->SetText(_attackText);
    }
    const int hp = std::max(0, stat.hp);
    // A new maximum alone also gets in here, because it changes the bar even if HP stays the same.
    if (hp != _shownHp || stat.maxHp != _shownMaxHp)
    {
        // A loss tints the unit red and a gain green, whichever state brought it.
        if (_shownHp >= 0 && hp < _shownHp)
            _hitUntil = _now + FLASH_TIME;
        else if (_shownHp >= 0 && hp > _shownHp)
            _healUntil = _now + FLASH_TIME;
        // Stored only after the comparison above. Going from a shown 12 to 9 starts the red tint;
        // a first value, compared with -1, starts neither.
        _shownHp = hp;
        _shownMaxHp = stat.maxHp;
        _hpText = std::to_string(hp);
        if (toolkit::Label* label = _hpLabel.Get())
            label->SetText(_hpText);
        if (toolkit::ProgressBar* bar = _hpProgressBar.Get())
            bar->SetValue(hpBarValue());
        // A destroyed base goes grey and says 0.
        const bool ruined = _unit->IsBase() && hp <= 0;
        // The plain colour is written back as well, since the view may have shown a ruin before it
        // was bound to another unit.
        for (toolkit::Sprite* part : {_bgSprite.Get(), _frameSprite.Get()})
            if (part != nullptr)
                part->SetColor(ruined ? RUIN : PLAIN);
    }
    SetShown(_actionMarker, _unit->isShowPlayActionMarker());
    // Has to be a real string, as its first character is read untested; an empty one means there
    // is no icon to show.
    const char* icon = _unit->GetAttackIconSpriteName();
    const bool targeted = icon[0] != '\0';
    if (toolkit::Sprite* sprite = _attackIconSprite.Get(); sprite != nullptr && targeted)
        sprite->SetSpriteName(icon);
    SetShown(_attackIconSprite, targeted);
    const AvatarUnitBuff& buff = _unit->unitBuff();
    SetShown(_buffButton.Get(), buff.HasBuffButton() && !_unit->isDeath());
    // Dimmed, not hidden, while a press would have no effect on anyone.
    if (buff.HasBuffButton())
        if (toolkit::Sprite* bg = _buffButtonSprite.Get())
            bg->SetAlpha(isBuffButtonReady() ? 1.0f : 0.45f);
}

void UnitView::_SyncPose()
{
    const int state = static_cast<int>(_unit->currentUnitStateType());
    // Only the change into ATTACK starts a strike; staying in that state doesn't restart it.
    if (state != _lastState && _unit->currentUnitStateType() == AvatarUnitStateType::ATTACK)
        _strikeStart = _now;
    _lastState = state;
    // A strike lunges towards the enemy and back.
    float lunge = 0;
    // Half a sine wave: 0 at the start, the full reach of 18 at half of STRIKE_TIME and 0 again at
    // the end, so the card returns without a jump. The unit's direction gives the sign.
    if (_strikeStart >= 0 && _now - _strikeStart < STRIKE_TIME)
        lunge = STRIKE_REACH * static_cast<float>(_unit->direction()) *
                std::sin(std::numbers::pi_v<float> * static_cast<float>((_now - _strikeStart) / STRIKE_TIME));
    // A hit shakes the card a little.
    float shake = 0;
    // Swings up to 4 to either side. The angle comes from the time left, so it reaches 0 just as
    // the flash ends.
    if (isTintedForHit())
        shake = 4.0f * std::sin(static_cast<float>(_hitUntil - _now) * 60.0f);
    // The offset is set afresh, not added on, so nothing builds up and a unit at rest sits at 0.
    if (engine::Object* body = _body.Get())
        body->SetLocalPosition({lunge + shake, 0, 0});
    // If both tints are running, the hit wins.
    if (toolkit::TextureWidget* picture = _characterTexture.Get())
        picture->SetColor(isTintedForHit() ? HIT_TINT : isTintedForHeal() ? HEAL_TINT : PLAIN);
}

// A tap during a turn-over is ignored. Otherwise it changes only the unit's side, and the Sync
// right after starts the turn without waiting for the next update.
void UnitView::OnClick()
{
    if (_unit == nullptr || !_isCompleteTween)
        return;
    _unit->SetFront(!_unit->isFront());
    Sync();
}

void UnitView::PressBuffButton()
{
    // Tested before the sound, so a press that isn't allowed stays silent.
    if (_unit == nullptr || !_unit->unitBuff().CanPressBuffButton())
        return;
    SoundManager::instance().PlaySound(BUFF_BUTTON_SOUND_ID);
    _unit->unitBuff().PressBuffButton();
}

// The view is held through a handle, so a button whose view is gone does nothing.
void UnitBuffButton::OnClick()
{
    if (UnitView* view = _view.Get())
        view->PressBuffButton();
}

std::string UnitView::bgSpriteName() const
{
    return _bgSprite.Get() != nullptr ? _bgSprite.Get()->spriteName() : std::string();
}

std::string UnitView::frameSpriteName() const
{
    return _frameSprite.Get() != nullptr ? _frameSprite.Get()->spriteName() : std::string();
}

// The sprite keeps its last name while hidden; asking for visibility first keeps an old icon from
// being reported as current.
std::string UnitView::attackIconName() const
{
    return IsShown(_attackIconSprite) ? _attackIconSprite.Get()->spriteName() : std::string();
}

std::string UnitView::nameText() const
{
    return IsShown(_nameLabel) ? _nameLabel.Get()->text() : std::string();
}

// Monsters and bases keep the picture as drawn, as does a view without a unit.
bool UnitView::isPictureMirrored() const
{
    return _unit != nullptr && !_unit->IsMonster() && !_unit->IsBase();
}

bool UnitView::isHpBarShown() const
{
    return _hpProgressBar.Get() != nullptr && _hpProgressBar.Get()->GetObject().activeSelf();
}

float UnitView::hpBarValue() const
{
    // Catches a missing unit and a maximum of 0 or less, which would otherwise be divided by.
    if (_unit == nullptr || _unit->stat().maxHp <= 0)
        return 0;
    // Cast before dividing: 9 of 12 gives 0.75, where whole numbers would give 0. HP above the
    // maximum counts as full and below 0 as empty.
    return std::clamp(static_cast<float>(_unit->stat().hp) / static_cast<float>(_unit->stat().maxHp), 0.0f,
                      1.0f);
}

bool UnitView::isActionMarkerShown() const
{
    return IsShown(_actionMarker);
}

bool UnitView::isBuffButtonShown() const
{
    return _buffButton.Get() != nullptr && _buffButton.Get()->activeSelf();
}

// Stricter than the press itself: PressBuffButton checks only CanPressBuffButton, while this also
// wants at least one receiver, so a dimmed button may still accept a press.
bool UnitView::isBuffButtonReady() const
{
    // Lit while a press would reach someone: a unit played since the last cast.
    return _unit != nullptr && _unit->unitBuff().CanPressBuffButton() &&
           _unit->unitBuff().CountBuffButtonReceivers() > 0;
}

} // namespace mf
