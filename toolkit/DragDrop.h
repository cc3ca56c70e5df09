#pragma once
// Drag and drop: an item follows the finger (drawn above everything under an optional drag layer)
// and, released over a drop target that accepts it, is handed to the target; released anywhere
// else it goes back where it came from.

#include "engine/core/Component.h"
#include "engine/core/Math3D.h"
#include "toolkit/Callbacks.h"
#include "toolkit/PointerListener.h"

#include <functional>

namespace toolkit
{

class DropTarget;

class DragDropItem : public engine::Component, public PointerListener
{
public:
    void Awake() override;

    // While dragged the item hangs under this object (a top panel), keeping its place on screen.
    void SetDragLayer(engine::Object* layer_) { _dragLayer = layer_; }
    // Accepted items become children of the target when it says so; others stay where they fell.
    bool isDragging() const { return _dragging; }
    // The target that took the item in the last drop, or null.
    DropTarget* lastTarget() const;

    Callbacks<>& onDragStart() { return _onDragStart; }
    // After the drop: the accepting target, or null when the item went back.
    Callbacks<DropTarget*>& onDragEnd() { return _onDragEnd; }

    bool WantsDrag() const override { return true; }
    void OnDragStart() override;
    void OnDrag(Vector2 delta_) override;
    void OnDragEnd() override;

private:
    friend class DropTarget;
    void _Accepted(DropTarget& target_);
    void _Restore();

    engine::Handle<engine::Object> _dragLayer;
    engine::Handle<engine::Object> _homeParent;
    size_t _homeIndex = 0;
    engine::Vector3 _homePosition;
    engine::Handle<engine::Component> _target; // DropTarget
    bool _dragging = false;
    bool _raycastBefore = false;
    Callbacks<> _onDragStart;
    Callbacks<DropTarget*> _onDragEnd;
};

class DropTarget : public engine::Component, public PointerListener
{
public:
    void Awake() override;

    // Null accepts every item.
    void SetCanAccept(std::function<bool(DragDropItem&)> canAccept_) { _canAccept = std::move(canAccept_); }
    // Accepted items move under this object (at its origin) when set.
    bool reparent() const { return _reparent; }
    void SetReparent(bool on_) { _reparent = on_; }
    bool isHovered() const { return _hovered; }

    Callbacks<DragDropItem&>& onDrop() { return _onDrop; }

    bool WantsDrop() const override { return true; }
    void OnDrop(engine::Object& dropped_) override;
    void OnDragOver(engine::Object& dragged_) override;
    void OnDragOut(engine::Object& dragged_) override;

private:
    std::function<bool(DragDropItem&)> _canAccept;
    bool _reparent = true;
    bool _hovered = false;
    Callbacks<DragDropItem&> _onDrop;
};

} // namespace toolkit
