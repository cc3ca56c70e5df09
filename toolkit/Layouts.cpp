/*
 * Places an object's children in rows and columns by setting their local positions. Reposition
 * takes the children to lay out from _Children, works out the size of the whole block, shifts it
 * so that its pivot point lands on the object's origin, and then walks the cells from the top
 * down. Grid uses one fixed cell size and ignores what the children contain; Table first measures
 * each child with WidgetBounds, which gathers the corners of the widgets below it. Requests made
 * through the flag are served in LateUpdate.
 */
#include "toolkit/Layouts.h"

#include "engine/core/Object.h"
#include "toolkit/Widget.h"

#include <algorithm>
#include <cmath>

namespace toolkit
{

namespace
{

// The first point starts the rectangle; growing from a zero one would always take in the origin.
// (2, 3) and then (5, 1) give x 2, y 1, width 3, height 2.
void Include(Rect& r_, bool& any_, const engine::Vector3& p_)
{
    if (!any_)
    {
        r_ = {p_.x, p_.y, 0, 0};
        any_ = true;
        return;
    }
    const float x0 = std::min(r_.x, p_.x), y0 = std::min(r_.y, p_.y);
    const float x1 = std::max(r_.xMax(), p_.x), y1 = std::max(r_.yMax(), p_.y);
    r_ = {x0, y0, x1 - x0, y1 - y0};
}

void Walk(const engine::Object& object_, const engine::Affine3& m_, Rect& r_, bool& any_)
{
    for (size_t c = 0; c < object_.componentCount(); ++c)
    {
        auto* widget = dynamic_cast<Widget*>(object_.GetComponentAt(c));
        if (!widget || widget->isDead() || !widget->enabled())
            continue;
        // All four corners are needed, as a rotated widget can have its extremes at any of them.
        const Rect w = widget->LocalRect();
        Include(r_, any_, m_.TransformPoint({w.x, w.y}));
        Include(r_, any_, m_.TransformPoint({w.xMax(), w.y}));
        Include(r_, any_, m_.TransformPoint({w.xMax(), w.yMax()}));
        Include(r_, any_, m_.TransformPoint({w.x, w.yMax()}));
    }
    for (size_t i = 0; i < object_.childCount(); ++i)
    {
        const engine::Object& child = *object_.GetChild(i);
        if (child.activeSelf() && !child.isDestroyRequested())
            Walk(child, m_ * child.LocalMatrix(), r_, any_);
    }
}

} // namespace

bool WidgetBounds(const engine::Object& object_, Rect& out_)
{
    // The object's own transform is left out, as the walk starts from identity. Without widgets
    // out_ keeps what it held.
    bool any = false;
    Walk(object_, engine::Affine3::Identity(), out_, any);
    return any;
}

void Layout::LateUpdate()
{
    if (!_repositionRequested)
        return;
    // Cleared first, so a request made during Reposition is kept for the next late update. Several
    // requests before this point cost one pass.
    _repositionRequested = false;
    Reposition();
}

std::vector<engine::Object*> Layout::_Children() const
{
    std::vector<engine::Object*> children;
    const engine::Object& self = GetObject();
    for (size_t i = 0; i < self.childCount(); ++i)
    {
        engine::Object* child = self.GetChild(i);
        if (child->isDestroyRequested() || (_hideInactive && !child->activeSelf()))
            continue;
        children.push_back(child);
    }
    // Stable, so children with equal names stay in sibling order.
    if (_sorting == ChildSorting::BY_NAME)
        std::stable_sort(children.begin(), children.end(),
                         [](const engine::Object* a_, const engine::Object* b_)
                         { return a_->name() < b_->name(); });
    return children;
}

void Grid::Reposition()
{
    const std::vector<engine::Object*> children = _Children();
    // With no children perLine would be 0 and the division below would fail.
    if (children.empty())
        return;
    const int count = static_cast<int>(children.size());
    const int perLine = _maxPerLine > 0 ? std::min(_maxPerLine, count) : count;
    // Rounds up: 7 children at 3 per line need (7 + 2) / 3 = 3 lines.
    const int lines = (count + perLine - 1) / perLine;
    const int columns = _arrangement == Arrangement::HORIZONTAL ? perLine : lines;
    const int rows = _arrangement == Arrangement::HORIZONTAL ? lines : perLine;
    // The block's top-left, so that the pivot point of the block lands on the object.
    const Vector2 p = PivotOffset(pivot());
    const float blockW = columns * _cell.x;
    const float blockH = rows * _cell.y;
    // For p = (0, 1) both offsets are 0, so the block runs right and down from the object; with
    // cells of 100 the first child's centre is at (50, -50).
    const float left = -p.x * blockW;
    const float top = (1 - p.y) * blockH;
    for (int i = 0; i < count; ++i)
    {
        const int column = _arrangement == Arrangement::HORIZONTAL ? i % perLine : i / perLine;
        const int row = _arrangement == Arrangement::HORIZONTAL ? i / perLine : i % perLine;
        engine::Object& child = *children[static_cast<size_t>(i)];
        const float z = child.localPosition().z;
        child.SetLocalPosition({left + (column + 0.5f) * _cell.x, top - (row + 0.5f) * _cell.y, z});
    }
}

void Table::Reposition()
{
    const std::vector<engine::Object*> children = _Children();
    if (children.empty())
        return;
    const size_t count = children.size();
    const size_t columns = _columns > 0 ? std::min(static_cast<size_t>(_columns), count) : count;
    const size_t rows = (count + columns - 1) / columns;
    std::vector<Rect> cells(count);
    std::vector<float> widths(columns, 0.0f);
    std::vector<float> heights(rows, 0.0f);
    for (size_t i = 0; i < count; ++i)
    {
        Rect r;
        // A child without widgets still takes a cell, with no size of its own.
        if (!WidgetBounds(*children[i], r))
            r = {};
        // Bounds in the child's own space, scaled as the child is.
        const engine::Vector3 s = children[i]->localScale();
        r = {r.x * s.x, r.y * s.y, r.w * s.x, r.h * s.y};
        cells[i] = r;
        widths[i % columns] = std::max(widths[i % columns], r.w);
        heights[i / columns] = std::max(heights[i / columns], r.h);
    }
    float blockW = 0, blockH = 0;
    for (float w : widths)
        blockW += w;
    for (float h : heights)
        blockH += h;
    // Padding lies on both sides of each cell, hence the 2.
    blockW += _padding.x * 2 * static_cast<float>(columns);
    blockH += _padding.y * 2 * static_cast<float>(rows);
    const Vector2 p = PivotOffset(pivot());
    const float left = -p.x * blockW;
    const float top = (1 - p.y) * blockH;

    float y = top;
    for (size_t row = 0; row < rows; ++row)
    {
        float x = left;
        for (size_t column = 0; column < columns; ++column)
        {
            const size_t i = row * columns + column;
            // The last row may be partly filled.
            if (i >= count)
                break;
            // Bounds rarely start at the child's origin, so their offset is taken off. With x = 0,
            // padding 5 and bounds from -20 to 20, the child goes to 25 and its left edge to 5.
            const Rect& r = cells[i];
            engine::Object& child = *children[i];
            // The bounds' top-left goes to the cell's top-left inside the padding.
            child.SetLocalPosition(
                {x + _padding.x - r.x, y - _padding.y - r.yMax(), child.localPosition().z});
            x += widths[column] + _padding.x * 2;
        }
        y -= heights[row] + _padding.y * 2;
    }
}

} // namespace toolkit
