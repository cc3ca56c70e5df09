/*
 * Flattens a UI tree into screen quads and touchable corners, then sorts, hit-tests and issues
 * them. The walk hands transform, opacity, panel depth and clip down by value, so one branch
 * cannot disturb its siblings, and each visited widget gets a DrawContext made from them. Items
 * and hits refer to clips by index, which is why Clear empties the three lists together. The order
 * counter runs on until Clear, so several roots can be built into one list. Sort has to come after
 * building and before HitTest or Issue, since both rely on the sorted order.
 */
#include "toolkit/DrawList.h"

#include "engine/core/Object.h"
#include "toolkit/Panel.h"
#include "toolkit/UIRoot.h"
#include "toolkit/Widget.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toolkit
{

namespace
{

constexpr float DEGREES = 180.0f / std::numbers::pi_v<float>;

// What an object inherits from those above it; a clip of -1 means nothing clips yet.
struct WalkState
{
    engine::Affine3 world;
    float alpha = 1;
    int panelDepth = 0;
    int32_t clip = -1;
};

// Panel depth decides first, so widget depth 9 in panel 1 still lies below widget depth 0 in panel
// 2. Panels of equal depth mix their widgets by widget depth.
bool Before(int pa_, int wa_, uint32_t oa_, int pb_, int wb_, uint32_t ob_)
{
    if (pa_ != pb_)
        return pa_ < pb_;
    if (wa_ != wb_)
        return wa_ < wb_;
    return oa_ < ob_;
}

float Cross(Vector2 a_, Vector2 b_)
{
    return a_.x * b_.y - a_.y * b_.x;
}

// Inside a convex quad given in either winding.
bool InQuad(const Vector2 (&q_)[4], Vector2 p_)
{
    // The point is inside when it lies on the same side of the four edges; a zero, on an edge
    // line, fits either side. For a square from 0 to 10, (5, 5) gives 50 four times, while (15, 5)
    // gives 50 and -50 and is outside.
    bool anyPositive = false;
    bool anyNegative = false;
    for (int i = 0; i < 4; ++i)
    {
        const Vector2 a = q_[i];
        const Vector2 b = q_[(i + 1) % 4];
        const float c = Cross(b - a, p_ - a);
        anyPositive |= c > 0;
        anyNegative |= c < 0;
    }
    return !(anyPositive && anyNegative);
}

bool InRect(const engine::RectF& r_, Vector2 p_)
{
    return p_.x >= r_.x && p_.x <= r_.x + r_.w && p_.y >= r_.y && p_.y <= r_.y + r_.h;
}

class Walker
{
public:
    Walker(DrawList& list_, UIRoot& root_, bool draws_, bool hits_)
        : _list(list_), _root(root_), _draws(draws_), _hits(hits_)
    {
    }

    void Walk(engine::Object& object_, const WalkState& parent_, bool isRoot_)
    {
        // Returning here leaves out the whole subtree, not just this object.
        if (!object_.activeSelf() || object_.isDestroyRequested())
            return;
        WalkState state = parent_;
        // The root's own parents are left out, so its local matrix alone leads to centred screen
        // pixels.
        state.world = isRoot_ ? object_.LocalMatrix() : parent_.world * object_.LocalMatrix();

        // Panels go first in a pass of their own, so their depth, alpha and clip reach widgets on
        // the same object whatever the component order.
        const size_t count = object_.componentCount();
        for (size_t i = 0; i < count; ++i)
        {
            engine::Component* component = object_.GetComponentAt(i);
            if (component->isDead() || !component->enabled())
                continue;
            if (auto* panel = dynamic_cast<Panel*>(component))
                _EnterPanel(*panel, state);
        }
        // Children inherit the alpha of the first live widget here, not the product of several.
        // Under a panel at 0.5, a first widget at 0.5 passes on 0.25.
        float childAlpha = state.alpha;
        bool sawWidget = false;
        for (size_t i = 0; i < count; ++i)
        {
            engine::Component* component = object_.GetComponentAt(i);
            if (component->isDead() || !component->enabled())
                continue;
            auto* widget = dynamic_cast<Widget*>(component);
            if (!widget)
                continue;
            const float alpha = state.alpha * widget->alpha();
            if (!sawWidget)
            {
                childAlpha = alpha;
                sawWidget = true;
            }
            _Visit(*widget, state, alpha);
        }
        WalkState below = state;
        below.alpha = childAlpha;
        const size_t children = object_.childCount();
        for (size_t i = 0; i < children; ++i)
            Walk(*object_.GetChild(i), below, false);
    }

private:
    void _EnterPanel(Panel& panel_, WalkState& state_)
    {
        state_.panelDepth = panel_.depth();
        state_.alpha *= panel_.alpha();
        if (!panel_.clips())
            return;
        const Rect r = panel_.FinalClipRegion().ToRect();
        DrawContext ctx{_list, state_.world};
        ctx.screenWidth = _root.screenWidth();
        ctx.screenHeight = _root.screenHeight();
        // The clip is an upright box around the four corners, so a turned panel clips to its
        // bounding box.
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        const engine::Vector3 corners[4] = {
            {r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
        for (const auto& c : corners)
        {
            const Vector2 s = ctx.ToScreen(state_.world.TransformPoint(c));
            minX = std::min(minX, s.x);
            maxX = std::max(maxX, s.x);
            minY = std::min(minY, s.y);
            maxY = std::max(maxY, s.y);
        }
        // A nested clip is cut down to the overlap with the outer one: 250 to 400 inside 100 to
        // 300 leaves 250 to 300. Without overlap the size is held at zero below instead of going
        // negative.
        if (state_.clip >= 0)
        {
            const engine::RectF outer = _list.clips()[state_.clip];
            minX = std::max(minX, outer.x);
            minY = std::max(minY, outer.y);
            maxX = std::min(maxX, outer.x + outer.w);
            maxY = std::min(maxY, outer.y + outer.h);
        }
        state_.clip = _list.AddClip({minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)});
    }

    void _Visit(Widget& widget_, const WalkState& state_, float alpha_)
    {
        DrawContext ctx{_list, state_.world};
        ctx.alpha = alpha_;
        ctx.panelDepth = state_.panelDepth;
        ctx.clip = state_.clip;
        ctx.rootScale = _root.scale();
        ctx.screenWidth = _root.screenWidth();
        ctx.screenHeight = _root.screenHeight();
        // The number is taken even when nothing is drawn, so a build for hits alone orders widgets
        // as a drawing build does.
        ctx.order = _list.NextOrder();
        if (_draws && alpha_ > 0.0f)
            widget_.Fill(ctx);
        // Alpha plays no part here: a fully transparent widget can still take a touch.
        if (_hits && widget_.raycastTarget())
        {
            HitItem hit;
            hit.panelDepth = state_.panelDepth;
            hit.widgetDepth = widget_.depth();
            hit.order = ctx.order;
            hit.clip = state_.clip;
            hit.widget = &widget_;
            const Rect r = widget_.LocalRect();
            const engine::Vector3 corners[4] = {
                {r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
            for (int i = 0; i < 4; ++i)
                hit.corners[i] = ctx.ToScreen(state_.world.TransformPoint(corners[i]));
            _list.AddHit(hit);
        }
    }

    DrawList& _list;
    UIRoot& _root;
    bool _draws;
    bool _hits;
};

} // namespace

void DrawContext::Quad(const Rect& local_, engine::RectF& dst_, float& angle_) const
{
    const engine::Vector3 p0 = world.TransformPoint({local_.x, local_.y});
    const engine::Vector3 p1 = world.TransformPoint({local_.xMax(), local_.y});
    const engine::Vector3 p3 = world.TransformPoint({local_.x, local_.yMax()});
    // The edge vectors carry scale and rotation together: their lengths give the size, their
    // directions the angle. The angle is negated because atan2 turns counter-clockwise with y up
    // and the renderer clockwise. For a mirrored quad with ex (-10, 0) and ey (0, 5) the cross
    // product is -50, so ey decides and the angle is 0 rather than a half turn.
    const Vector2 ex{p1.x - p0.x, p1.y - p0.y};
    const Vector2 ey{p3.x - p0.x, p3.y - p0.y};
    const float w = ex.Length();
    const float h = ey.Length();
    const Vector2 centre = ToScreen({p0.x + (ex.x + ey.x) * 0.5f, p0.y + (ex.y + ey.y) * 0.5f});
    dst_ = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    // A mirrored quad (a card turned past edge-on) is drawn narrowed, never flipped.
    if (Cross(ex, ey) >= 0 && w > 0)
        angle_ = -std::atan2(ex.y, ex.x) * DEGREES;
    else if (h > 0)
        angle_ = -(std::atan2(ey.y, ey.x) * DEGREES - 90.0f);
    else
        angle_ = 0;
    // AddItem and Issue compare the angle with exactly 0, so rounding noise would cost an upright
    // quad its pixel snapping.
    if (std::fabs(angle_) < 1e-3f)
        angle_ = 0;
}

void DrawList::Clear()
{
    _items.clear();
    _hits.clear();
    _clips.clear();
    _order = 0;
}

void DrawList::Build(UIRoot& root_, bool draws_, bool hits_)
{
    if (!root_.isActiveAndEnabled())
        return;
    Walker walker(*this, root_, draws_, hits_);
    walker.Walk(root_.GetObject(), WalkState{}, true);
}

void DrawList::Sort()
{
    // Stability matters for quads with equal keys, such as the pieces of one widget: they stay in
    // the order they were added.
    std::stable_sort(
        _items.begin(), _items.end(),
        [](const DrawItem& a_, const DrawItem& b_)
        { return Before(a_.panelDepth, a_.widgetDepth, a_.order, b_.panelDepth, b_.widgetDepth, b_.order); });
    std::stable_sort(
        _hits.begin(), _hits.end(),
        [](const HitItem& a_, const HitItem& b_)
        { return Before(a_.panelDepth, a_.widgetDepth, a_.order, b_.panelDepth, b_.widgetDepth, b_.order); });
}

Widget* DrawList::HitTest(Vector2 screen_, const engine::Object* ignore_) const
{
    // The list is sorted bottom to top, so walking it backwards meets the topmost widget first.
    // Hits hold plain pointers, so the widgets must still be alive.
    for (auto it = _hits.rbegin(); it != _hits.rend(); ++it)
    {
        if (it->clip >= 0 && !InRect(_clips[it->clip], screen_))
            continue;
        if (!InQuad(it->corners, screen_))
            continue;
        engine::Object& object = it->widget->GetObject();
        if (ignore_ && (&object == ignore_ || object.IsChildOf(ignore_)))
            continue;
        return it->widget;
    }
    return nullptr;
}

void DrawList::AddItem(const DrawItem& item_)
{
    if (item_.clip >= 0)
    {
        const engine::RectF& c = _clips[static_cast<size_t>(item_.clip)];
        engine::RectF r = item_.dst;
        if (item_.angle != 0)
        {
            // Any turn stays inside the circle through the corners.
            const float radius = 0.5f * std::sqrt(r.w * r.w + r.h * r.h);
            // A 30 by 40 quad has a radius of 25 and is tested as a 50 by 50 box about the same
            // centre. The stored item keeps its own dst.
            r = {r.x + r.w * 0.5f - radius, r.y + r.h * 0.5f - radius, 2 * radius, 2 * radius};
        }
        if (r.x >= c.x + c.w || r.x + r.w <= c.x || r.y >= c.y + c.h || r.y + r.h <= c.y)
            return;
    }
    _items.push_back(item_);
}

int32_t DrawList::AddClip(const engine::RectF& clip_)
{
    _clips.push_back(clip_);
    return static_cast<int32_t>(_clips.size() - 1);
}

engine::RectF DrawList::SnapToPixels(const engine::RectF& rect_)
{
    // The size comes from the rounded edges, not from a rounded width. With x 10.4 and width 10.2
    // the edges are 10 and 21, so the width is 11 and a neighbour starting at 20.6 meets it at 21.
    const float left = std::round(rect_.x), top = std::round(rect_.y);
    return {left, top, std::round(rect_.x + rect_.w) - left, std::round(rect_.y + rect_.h) - top};
}

void DrawList::Issue(engine::Renderer& renderer_) const
{
    // Starting at -1 takes it that the renderer has no clip set on entry; after that SetClip is
    // called just when the index changes.
    int32_t current = -1;
    for (const DrawItem& item : _items)
    {
        if (item.clip != current)
        {
            current = item.clip;
            renderer_.SetClip(current >= 0 ? &_clips[current] : nullptr);
        }
        // Unturned quads get their edges on whole pixels, so the pieces of a sliced sprite meet
        // without a seam at any screen scale.
        const engine::RectF dst = item.angle == 0 ? SnapToPixels(item.dst) : item.dst;
        if (item.texture)
            renderer_.DrawTexture(*item.texture, item.hasSrc ? &item.src : nullptr, dst, item.tint,
                                  item.angle);
        else
            renderer_.FillRect(dst, item.tint);
    }
    // Leaves the renderer unclipped for whatever draws next, as the next Issue expects.
    if (current >= 0)
        renderer_.SetClip(nullptr);
}

} // namespace toolkit
