#pragma once
// What a component implements to hear the pointer. The UI input sends each event to every enabled
// listener on the target object: the nearest object at or above the touched widget that has one.
// Drags go to the nearest object that wants them (a button inside a scroll view lets the view
// scroll), drops to the nearest one that accepts them.

#include "engine/core/Object.h"
#include "toolkit/Geometry.h"

namespace toolkit
{

class PointerListener
{
public:
    virtual ~PointerListener() = default;

    virtual void OnHover(bool over_) { (void)over_; }
    // Down, then up; an up without a click follows a cancelled press (a drag took over).
    virtual void OnPress(bool pressed_) { (void)pressed_; }
    // Released over the object it was pressed on, without a drag.
    virtual void OnClick() {}
    // Focus: a press on this object selects it, a press elsewhere deselects it.
    virtual void OnSelect(bool selected_) { (void)selected_; }

    virtual bool WantsDrag() const { return false; }
    virtual void OnDragStart() {}
    // The pointer's movement this frame in design units.
    virtual void OnDrag(Vector2 delta_) { (void)delta_; }
    virtual void OnDragEnd() {}
    // Something dragged moved onto or off this object.
    virtual void OnDragOver(engine::Object& dragged_) { (void)dragged_; }
    virtual void OnDragOut(engine::Object& dragged_) { (void)dragged_; }

    virtual bool WantsDrop() const { return false; }
    virtual void OnDrop(engine::Object& dropped_) { (void)dropped_; }
};

} // namespace toolkit
