#pragma once
// Routes the frame's pointer to the UI: press, release and click on the topmost touchable widget,
// drags once the pointer moved past a threshold, drag-over and drop for dragged items, hover for
// a mouse, and the focus of one selected object (the text field being typed into).

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/platform/InputState.h"
#include "toolkit/DrawList.h"
#include "toolkit/Geometry.h"
#include "toolkit/PointerListener.h"
#include "toolkit/UIRoot.h"

#include <cstdint>
#include <vector>

namespace engine
{
class Engine;
}

namespace toolkit
{

class UIRoot;
class Widget;

class UIInput
{
public:
    // Movement in screen pixels before a press becomes a drag.
    static constexpr float DRAG_THRESHOLD_PIXELS = 8;

    static UIInput& Instance();

    // Once per frame, whichever root updates first; later calls in the same frame do nothing.
    void ProcessFrame(engine::Engine& engine_);
    // One frame of input, for callers that drive the UI themselves.
    void Process(const engine::InputState& input_);
    // Forgets every target (a new engine, a test's start).
    void Reset();

    // Hit tests use one snapshot of the UI per frame; this drops it after the UI changed shape.
    void InvalidateHits() { _hitsFresh = false; }
    // The topmost touchable widget at a screen point over all roots, skipping ignore_'s subtree.
    Widget* HitTest(Vector2 screen_, const engine::Object* ignore_ = nullptr);

    engine::Object* pressed() const { return _pressed.Get(); }
    engine::Object* dragged() const { return _dragged.Get(); }
    engine::Object* hovered() const { return _hovered.Get(); }
    engine::Object* selected() const { return _selected.Get(); }
    bool isDragging() const { return _dragging; }
    // Selects an object as a press on it would (null deselects).
    void Select(engine::Object* object_);
    // The last pointer position, in screen pixels.
    Vector2 pointer() const { return _last; }

    // The nearest object at or above from_ with a listener that passes the test, or null.
    enum class Want : uint8_t
    {
        ANY,
        DRAG,
        DROP,
    };
    static engine::Object* FindTarget(engine::Object* from_, Want want_);
    // Calls fn_ on every enabled listener of the object.
    template <class F> static void Send(engine::Object* object_, F&& fn_);

private:
    UIInput() = default;
    void _RefreshHits();
    Vector2 _ToDesignDelta(Vector2 screenDelta_);
    void _UpdateDragOver(Vector2 at_);

    const engine::Engine* _engine = nullptr;
    uint64_t _frame = 0;
    engine::Handle<engine::Object> _pressed;
    engine::Handle<engine::Object> _dragged;
    engine::Handle<engine::Object> _hovered;
    engine::Handle<engine::Object> _selected;
    engine::Handle<engine::Object> _dragOver;
    Vector2 _pressAt;
    Vector2 _last;
    bool _down = false;
    bool _dragging = false;
    bool _hitsFresh = false;
    engine::Handle<engine::Object> _pressHit; // the object actually touched, where drags are searched from
    std::vector<engine::Handle<UIRoot>> _hitRoots; // topmost first
    std::vector<DrawList> _hitLists;
    void _Release(Vector2 at_);
};

template <class F> void UIInput::Send(engine::Object* object_, F&& fn_)
{
    if (!object_)
        return;
    engine::Handle<engine::Object> keep(object_);
    for (size_t i = 0; i < object_->componentCount(); ++i)
    {
        if (!keep)
            return;
        engine::Component* component = object_->GetComponentAt(i);
        if (component->isDead() || !component->isActiveAndEnabled())
            continue;
        if (auto* listener = dynamic_cast<PointerListener*>(component))
            fn_(*listener);
    }
}

} // namespace toolkit
