#pragma once
// The full-screen fader of scene changes: SHOW fades the screen out and stays covered until the
// scene is replaced; HIDE keeps the screen covered for a second, then clears it and hides itself.

#include "engine/core/Handle.h"
#include "toolkit/Sprite.h"
#include "toolkit/Tweens.h"
#include "ui/UILayerAbstract.h"

#include <cstdint>

namespace mf
{

class UILayerScreenFader : public UILayerAbstract
{
public:
    enum class Type : int32_t
    {
        SHOW = 0,
        HIDE = 1,
        NONE = 2,
    };
    static constexpr float FADE_DURATION = 0.25f;
    static constexpr float HIDE_DELAY = 1.0f;

    // Dropped while the fader is already up.
    static void Show(Type type_);
    static void Hide();
    static Type type() { return _type; }

    UILayerType GetLayerType() const override { return UILayerType::SCREEN_FADER; }

    void SetParts(toolkit::Widget* bgSprite_, toolkit::TweenAlpha* tweenAlpha_);
    toolkit::TweenAlpha* tweenAlpha() const { return _tweenAlpha.Get(); }
    toolkit::Widget* bgSprite() const { return _bgSprite.Get(); }

protected:
    void _OnActive() override;

private:
    void _HandleOnFinishTween();

    engine::Handle<toolkit::Widget> _bgSprite;
    engine::Handle<toolkit::TweenAlpha> _tweenAlpha;
    static inline Type _type = Type::NONE;
};

} // namespace mf
