/*
 * Gives users of a view its alpha, scale, position and rotation tweens without component lookups
 * of their own.
 */
#pragma once
// Holds the tweens on its own object, found on first use.

#include "engine/core/Handle.h"
#include "toolkit/Tweens.h"
#include "ui/BaseView.h"

namespace mf
{

class UITweenView : public BaseView
{
public:
    // Callers must expect null, as the object need not carry this tween.
    toolkit::TweenAlpha* tweenAlpha();
    toolkit::TweenScale* tweenScale();
    toolkit::TweenPosition* tweenPosition();
    toolkit::TweenRotation* tweenRotation();

private:
    template <class T> T* _Find(engine::Handle<T>& cache_, bool& looked_);

    engine::Handle<toolkit::TweenAlpha> _tweenAlpha;
    engine::Handle<toolkit::TweenScale> _tweenScale;
    engine::Handle<toolkit::TweenPosition> _tweenPosition;
    engine::Handle<toolkit::TweenRotation> _tweenRotation;
    // Kept beside the handles because an empty handle cannot tell "not looked yet" from "nothing
    // there".
    bool _alphaLooked = false, _scaleLooked = false, _positionLooked = false, _rotationLooked = false;
};

} // namespace mf
