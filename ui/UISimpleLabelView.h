/*
 * Declares a view that holds nothing but handles to its parts and forwards calls to them. The code
 * that builds the template fills a Parts with plain pointers and hands it to SetParts once; from
 * then on getters and setters go through the handles. The setters may be called in any order,
 * since none depends on another.
 */
#pragma once
// A label, a value label, two sprites and three tweens, all optional: the small building block of
// buttons, stat rows and counters. Every operation does nothing when its part is missing, and
// texts are set only when they change.

#include "engine/core/Handle.h"
#include "engine/core/Math3D.h"
#include "engine/platform/Renderer.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/Tweener.h"
#include "toolkit/Tweens.h"
#include "ui/BaseView.h"

#include <string>

namespace mf
{

class UISimpleLabelView : public BaseView
{
public:
    // The null defaults let a template name only the parts it has. The pointers are not owned and
    // serve only to carry the parts into SetParts.
    struct Parts
    {
        toolkit::Label* label = nullptr;
        toolkit::Label* valueLabel = nullptr;
        toolkit::Sprite* mainSprite = nullptr;
        toolkit::Sprite* subSprite = nullptr;
        toolkit::TweenScale* tweenScale = nullptr;
        toolkit::TweenAlpha* tweenAlpha = nullptr;
        toolkit::TweenPosition* tweenPos = nullptr;
    };
    // What the template wires up.
    void SetParts(const Parts& parts_);

    // These getters return null for a part that isn't there, so callers must check. The scale
    // tween has no getter and is reached through BeginTweenScale.
    toolkit::Label* label() const { return _label.Get(); }
    toolkit::Label* valueLabel() const { return _valueLabel.Get(); }
    toolkit::Sprite* mainSprite() const { return _mainSprite.Get(); }
    toolkit::Sprite* subSprite() const { return _subSprite.Get(); }
    toolkit::TweenAlpha* tweenAlpha() const { return _tweenAlpha.Get(); }
    toolkit::TweenPosition* tweenPos() const { return _tweenPos.Get(); }

    void SetText(const std::string& text_);
    void SetTextColor(engine::Color color_);
    void SetLabelAlpha(float alpha_);
    void SetActiveLabel(bool active_);
    // The forms without an argument fit where a plain callback is expected; they add nothing to
    // SetActiveLabel.
    void OnActiveLabel() { SetActiveLabel(true); }
    void OnDeactiveLabel() { SetActiveLabel(false); }

    void SetValueText(const std::string& text_);
    void SetValueTextColor(engine::Color color_);
    void SetValueLabelAlpha(float alpha_);
    void SetActiveValueLabel(bool active_);
    void OnActiveValueLabel() { SetActiveValueLabel(true); }
    void OnDeactiveValueLabel() { SetActiveValueLabel(false); }

    bool IsActiveMainSprite() const;
    void SetActiveMainSprite(bool active_);
    void OnActiveMainSprite() { SetActiveMainSprite(true); }
    void OnDeactiveMainSprite() { SetActiveMainSprite(false); }
    void SetMainSpriteImageName(const std::string& name_);
    void SetMainSpriteColor(engine::Color color_);
    // The amount is handed to the sprite as it is, with no range check in this class.
    void SetMainSpriteFillAmount(float amount_);

    bool IsActiveSubSprite() const;
    void SetActiveSubSprite(bool active_);
    void OnActiveSubSprite() { SetActiveSubSprite(true); }
    void OnDeactiveSubSprite() { SetActiveSubSprite(false); }
    void SetSubSpriteImageName(const std::string& name_);
    void SetSubSpriteColor(engine::Color color_);

    // Takes all settings at once, so a run can't start with half of them changed.
    void BeginTweenScale(const engine::Vector3& from_, const engine::Vector3& to_, toolkit::TweenStyle style_,
                         float duration_, float delay_);

private:
    // The view does not own its parts, so it never deletes them.
    engine::Handle<toolkit::Label> _label;
    engine::Handle<toolkit::Label> _valueLabel;
    engine::Handle<toolkit::Sprite> _mainSprite;
    engine::Handle<toolkit::Sprite> _subSprite;
    engine::Handle<toolkit::TweenScale> _tweenScale;
    engine::Handle<toolkit::TweenAlpha> _tweenAlpha;
    engine::Handle<toolkit::TweenPosition> _tweenPos;
};

} // namespace mf
