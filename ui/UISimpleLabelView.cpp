/*
 * Passes text, colour, alpha, visibility and tween settings on to toolkit parts. SetParts stores
 * the parts as handles, and each later call resolves the handle it needs and checks it for null.
 * The view keeps no copy of what it was told, so a value set while a part is missing is lost and
 * must be set again once the part is wired.
 */
#include "ui/UISimpleLabelView.h"

#include "engine/core/Object.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/Tweens.h"

namespace mf
{

namespace
{
// Switches the part's whole object, not just the component. It compares activeSelf, the object's
// own flag, so SetActive runs only on a real change of that flag.
void SetObjectActive(engine::Component* part_, bool active_)
{
    if (part_ && part_->GetObject().activeSelf() != active_)
        part_->GetObject().SetActive(active_);
}
} // namespace

// Replaces all seven handles: a part left null here drops the one wired before.
void UISimpleLabelView::SetParts(const Parts& parts_)
{
    _label = parts_.label;
    _valueLabel = parts_.valueLabel;
    _mainSprite = parts_.mainSprite;
    _subSprite = parts_.subSprite;
    _tweenScale = parts_.tweenScale;
    _tweenAlpha = parts_.tweenAlpha;
    _tweenPos = parts_.tweenPos;
}

void UISimpleLabelView::SetText(const std::string& text_)
{
    // The comparison spares the label a SetText call when a caller sends the same text again and
    // again.
    if (toolkit::Label* label = _label.Get(); label && label->text() != text_)
        label->SetText(text_);
}

void UISimpleLabelView::SetTextColor(engine::Color color_)
{
    if (toolkit::Label* label = _label.Get())
        label->SetColor(color_);
}

void UISimpleLabelView::SetLabelAlpha(float alpha_)
{
    if (toolkit::Label* label = _label.Get())
        label->SetAlpha(alpha_);
}

void UISimpleLabelView::SetActiveLabel(bool active_)
{
    SetObjectActive(_label.Get(), active_);
}

void UISimpleLabelView::SetValueText(const std::string& text_)
{
    if (toolkit::Label* label = _valueLabel.Get(); label && label->text() != text_)
        label->SetText(text_);
}

void UISimpleLabelView::SetValueTextColor(engine::Color color_)
{
    if (toolkit::Label* label = _valueLabel.Get())
        label->SetColor(color_);
}

void UISimpleLabelView::SetValueLabelAlpha(float alpha_)
{
    if (toolkit::Label* label = _valueLabel.Get())
        label->SetAlpha(alpha_);
}

void UISimpleLabelView::SetActiveValueLabel(bool active_)
{
    SetObjectActive(_valueLabel.Get(), active_);
}

// A missing sprite counts as inactive. Because only the object's own flag is read, the result can
// be true while a parent is hidden.
bool UISimpleLabelView::IsActiveMainSprite() const
{
    const toolkit::Sprite* sprite = _mainSprite.Get();
    return sprite && sprite->GetObject().activeSelf();
}

void UISimpleLabelView::SetActiveMainSprite(bool active_)
{
    SetObjectActive(_mainSprite.Get(), active_);
}

// Unlike the texts, the name is passed on at every call, even when it is unchanged.
void UISimpleLabelView::SetMainSpriteImageName(const std::string& name_)
{
    if (toolkit::Sprite* sprite = _mainSprite.Get())
        sprite->SetSpriteName(name_);
}

void UISimpleLabelView::SetMainSpriteColor(engine::Color color_)
{
    if (toolkit::Sprite* sprite = _mainSprite.Get())
        sprite->SetColor(color_);
}

void UISimpleLabelView::SetMainSpriteFillAmount(float amount_)
{
    if (toolkit::Sprite* sprite = _mainSprite.Get())
        sprite->SetFillAmount(amount_);
}

bool UISimpleLabelView::IsActiveSubSprite() const
{
    const toolkit::Sprite* sprite = _subSprite.Get();
    return sprite && sprite->GetObject().activeSelf();
}

void UISimpleLabelView::SetActiveSubSprite(bool active_)
{
    SetObjectActive(_subSprite.Get(), active_);
}

void UISimpleLabelView::SetSubSpriteImageName(const std::string& name_)
{
    if (toolkit::Sprite* sprite = _subSprite.Get())
        sprite->SetSpriteName(name_);
}

void UISimpleLabelView::SetSubSpriteColor(engine::Color color_)
{
    if (toolkit::Sprite* sprite = _subSprite.Get())
        sprite->SetColor(color_);
}

// Restarts the scale tween with new settings; what an earlier call set for these five values is
// overwritten.
void UISimpleLabelView::BeginTweenScale(const engine::Vector3& from_, const engine::Vector3& to_,
                                        toolkit::TweenStyle style_, float duration_, float delay_)
{
    toolkit::TweenScale* tween = _tweenScale.Get();
    if (!tween)
        return;
    tween->SetEnabled(true);
    tween->SetStyle(style_);
    tween->SetFrom(from_);
    tween->SetTo(to_);
    tween->SetDelay(delay_);
    tween->SetDuration(duration_);
    // Replay comes last so that the run starts with the values written above, not with those of
    // the previous run.
    tween->Replay();
}

} // namespace mf
