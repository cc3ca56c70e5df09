/*
 * Scrolls a panel's content by drag, flick, scroll bar or direct call, and brings it back when it
 * passes an end. Each path works out a displacement from the content bounds and the panel's view
 * rectangle, both in the panel's local space, and hands it to MoveRelative. The panel then
 * notifies its clip listener, which refreshes the bars. _updatingBars breaks the loop between bars
 * and panel. After a drag LateUpdate carries the momentum on until it fades or meets an end, where
 * RestrictWithinBounds starts a spring.
 */
#include "toolkit/ScrollView.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "toolkit/Panel.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Springs.h"
#include "toolkit/UIRoot.h"
#include "toolkit/Widget.h"

#include <algorithm>
#include <cmath>

namespace toolkit
{

namespace
{

void Grow(Rect& r_, bool& any_, float x_, float y_)
{
    // The first point replaces the rectangle, so the origin isn't counted as content unless a
    // widget reaches it.
    if (!any_)
    {
        r_ = {x_, y_, 0, 0};
        any_ = true;
        return;
    }
    const float x0 = std::min(r_.x, x_), y0 = std::min(r_.y, y_);
    const float x1 = std::max(r_.xMax(), x_), y1 = std::max(r_.yMax(), y_);
    r_ = {x0, y0, x1 - x0, y1 - y0};
}

// Walks the tree below object_ and grows r_ by each live, enabled widget's corners. The starting
// object's own widgets don't count, so a touch area on the scroll view adds nothing to its
// content. An inactive object hides its whole subtree, whereas a disabled widget is skipped alone
// and its children still count.
void Collect(const engine::Object& object_, const engine::Affine3& toPanel_, Rect& r_, bool& any_)
{
    for (size_t i = 0; i < object_.childCount(); ++i)
    {
        const engine::Object& child = *object_.GetChild(i);
        if (!child.activeSelf() || child.isDestroyRequested())
            continue;
        const engine::Affine3 m = toPanel_ * child.LocalMatrix();
        for (size_t c = 0; c < child.componentCount(); ++c)
        {
            auto* widget = dynamic_cast<Widget*>(child.GetComponentAt(c));
            if (!widget || widget->isDead() || !widget->enabled())
                continue;
            const Rect w = widget->LocalRect();
            // All four corners are transformed because a rotated child can have its extremes at
            // any of them.
            const engine::Vector3 corners[4] = {
                {w.x, w.y}, {w.xMax(), w.y}, {w.xMax(), w.yMax()}, {w.x, w.yMax()}};
            for (const auto& corner : corners)
            {
                const engine::Vector3 p = m.TransformPoint(corner);
                Grow(r_, any_, p.x, p.y);
            }
        }
        Collect(child, m, r_, any_);
    }
}

float Clamp01(float v_)
{
    return std::clamp(v_, 0.0f, 1.0f);
}

// The scroll bar's value and size from what the view hides before and after it.
void BarFor(float hiddenBefore_, float hiddenAfter_, float content_, float view_, float& value_, float& size_)
{
    if (content_ <= 0)
    {
        value_ = 0;
        size_ = 1;
        return;
    }
    float m, M, p;
    if (content_ > view_)
    {
        // Content of 1000 in a view of 250, with 300 hidden before and 450 after, gives m = 0.3
        // and M = 0.45. The bar then gets the value 0.3 / 0.75 = 0.4 and the size 1 - 0.75 = 0.25.
        m = Clamp01(hiddenBefore_ / content_);
        M = Clamp01(hiddenAfter_ / content_);
        p = m + M;
    }
    else
    {
        m = Clamp01(-hiddenBefore_ / content_);
        M = Clamp01(-hiddenAfter_ / content_);
        p = m + M;
    }
    // When almost nothing is hidden the division would blow up rounding noise, so the value rests
    // at 0.
    value_ = p > 0.001f ? m / p : 0.0f;
    size_ = Clamp01(1 - p);
}

} // namespace

void ScrollView::Awake()
{
    if (auto* own = GetComponent<Widget>())
        own->SetRaycastTarget(true);
    if (Panel* p = panel())
        _clipListener = p->AddClipMoveListener(
            [this](Panel&)
            {
                // Skipped while a bar is itself the source of the move, so the bar isn't rewritten
                // from the position it has just set.
                if (!_updatingBars)
                    UpdateScrollBars();
            });
    else
        engine::Log::Error("ScrollView::Awake: object '{}' has no panel to scroll", GetObject().name());
}

void ScrollView::OnDestroy()
{
    // The panel and bar callbacks capture this, so they have to go before the view does.
    if (Panel* p = panel())
        p->RemoveClipMoveListener(_clipListener);
    if (ScrollBar* bar = horizontalScrollBar())
        bar->onChange().Remove(_horizontalBarListener);
    if (ScrollBar* bar = verticalScrollBar())
        bar->onChange().Remove(_verticalBarListener);
}

Panel* ScrollView::panel() const
{
    return GetComponent<Panel>();
}

void ScrollView::SetExtraBound(Vector2 extra_)
{
    _extraBound = {std::max(0.0f, extra_.x), std::max(0.0f, extra_.y)};
    InvalidateBounds();
}

ScrollBar* ScrollView::horizontalScrollBar() const
{
    return static_cast<ScrollBar*>(_horizontalBar.Get());
}

ScrollBar* ScrollView::verticalScrollBar() const
{
    return static_cast<ScrollBar*>(_verticalBar.Get());
}

void ScrollView::SetHorizontalScrollBar(ScrollBar* bar_)
{
    // The old bar's listener goes first. Otherwise that bar would keep moving this view, and its
    // id would be lost once the new one is stored.
    if (ScrollBar* old = horizontalScrollBar())
        old->onChange().Remove(_horizontalBarListener);
    _horizontalBar = bar_;
    if (bar_)
    {
        bar_->SetDirection(FillDirection::HORIZONTAL);
        _horizontalBarListener = bar_->onChange().Add([this](float v_) { _BarChanged(false, v_); });
    }
    UpdateScrollBars();
}

void ScrollView::SetVerticalScrollBar(ScrollBar* bar_)
{
    if (ScrollBar* old = verticalScrollBar())
        old->onChange().Remove(_verticalBarListener);
    _verticalBar = bar_;
    if (bar_)
    {
        bar_->SetDirection(FillDirection::VERTICAL);
        _verticalBarListener = bar_->onChange().Add([this](float v_) { _BarChanged(true, v_); });
    }
    UpdateScrollBars();
}

Rect ScrollView::bounds()
{
    const uint64_t frame = engine::Engine::Exists() ? engine::Engine::Current().GetTime().frameCount() : 0;
    // Measured at most once per frame unless marked dirty, as the walk visits the whole subtree.
    // Without an engine the frame stays 0 and only the dirty flag causes a new measurement.
    if (!_boundsDirty && frame == _boundsFrame)
        return _bounds;
    _boundsDirty = false;
    _boundsFrame = frame;
    Rect r;
    bool any = false;
    Collect(GetObject(), engine::Affine3::Identity(), r, any);
    // The extra is split evenly over both sides: 20 moves the left edge out by 10 and widens the
    // whole by 20.
    r.x -= _extraBound.x * 0.5f;
    r.y -= _extraBound.y * 0.5f;
    r.w += _extraBound.x;
    r.h += _extraBound.y;
    _bounds = r;
    return _bounds;
}

bool ScrollView::shouldMoveHorizontally()
{
    const Panel* p = panel();
    // The small tolerance keeps content that just fits from counting as scrollable through
    // rounding.
    return p && _movement != Movement::VERTICAL && bounds().w > p->ViewRect().w + 0.001f;
}

bool ScrollView::shouldMoveVertically()
{
    const Panel* p = panel();
    return p && _movement != Movement::HORIZONTAL && bounds().h > p->ViewRect().h + 0.001f;
}

Vector2 ScrollView::_AxisMask() const
{
    switch (_movement)
    {
    case Movement::HORIZONTAL:
        return {1, 0};
    case Movement::VERTICAL:
        return {0, 1};
    case Movement::UNRESTRICTED:
        return {1, 1};
    }
    return {0, 0};
}

float ScrollView::_Dt() const
{
    return engine::Engine::Exists() ? engine::Engine::Current().GetTime().unscaledDeltaTime() : 0.0f;
}

void ScrollView::MoveRelative(Vector2 delta_)
{
    // The content keeps its place in the panel's space, so its bounds stay valid.
    if (Panel* p = panel())
        p->MoveBy(delta_);
}

// Returns the displacement that would bring the content back within its ends, or zero if it is in
// place, and moves nothing itself. Axes that the movement mode locks stay zero.
Vector2 ScrollView::ConstrainOffset()
{
    const Panel* p = panel();
    if (!p)
        return {};
    const Rect view = p->ViewRect();
    const Rect b = bounds();
    Vector2 d;
    // Moving the content by d moves the view over it by -d.
    if (_movement != Movement::VERTICAL)
    {
        if (b.w <= view.w)
            d.x = view.x - b.x; // content that fits sits at the left
        else if (view.x < b.x)
            d.x = view.x - b.x;
        else if (view.xMax() > b.xMax())
            d.x = view.xMax() - b.xMax();
    }
    if (_movement != Movement::HORIZONTAL)
    {
        if (b.h <= view.h)
            d.y = view.yMax() - b.yMax(); // content that fits sits at the top
        else if (view.yMax() > b.yMax())
            d.y = view.yMax() - b.yMax();
        else if (view.y < b.y)
            d.y = view.y - b.y;
    }
    // Rounding leftovers count as in place, since callers compare with exact zero and would keep
    // starting springs.
    if (std::fabs(d.x) < 0.001f)
        d.x = 0;
    if (std::fabs(d.y) < 0.001f)
        d.y = 0;
    return d;
}

// Returns whether a correction was needed, not whether it has finished: the spring runs on after
// this returns.
bool ScrollView::RestrictWithinBounds(bool instant_)
{
    const Vector2 d = ConstrainOffset();
    if (d.x == 0 && d.y == 0)
        return false;
    const engine::Vector3 at = GetObject().localPosition();
    if (instant_)
    {
        // A spring still running would pull the panel away from the place set here.
        if (auto* spring = GetComponent<SpringPanel>())
            spring->SetEnabled(false);
        MoveRelative(d);
    }
    else
        SpringPanel::Begin(GetObject(), {at.x + d.x, at.y + d.y, at.z}, SPRING_STRENGTH);
    return true;
}

void ScrollView::SetDragAmount(float x_, float y_, bool updateScrollBars_)
{
    Panel* p = panel();
    if (!p)
        return;
    const Rect view = p->ViewRect();
    const Rect b = bounds();
    Vector2 d;
    if (_movement != Movement::VERTICAL)
    {
        // x_ runs over the hidden part only. With content 1000 wide from 0 and a view of 250, 0.4
        // puts the view's left edge at 750 * 0.4 = 300. Content that fits ignores the amount and
        // sits at its start.
        const float left = b.w > view.w ? b.x + (b.w - view.w) * Clamp01(x_) : b.x;
        d.x = view.x - left;
    }
    if (_movement != Movement::HORIZONTAL)
    {
        const float top = b.h > view.h ? b.yMax() - (b.h - view.h) * Clamp01(y_) : b.yMax();
        d.y = view.yMax() - top;
    }
    // With the flag set, the clip listener leaves the bars as they are during this move.
    _updatingBars = !updateScrollBars_;
    MoveRelative(d);
    _updatingBars = false;
}

void ScrollView::ResetPosition()
{
    Stop();
    SetDragAmount(0, 0);
    // Needed even after SetDragAmount, because a displacement of zero makes the panel notify
    // nobody and the bars might be out of date.
    UpdateScrollBars();
}

void ScrollView::UpdateScrollBars()
{
    Panel* p = panel();
    if (!p || (!_horizontalBar && !_verticalBar))
        return;
    const Rect view = p->ViewRect();
    const Rect b = bounds();
    _updatingBars = true;
    float value = 0, size = 1;
    if (ScrollBar* bar = horizontalScrollBar())
    {
        BarFor(view.x - b.x, b.xMax() - view.xMax(), b.w, view.w, value, size);
        bar->SetQuietly(value, size);
    }
    if (ScrollBar* bar = verticalScrollBar())
    {
        // Vertical bars count from the top, so the part hidden above the view comes first.
        BarFor(b.yMax() - view.yMax(), view.y - b.y, b.h, view.h, value, size);
        bar->SetQuietly(value, size);
    }
    _updatingBars = false;
}

void ScrollView::_BarChanged(bool vertical_, float value_)
{
    // Ignores changes raised while this view is updating its bars or moving on their behalf.
    if (_updatingBars)
        return;
    Panel* p = panel();
    if (!p)
        return;
    // Momentum or a spring left running would carry the content away from the place the bar asks
    // for.
    Stop();
    const Rect view = p->ViewRect();
    const Rect b = bounds();
    Vector2 d;
    if (vertical_ && b.h > view.h)
        d.y = view.yMax() - (b.yMax() - (b.h - view.h) * Clamp01(value_));
    if (!vertical_ && b.w > view.w)
        d.x = view.x - (b.x + (b.w - view.w) * Clamp01(value_));
    _updatingBars = true;
    MoveRelative(d);
    _updatingBars = false;
}

void ScrollView::Stop()
{
    _momentum = {};
    _moving = false;
    if (auto* spring = GetComponent<SpringPanel>())
        spring->SetEnabled(false);
}

bool ScrollView::WantsDrag() const
{
    if (!isActiveAndEnabled() || !panel())
        return false;
    if (!_disableDragIfFits)
        return true;
    // The cast is needed because bounds() refreshes its cached rectangle when asked.
    auto* self = const_cast<ScrollView*>(this);
    return self->shouldMoveHorizontally() || self->shouldMoveVertically();
}

void ScrollView::OnPress(bool pressed_)
{
    _pressed = pressed_;
    if (pressed_)
        Stop(); // a touch catches a moving list
    else if (!_dragging && _restrict)
        RestrictWithinBounds(false);
}

void ScrollView::OnDragStart()
{
    Stop();
    _dragging = true;
    _onDragStarted.Invoke();
}

void ScrollView::OnDrag(Vector2 delta_)
{
    if (!panel())
        return;
    const Vector2 mask = _AxisMask();
    // Design units to the panel's parent space.
    float scale = 1;
    if (const engine::Object* parent = GetObject().parent())
        if (const UIRoot* root = GetObject().GetComponentInParent<UIRoot>())
            if (parent->lossyScale().x != 0)
                scale = parent->lossyScale().x / root->scale();
    // The mask zeroes a locked axis, and the division turns the pointer's movement into the units
    // of the panel's local position.
    Vector2 d{delta_.x * mask.x / scale, delta_.y * mask.y / scale};
    if (_restrict)
    {
        // Past an end the content gives way at half speed.
        const Vector2 out = ConstrainOffset();
        // ConstrainOffset points back towards the content, so a drag with the opposite sign leads
        // further out and is halved. Dragging back in keeps its full speed.
        if (out.x != 0 && (out.x > 0) != (d.x > 0))
            d.x *= 0.5f;
        if (out.y != 0 && (out.y > 0) != (d.y > 0))
            d.y *= 0.5f;
    }
    MoveRelative(d);
    const float dt = _Dt();
    if (dt > 0)
    {
        const Vector2 speed{d.x / dt, d.y / dt};
        // Averaging with the earlier speed evens out uneven frames: a steady 1000 reads 500, 750,
        // then 875.
        _momentum = _momentum * 0.5f + speed * 0.5f;
    }
    _lastDragFrame = engine::Engine::Exists() ? engine::Engine::Current().GetTime().frameCount() : 0;
    _moving = true;
}

void ScrollView::OnDragEnd()
{
    _dragging = false;
    // Released past an end, the list springs back and the flick is dropped, as the two would pull
    // against each other.
    if (_restrict && RestrictWithinBounds(false))
        _momentum = {};
    _onDragFinished.Invoke();
}

void ScrollView::LateUpdate()
{
    // While dragging, OnDrag does the moving, so momentum is only kept ready for the release.
    if (_dragging)
    {
        // A finger resting on the list lets the flick speed die away.
        if (engine::Engine::Exists() && engine::Engine::Current().GetTime().frameCount() != _lastDragFrame)
            _momentum = _momentum * 0.5f;
        return;
    }
    if (!_moving || _pressed)
        return;
    const float dt = _Dt();
    if (dt <= 0)
        return;
    MoveRelative(_momentum * dt);
    // Exponential decay makes the fade depend on the time passed and not on the frame rate: two
    // steps of dt / 2 damp as much as one of dt.
    _momentum = _momentum * std::exp(-_dampen * dt);
    if (_restrict)
    {
        const Vector2 out = ConstrainOffset();
        if (out.x != 0 || out.y != 0)
        {
            // Flung past an end: stop there and spring back.
            _momentum = {};
            RestrictWithinBounds(false);
        }
    }
    // Also ends a fling stopped at an end just above, since its momentum is now zero.
    // onStoppedMoving therefore runs when the flick ends, possibly while the spring is still
    // bringing the content back.
    if (_momentum.Length() < STOP_SPEED)
    {
        _momentum = {};
        _moving = false;
        if (_restrict)
            RestrictWithinBounds(false);
        _onStoppedMoving.Invoke();
    }
}

} // namespace toolkit
