/*
 * Moves an item with the pointer and settles on release whether a target keeps it or it goes home.
 * OnDragStart records parent, sibling index and position; the target's OnDrop calls _Accepted,
 * which sets the item's _target; OnDragEnd then reads that to choose between staying and _Restore.
 * The drop therefore has to arrive before the drag end, as OnDrop ignores an item that is no
 * longer dragging.
 */
#include "toolkit/DragDrop.h"

#include "toolkit/UIRoot.h"
#include "toolkit/Widget.h"

namespace toolkit
{

void DragDropItem::Awake()
{
    MakeTouchable(*this);
}

DropTarget* DragDropItem::lastTarget() const
{
    return static_cast<DropTarget*>(_target.Get());
}

void DragDropItem::OnDragStart()
{
    engine::Object& self = GetObject();
    _dragging = true;
    _target.Reset();
    // Home is recorded before the move to the drag layer, which changes the parent and what the
    // index and position refer to.
    _homeParent = self.parent();
    _homeIndex = self.siblingIndex();
    _homePosition = self.localPosition();
    if (engine::Object* layer = _dragLayer.Get(); layer && layer != self.parent())
        self.SetParent(layer, true);
    // The item under the finger must not hide what it is dropped on.
    if (auto* widget = GetComponent<Widget>())
    {
        _raycastBefore = widget->raycastTarget();
        widget->SetRaycastTarget(false);
    }
    _onDragStart.Invoke();
}

void DragDropItem::OnDrag(Vector2 delta_)
{
    engine::Object& self = GetObject();
    // Design units to the parent's space: through the root's scale into world pixels, then down.
    const UIRoot* root = self.GetComponentInParent<UIRoot>();
    const float s = root ? root->scale() : 1.0f;
    const engine::Vector3 world{delta_.x * s, delta_.y * s, 0};
    engine::Vector3 local = world;
    // With a root scale of 2, a delta of 10 is 20 pixels; under a parent whose world scale is also
    // 2 that is 10 local units again.
    if (const engine::Object* parent = self.parent())
        local = parent->WorldMatrix().Inverse().TransformVector(world);
    self.SetLocalPosition(self.localPosition() + engine::Vector3{local.x, local.y, 0});
}

void DragDropItem::OnDragEnd()
{
    _dragging = false;
    if (auto* widget = GetComponent<Widget>())
        widget->SetRaycastTarget(_raycastBefore);
    DropTarget* target = lastTarget();
    if (!target)
        _Restore();
    _onDragEnd.Invoke(target);
}

void DragDropItem::_Accepted(DropTarget& target_)
{
    _target = &target_;
    engine::Object& self = GetObject();
    if (target_.reparent())
    {
        self.SetParent(&target_.GetObject(), false);
        self.SetLocalPosition(engine::Vector3::Zero());
    }
}

void DragDropItem::_Restore()
{
    engine::Object& self = GetObject();
    engine::Object* home = _homeParent.Get();
    if (home && home != self.parent())
        self.SetParent(home, false);
    // The index counts among the children of home, so the item has to be back under it first.
    if (home)
        self.SetSiblingIndex(_homeIndex);
    self.SetLocalPosition(_homePosition);
}

void DropTarget::Awake()
{
    MakeTouchable(*this);
}

void DropTarget::OnDrop(engine::Object& dropped_)
{
    _hovered = false;
    auto* item = dropped_.GetComponent<DragDropItem>();
    if (!item || !item->isDragging())
        return;
    // A refusal leaves _target null, so OnDragEnd sends the item home.
    if (_canAccept && !_canAccept(*item))
        return;
    item->_Accepted(*this);
    _onDrop.Invoke(*item);
}

void DropTarget::OnDragOver(engine::Object& dragged_)
{
    _hovered = dragged_.GetComponent<DragDropItem>() != nullptr;
}

void DropTarget::OnDragOut(engine::Object& dragged_)
{
    (void)dragged_;
    _hovered = false;
}

} // namespace toolkit
