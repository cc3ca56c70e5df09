/*
 * Animates one floating number. SetUp checks the enabled effects and only then sets init, without
 * which Step does nothing. Play rewinds the state through Reset, fills the digit sprites or shows
 * the dodge marker, and fixes the base position. Each Step then advances the clock, lets the
 * effects whose time window is open change the colour, the scale or their own offset, and has
 * _Place add the offsets up. Once the clock passes lifeTime, Stop reports the end through
 * delegateOnStop.
 */
#include "ui/DamageFont.h"

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "ui/UIBuilder.h"
#include "ui/UIData.h"

#include <algorithm>
#include <cmath>

namespace mf
{

namespace
{
constexpr float DEG_TO_RAD = 0.017453292f;

// The clamp lets callers pass an overshoot: a last frame that takes t_ to 1.1 still gives b_.
float Lerp(float a_, float b_, float t_)
{
    t_ = std::clamp(t_, 0.0f, 1.0f);
    return a_ + (b_ - a_) * t_;
}

void SetActive(engine::Component* part_, bool active_)
{
    if (part_ && part_->GetObject().activeSelf() != active_)
        part_->GetObject().SetActive(active_);
}
} // namespace

void DamageFont::SetParts(const Parts& parts_)
{
    _bgSprite = parts_.bgSprite;
    _digitGrid = parts_.digitGrid;
    _firstDigitSprite = parts_.firstDigitSprite;
    _secondDigitSprite = parts_.secondDigitSprite;
    _thirdDigitSprite = parts_.thirdDigitSprite;
    _dodgeWidget = parts_.dodgeWidget;
}

void DamageFont::OnEnable()
{
    // The UI root is all the number needs; it exists before any number is shown.
    if (!_setUpOnce)
    {
        _setUpOnce = true;
        SetUp();
    }
}

void DamageFont::Update()
{
    if (engine::Engine::Exists())
        Step(engine::Engine::Current().GetTime().deltaTime());
}

// Returns false when the effect is enabled but has no entries or a missing one; the effect is then
// switched off and SetUp leaves init false. A disabled effect passes and loses its entries. Each
// entry that is present stretches lifeTime to cover its window, and an arc entry with a random
// angle draws one.
template <class T> bool DamageFont::_CheckEffect(bool& enabled_, std::vector<std::optional<T>>& entries_)
{
    if (!enabled_)
    {
        entries_.clear();
        return true;
    }
    if (entries_.empty())
    {
        enabled_ = false;
        return false;
    }
    for (auto& entry : entries_)
    {
        if (!entry)
        {
            enabled_ = false;
            return false;
        }
        SetLifeTime(*entry);
        if constexpr (std::is_same_v<T, ArcInfo>)
            if (entry->useRandomAngle)
                entry->angle = engine::EffectRandom::Range(entry->minAngle, entry->maxAngle);
    }
    return true;
}

void DamageFont::SetUp()
{
    init = false;
    // Kept across shows: a number is set up again before every show and must not allocate then.
    if (!_sbb || _sbb->capacity() < _stringCapacity)
        _sbb.emplace(_stringCapacity);
    _label = GetObject().GetComponentInChildren<toolkit::Label>(true);
    // A target that is already set is kept; otherwise the label is tinted or, without a label, a
    // widget found by the search.
    if (!targetWidget)
    {
        if (toolkit::Label* label = _label.Get())
            targetWidget = label;
        else
            targetWidget = GetObject().GetComponentInChildren<toolkit::Widget>(true);
    }
    _ApplyColor();
    if (toolkit::Label* label = _label.Get())
        label->SetFontSize(fontSize);

    if (!_CheckEffect(alpha, _alphaInfo) || !_CheckEffect(scale, _scaleInfo) ||
        !_CheckEffect(move, _moveInfo) || !_CheckEffect(arc, _arcInfo) || !_CheckEffect(shake, _shakeInfo))
        return;
    init = true;
}

// lifeTime only grows here: a fade from 0.55 s lasting 0.35 s needs 0.9 s, so a lifeTime of 1
// stays 1.
void DamageFont::SetLifeTime(const DamageFontTimeInfo& entry_)
{
    lifeTime = std::max(lifeTime, entry_.startTime + entry_.duationTime);
}

bool DamageFont::IsKeyTime(const DamageFontTimeInfo& entry_) const
{
    return entry_.startTime <= currentTime && currentTime <= entry_.startTime + entry_.duationTime;
}

// Gives the widgets consecutive depths from depth_ and hands back the next free one, so numbers
// can be stacked by passing it on. The widgets are collected once and kept as plain pointers, so
// none may be added or destroyed under this object after the first call.
void DamageFont::SetDepth(int depth_, int& resultDepth_)
{
    if (!_childWidgetsCollected)
    {
        _childWidgets = GetObject().GetComponentsInChildren<toolkit::Widget>(true);
        _childWidgetsCollected = true;
    }
    const int count = static_cast<int>(_childWidgets.size());
    // Compared by subtraction, since depth_ + count could itself overflow. With 5 widgets, a
    // depth_ above 2147483642 starts again at 0.
    if (depth_ > INT_MAX - count)
        depth_ = 0;
    for (int i = 0; i < count; ++i)
        _childWidgets[static_cast<size_t>(i)]->SetDepth(depth_ + i);
    resultDepth_ = depth_ + count;
}

void DamageFont::_ApplyColor()
{
    // The colour's alpha goes to the widget's alpha, which the widgets below it inherit, so a
    // grouping target fades every digit.
    if (toolkit::Widget* widget = targetWidget.Get())
    {
        widget->SetColor({color.r, color.g, color.b, 255});
        widget->SetAlpha(static_cast<float>(color.a) / 255.0f);
    }
}

void DamageFont::Reset()
{
    currentTime = 0;
    _arcPos = _movePos = _targetPos = _shakePos = engine::Vector3::Zero();
    GetObject().SetLocalScale(engine::Vector3::One());
    screenLocalOffset = engine::Vector3::Zero();
    color.a = 255;
    _ApplyColor();
    checkTime = 0;
    if (alpha)
        ResetInfo(_alphaInfo);
    if (scale)
        ResetInfo(_scaleInfo);
    if (move)
        ResetInfo(_moveInfo);
    if (shake)
        ResetInfo(_shakeInfo);
    if (arc)
        ResetInfo(_arcInfo);
    ReSetup();
}

// Step builds up gravity in the entry itself, so a replay must clear it or the number would start
// out already falling. A random angle is drawn afresh for each show.
void DamageFont::ReSetup()
{
    for (auto& entry : _arcInfo)
    {
        if (!entry)
            continue;
        entry->gravity = 0;
        if (entry->useRandomAngle)
            entry->angle = engine::EffectRandom::Range(entry->minAngle, entry->maxAngle);
    }
}

// Reset comes first because it rewinds the clocks and sets the alpha to full; the colour chosen
// next replaces that, alpha included. startPosition_ is in the parent's local space, as _Place
// sets a local position.
void DamageFont::Play(int value_, const engine::Vector3& startPosition_, engine::Object* target_,
                      DamageFontType type_, bool isPositive_, std::optional<engine::Color> color_,
                      std::optional<engine::Vector3> localPosition_)
{
    Reset();
    color = color_ ? *color_ : (isPositive_ ? positiveColor : negativeColor);
    _ApplyColor();
    if (localPosition_)
        localPosition =
            *localPosition_ +
            engine::Vector3(
                engine::EffectRandom::Range(localPositionRandomOffsetMin.x, localPositionRandomOffsetMax.x),
                engine::EffectRandom::Range(localPositionRandomOffsetMin.y, localPositionRandomOffsetMax.y),
                engine::EffectRandom::Range(localPositionRandomOffsetMin.z, localPositionRandomOffsetMax.z));

    if (!_sbb)
        _sbb.emplace(_stringCapacity);
    _sbb->Clear();
    _sbb->Append(value_);
    if (toolkit::Label* label = _label.Get())
        label->SetText(_sbb->bindedString());
    SetActive(_bgSprite.Get(), false);

    toolkit::Sprite* hundreds = _firstDigitSprite.Get();
    toolkit::Sprite* tens = _secondDigitSprite.Get();
    toolkit::Sprite* ones = _thirdDigitSprite.Get();
    if (type_ == DamageFontType::AVOID)
    {
        SetActive(_dodgeWidget.Get(), true);
        SetActive(hundreds, false);
        SetActive(tens, false);
        SetActive(ones, false);
    }
    else
    {
        SetActive(_dodgeWidget.Get(), false);
        // Integer arithmetic: the same digits as value x 0.01 and x 0.1 without rounding surprises.
        if (hundreds)
            hundreds->SetSpriteName(UIData::GetDigitSpriteName(value_ / 100, type_));
        if (tens)
            tens->SetSpriteName(UIData::GetDigitSpriteName((value_ % 100) / 10, type_));
        if (ones)
            ones->SetSpriteName(UIData::GetDigitSpriteName(value_ % 10, type_));
        // The tests use the whole value, not the digit, so an inner zero stays: 205 shows 2, 0 and
        // 5, while 57 hides the hundreds and 7 shows one digit. The grid is laid out after the
        // switching, for the new set of digits.
        SetActive(hundreds, value_ >= 100);
        SetActive(tens, value_ >= 10);
        SetActive(ones, true);
        if (toolkit::Grid* grid = _digitGrid.Get())
            grid->Reposition();
    }

    _followTargetGameObject = target_;
    _startPos = startPosition_ + localPosition;
    _targetPos = _startPos;
    _Place();
}

void DamageFont::Stop()
{
    // The delegate is taken out and cleared before it is called, so it runs once per assignment
    // and may itself set a new one or play the number again. A later Step past lifeTime then finds
    // nothing to call.
    if (auto stop = std::move(delegateOnStop))
    {
        delegateOnStop = nullptr;
        stop(this);
    }
}

void DamageFont::Step(float dt_)
{
    if (!init || !GetObject().activeInHierarchy())
        return;
    currentTime += dt_;
    if (lifeTime < currentTime)
    {
        Stop();
        return;
    }
    if (alpha)
        for (auto& entry : _alphaInfo)
            if (entry && IsKeyTime(*entry))
            {
                entry->currentTime += dt_;
                // The entry's own clock advances only inside its window, so t measures progress
                // through that window, not through the whole show. A zero duration takes the end
                // value instead of dividing by zero.
                const float t = entry->duationTime > 0 ? entry->currentTime / entry->duationTime : 1.0f;
                color.a = toolkit::AlphaByte(Lerp(entry->fromAlpha, entry->toAlpha, t));
                _ApplyColor();
            }
    if (scale)
        for (auto& entry : _scaleInfo)
            if (entry && IsKeyTime(*entry))
            {
                entry->currentTime += dt_;
                const float t = entry->duationTime > 0 ? entry->currentTime / entry->duationTime : 1.0f;
                GetObject().SetLocalScale({Lerp(entry->fromScale.x, entry->toScale.x, t),
                                           Lerp(entry->fromScale.y, entry->toScale.y, t), 0});
            }
    if (move)
        for (auto& entry : _moveInfo)
            if (entry && IsKeyTime(*entry))
            {
                entry->currentTime += dt_;
                const float t = entry->duationTime > 0 ? entry->currentTime / entry->duationTime : 1.0f;
                // From where it is now, so the glide slows as it nears the target.
                _movePos = {Lerp(_movePos.x, entry->toPosition.x, t),
                            Lerp(_movePos.y, entry->toPosition.y, t), 0};
            }
    if (arc)
        for (auto& entry : _arcInfo)
            if (entry && IsKeyTime(*entry))
            {
                entry->currentTime += dt_;
                // gravity is a vertical speed that sinks by gravityFactor each second. With the
                // defaults, an angle of 90 and a speed of 1.2 against a factor of 5, the climb
                // ends after about 1.2 / 5 = 0.24 s and turns into a fall.
                _arcPos.x += std::cos(entry->angle * DEG_TO_RAD) * entry->speed * dt_;
                _arcPos.y += std::sin(entry->angle * DEG_TO_RAD) * entry->speed * dt_ + entry->gravity * dt_;
                entry->gravity -= entry->gravityFactor * dt_;
            }
    if (shake)
        for (auto& entry : _shakeInfo)
            if (entry && IsKeyTime(*entry))
            {
                entry->currentTime += dt_;
                checkTime += dt_;
                // A random offset is held for at least shakeTime: at 60 frames a second, 0.03 s is
                // reached on every second frame. checkTime is shared by all shake entries.
                if (checkTime >= shakeTime)
                {
                    const float limit = entry->widthAndHeightLimit;
                    _shakePos = {engine::EffectRandom::Range(-limit, limit),
                                 engine::EffectRandom::Range(-limit, limit), 0};
                    checkTime = 0;
                }
            }
    _Place();
}

// Each effect owns one offset, so they combine without disturbing each other. The sum is rebuilt
// from _targetPos rather than added to the current position, so nothing accumulates from frame to
// frame.
void DamageFont::_Place()
{
    GetObject().SetLocalPosition(_targetPos + _arcPos + _movePos + _shakePos);
}

DamageFont* DamageFont::CreateDefault(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("DamageFont", parent_);
    if (!object)
        return nullptr;
    object->AddComponent<toolkit::Widget>()->SetSize(110, 50);
    engine::Object* digits = UIBuilder::Object("Digits", object);
    auto* grid = digits->AddComponent<toolkit::Grid>();
    grid->SetCellSize({30, 44});
    grid->SetPivot(toolkit::Pivot::CENTER);
    Parts parts;
    parts.digitGrid = grid;
    // Pointers to the fields of Parts let one loop fill them; slot 0 is the hundreds digit.
    toolkit::Sprite** slots[] = {&parts.firstDigitSprite, &parts.secondDigitSprite, &parts.thirdDigitSprite};
    const char* names[] = {"0", "1", "2"};
    for (int i = 0; i < 3; ++i)
        *slots[i] =
            UIBuilder::Sprite(*UIBuilder::Object(names[i], digits), "", 34, 48, toolkit::SpriteType::SIMPLE);
    engine::Object* dodge = UIBuilder::Object("Dodge", object);
    parts.dodgeWidget = UIBuilder::Sprite(*dodge, "ImageFont_Miss", 96, 44, toolkit::SpriteType::SIMPLE);
    auto* font = object->AddComponent<DamageFont>();
    font->SetParts(parts);

    // A pop, a rise and a fade; colour goes to every digit through the target's alpha.
    font->scale = font->move = font->alpha = true;
    ScaleInfo pop;
    pop.duationTime = 0.15f;
    pop.fromScale = {1.6f, 1.6f};
    pop.toScale = {1, 1};
    MoveInfo rise;
    rise.duationTime = 0.9f;
    rise.toPosition = {0, 46};
    AlphaInfo fade;
    fade.startTime = 0.55f;
    fade.duationTime = 0.35f;
    font->_scaleInfo = {pop};
    font->_moveInfo = {rise};
    font->_alphaInfo = {fade};
    // The rise (0 + 0.9) and the fade (0.55 + 0.35) both end at 0.9 s, so the number stops as they
    // do.
    font->lifeTime = 0.9f;
    return font;
}

} // namespace mf
