/*
 * Runs one alpha tween over a full-screen sprite, in a direction chosen by a static type. Show()
 * stores the type before the layer is shown, because _OnActive() reads it to set up and restart
 * the tween, and the finish handler reads it again to decide whether to hide the layer.
 */
#include "ui/UILayerScreenFader.h"

#include "engine/core/Object.h"
#include "ui/UIManager.h"

namespace mf
{

void UILayerScreenFader::SetParts(toolkit::Widget* bgSprite_, toolkit::TweenAlpha* tweenAlpha_)
{
    _bgSprite = bgSprite_;
    _tweenAlpha = tweenAlpha_;
}

void UILayerScreenFader::Show(Type type_)
{
    UIManager& ui = UIManager::instance();
    if (ui.IsActiveLayer(UILayerType::SCREEN_FADER))
        return;
    _type = type_;
    ui.ShowLayer(UILayerType::SCREEN_FADER);
}

void UILayerScreenFader::Hide()
{
    UIManager::instance().HideLayer(UILayerType::SCREEN_FADER);
}

void UILayerScreenFader::_OnActive()
{
    toolkit::Widget* sprite = _bgSprite.Get();
    toolkit::TweenAlpha* tween = _tweenAlpha.Get();
    const bool fadeOut = _type == Type::SHOW;
    if (sprite)
    {
        sprite->GetObject().SetActive(true);
        // Set directly because the tween may wait first: a HIDE holds for 1.0 before moving, and
        // the sprite must already be opaque then.
        sprite->SetAlpha(fadeOut ? 0.0f : 1.0f);
    }
    if (!tween)
        return;
    tween->SetFrom(fadeOut ? 0.0f : 1.0f);
    tween->SetTo(fadeOut ? 1.0f : 0.0f);
    tween->SetDelay(fadeOut ? 0.0f : HIDE_DELAY);
    tween->SetDuration(FADE_DURATION);
    tween->SetStyle(toolkit::TweenStyle::ONCE);
    // Each activation adds the callback again, so the earlier one is cleared or the handler would
    // run several times.
    tween->onFinished().Clear();
    tween->onFinished().Add([this]() { _HandleOnFinishTween(); });
    tween->SetEnabled(true);
    tween->Replay();
}

void UILayerScreenFader::_HandleOnFinishTween()
{
    if (_type != Type::SHOW)
        Hide();
}

} // namespace mf
