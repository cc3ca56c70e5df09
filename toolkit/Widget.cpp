/*
 * Keeps a widget's size and alpha in range, reports layout changes to subclasses, and finds the
 * root and panel above it.
 */
#include "toolkit/Widget.h"

#include "toolkit/Panel.h"
#include "toolkit/UIRoot.h"

#include <algorithm>
#include <cmath>

namespace toolkit
{

namespace
{
float CleanSize(float value_)
{
    // The finite test comes first so that NaN and infinity both become 0.
    return std::isfinite(value_) ? std::max(0.0f, value_) : 0.0f;
}
} // namespace

void Widget::SetSize(float width_, float height_)
{
    const float w = CleanSize(width_);
    const float h = CleanSize(height_);
    // Compared after cleaning, so -5 on a zero width does not trigger a resize.
    if (w == _width && h == _height)
        return;
    _width = w;
    _height = h;
    _OnResize();
}

void Widget::SetPivot(Pivot pivot_)
{
    if (pivot_ == _pivot)
        return;
    _pivot = pivot_;
    _OnResize();
}

Rect Widget::LocalRect() const
{
    const Vector2 p = PivotOffset(_pivot);
    return {-p.x * _width, -p.y * _height, _width, _height};
}

void Widget::SetAlpha(float alpha_)
{
    // Clamping would let NaN through, so non-finite values become opaque.
    _alpha = std::isfinite(alpha_) ? std::clamp(alpha_, 0.0f, 1.0f) : 1.0f;
}

UIRoot* Widget::root() const
{
    // The cached root counts only while this object is still at or below it; after a move to
    // another tree it is searched again.
    if (auto* cached = static_cast<UIRoot*>(_root.Get());
        cached && (&cached->GetObject() == &GetObject() || GetObject().IsChildOf(&cached->GetObject())))
        return cached;
    UIRoot* found = GetObject().GetComponentInParent<UIRoot>();
    _root = found;
    return found;
}

Panel* Widget::panel() const
{
    return GetObject().GetComponentInParent<Panel>();
}

void MakeTouchable(engine::Component& component_)
{
    if (auto* widget = component_.GetComponent<Widget>())
        widget->SetRaycastTarget(true);
}

} // namespace toolkit
