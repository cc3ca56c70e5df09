/*
 * Looks up a tween on the view's own object at the first request for it and answers later requests
 * from the cached handle.
 */
#include "ui/UITweenView.h"

#include "engine/core/Object.h"
#include "toolkit/Tweens.h"

namespace mf
{

template <class T> T* UITweenView::_Find(engine::Handle<T>& cache_, bool& looked_)
{
    if (!looked_)
    {
        cache_ = GetObject().GetComponent<T>();
        // Set even when nothing was found, so a missing tween is not searched for again and one
        // added later goes unnoticed.
        looked_ = true;
    }
    return cache_.Get();
}

toolkit::TweenAlpha* UITweenView::tweenAlpha()
{
    return _Find(_tweenAlpha, _alphaLooked);
}

toolkit::TweenScale* UITweenView::tweenScale()
{
    return _Find(_tweenScale, _scaleLooked);
}

toolkit::TweenPosition* UITweenView::tweenPosition()
{
    return _Find(_tweenPosition, _positionLooked);
}

toolkit::TweenRotation* UITweenView::tweenRotation()
{
    return _Find(_tweenRotation, _rotationLooked);
}

} // namespace mf
