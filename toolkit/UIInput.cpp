/*
 * Turns pointer states into listener calls on the objects under the pointer. Process handles
 * press, then movement, then release, then hover, and finds its targets by a hit test followed by
 * a walk up the parents. Hit tests in a frame share a snapshot of all roots, built on first need
 * and rebuilt once marked stale. Targets are kept in handles because a listener may destroy
 * objects during a call.
 */
#include "toolkit/UIInput.h"

#include "engine/Engine.h"
#include "toolkit/Widget.h"

namespace toolkit
{

namespace
{
// Null passes through, so a missed hit test can go straight to FindTarget, which then returns
// null.
engine::Object* ObjectOf(Widget* widget_)
{
    return widget_ ? &widget_->GetObject() : nullptr;
}
} // namespace

UIInput& UIInput::Instance()
{
    static UIInput input;
    return input;
}

// The old targets are dropped without any listener call: no release, deselect or drag end is sent.
void UIInput::Reset()
{
    _frame = 0;
    _pressed.Reset();
    _dragged.Reset();
    _hovered.Reset();
    _selected.Reset();
    _dragOver.Reset();
    _pressHit.Reset();
    _down = false;
    _dragging = false;
    _hitsFresh = false;
    _hitRoots.clear();
    _hitLists.clear();
}

void UIInput::ProcessFrame(engine::Engine& engine_)
{
    if (_engine != &engine_)
    {
        Reset();
        _engine = &engine_;
    }
    const uint64_t frame = engine_.GetTime().frameCount();
    // Each root calls this in its update; a second pass would send the same press twice.
    if (frame == _frame)
        return;
    _frame = frame;
    Process(engine_.Input());
}

void UIInput::_RefreshHits()
{
    if (_hitsFresh)
        return;
    _hitsFresh = true;
    std::vector<UIRoot*> roots = UIRoot::Roots();
    _hitRoots.clear();
    _hitLists.resize(roots.size());
    for (size_t i = 0; i < roots.size(); ++i)
    {
        // Roots come lowest first, so they are read backwards: of three, index 0 takes roots[2],
        // the topmost.
        UIRoot* root = roots[roots.size() - 1 - i];
        root->RefreshScale();
        _hitRoots.emplace_back(root);
        _hitLists[i].Clear();
        _hitLists[i].Build(*root, false, true);
        _hitLists[i].Sort();
    }
}

Widget* UIInput::HitTest(Vector2 screen_, const engine::Object* ignore_)
{
    _RefreshHits();
    // The first root with a hit wins. A root destroyed since the snapshot has an empty handle and
    // is skipped.
    for (size_t i = 0; i < _hitRoots.size(); ++i)
        if (_hitRoots[i])
            if (Widget* hit = _hitLists[i].HitTest(screen_, ignore_))
                return hit;
    return nullptr;
}

engine::Object* UIInput::FindTarget(engine::Object* from_, Want want_)
{
    // Going upwards lets a child without a listener pass its touch to the nearest ancestor that
    // has one.
    for (engine::Object* at = from_; at; at = at->parent())
    {
        for (size_t i = 0; i < at->componentCount(); ++i)
        {
            engine::Component* component = at->GetComponentAt(i);
            if (component->isDead() || !component->isActiveAndEnabled())
                continue;
            auto* listener = dynamic_cast<PointerListener*>(component);
            if (!listener)
                continue;
            // For ANY, a single active listener is enough, even if it wants neither drags nor
            // drops.
            if (want_ == Want::ANY || (want_ == Want::DRAG && listener->WantsDrag()) ||
                (want_ == Want::DROP && listener->WantsDrop()))
                return at;
        }
    }
    return nullptr;
}

void UIInput::Select(engine::Object* object_)
{
    engine::Object* previous = _selected.Get();
    if (previous == object_)
        return;
    // Stored before the calls, so listeners already see the new selection and selecting the same
    // object again from within them returns early.
    _selected = object_;
    Send(previous, [](PointerListener& l_) { l_.OnSelect(false); });
    Send(object_, [](PointerListener& l_) { l_.OnSelect(true); });
}

Vector2 UIInput::_ToDesignDelta(Vector2 screenDelta_)
{
    float scale = 1;
    if (engine::Object* dragged = _dragged.Get())
        if (auto* root = dragged->GetComponentInParent<UIRoot>())
            scale = root->scale();
    // The y axis flips because the screen runs down and the design up: at scale 1.5, (30, 15)
    // pixels become (20, -10) units.
    return {screenDelta_.x / scale, -screenDelta_.y / scale};
}

void UIInput::_UpdateDragOver(Vector2 at_)
{
    engine::Object* dragged = _dragged.Get();
    if (!dragged)
        return;
    // The dragged item lies under the pointer and would hide what is beneath, so its subtree is
    // ignored.
    engine::Object* over = FindTarget(ObjectOf(HitTest(at_, dragged)), Want::ANY);
    engine::Object* previous = _dragOver.Get();
    if (over == previous)
        return;
    _dragOver = over;
    Send(previous, [dragged](PointerListener& l_) { l_.OnDragOut(*dragged); });
    Send(over, [dragged](PointerListener& l_) { l_.OnDragOver(*dragged); });
}

void UIInput::Process(const engine::InputState& input_)
{
    // Only marks the snapshot stale; a frame that needs no hit test builds none.
    _hitsFresh = false;
    const Vector2 at{input_.pointerX, input_.pointerY};

    if (input_.pointerPressed)
    {
        if (_down)
            _Release(_last); // the release of the previous press never came
        _down = true;
        _pressAt = at;
        _last = at;
        engine::Object* hit = ObjectOf(HitTest(at));
        engine::Object* target = FindTarget(hit, Want::ANY);
        // Kept apart from the press target, since the drag search starts again from the touched
        // object and may end on a higher ancestor.
        _pressHit = hit;
        _pressed = target;
        // A press on empty space has a null target and so deselects.
        Select(target);
        // Read back through the handle, as a selection listener may have destroyed the target.
        Send(_pressed.Get(), [](PointerListener& l_) { l_.OnPress(true); });
    }
    else if (_down && !(at == _last))
    {
        // Measured from the press point, not the last frame: (5, 6) is about 7.8 pixels and stays
        // a press, (6, 6) is about 8.5 and may drag.
        if (!_dragging && (at - _pressAt).Length() > DRAG_THRESHOLD_PIXELS)
        {
            // If nothing wants the drag, the press stays alive and can still click; later moves
            // search again.
            if (engine::Object* target = FindTarget(_pressHit.Get(), Want::DRAG))
            {
                _dragging = true;
                _dragged = target;
                if (engine::Object* pressed = _pressed.Get(); pressed && pressed != target)
                {
                    // The drag takes the touch over: the press ends without a click.
                    Send(pressed, [](PointerListener& l_) { l_.OnPress(false); });
                    _pressed.Reset();
                }
                Send(target, [](PointerListener& l_) { l_.OnDragStart(); });
                // The first delta covers the whole way from the press, so the item does not trail
                // by the threshold. _dragged must be set by now, as its root gives the scale.
                const Vector2 delta = _ToDesignDelta(at - _pressAt);
                Send(_dragged.Get(), [delta](PointerListener& l_) { l_.OnDrag(delta); });
                _UpdateDragOver(at);
            }
        }
        else if (_dragging)
        {
            const Vector2 delta = _ToDesignDelta(at - _last);
            Send(_dragged.Get(), [delta](PointerListener& l_) { l_.OnDrag(delta); });
            _UpdateDragOver(at);
        }
        _last = at;
    }

    // Not an else branch: a press and release in the same frame still make a click.
    if (input_.pointerReleased && _down)
        _Release(at);

    // Hover follows only a pointer with no button held, and waits out the frame of the release.
    if (!_down && !input_.pointerDown && !input_.pointerReleased && !(at == _last))
    {
        _last = at;
        engine::Object* over = FindTarget(ObjectOf(HitTest(at)), Want::ANY);
        if (engine::Object* previous = _hovered.Get(); previous != over)
        {
            _hovered = over;
            Send(previous, [](PointerListener& l_) { l_.OnHover(false); });
            Send(over, [](PointerListener& l_) { l_.OnHover(true); });
        }
    }
}

void UIInput::_Release(Vector2 at_)
{
    _down = false;
    _last = at_;
    if (_dragging)
    {
        // A copy that is tested again before each use, since any of the calls below may destroy
        // the item.
        engine::Handle<engine::Object> dragged = _dragged;
        _dragging = false;
        if (engine::Object* over = _dragOver.Get(); over && dragged)
            Send(over, [&dragged](PointerListener& l_) { l_.OnDragOut(*dragged); });
        _dragOver.Reset();
        if (dragged)
        {
            // The drag-out call may have changed the UI, so the drop target is sought in a new
            // snapshot.
            _hitsFresh = false;
            engine::Object* drop = FindTarget(ObjectOf(HitTest(at_, dragged.Get())), Want::DROP);
            if (drop && dragged)
                Send(drop, [&dragged](PointerListener& l_) { l_.OnDrop(*dragged); });
            Send(dragged.Get(), [](PointerListener& l_) { l_.OnDragEnd(); });
            _hitsFresh = false; // the item moved to its new place
        }
        // Still set only if the pressed object is also the dragged one; otherwise its press ended
        // when the drag began. No click follows a drag.
        Send(_pressed.Get(), [](PointerListener& l_) { l_.OnPress(false); });
        _dragged.Reset();
        _pressed.Reset();
        _pressHit.Reset();
        return;
    }
    // Cleared before the calls, so listeners no longer see a pressed object.
    engine::Handle<engine::Object> pressed = _pressed;
    _pressed.Reset();
    _pressHit.Reset();
    if (!pressed)
        return;
    Send(pressed.Get(), [](PointerListener& l_) { l_.OnPress(false); });
    // A click needs the release to land on the same target; sliding off ends the press without
    // one.
    if (pressed && FindTarget(ObjectOf(HitTest(at_)), Want::ANY) == pressed.Get())
        Send(pressed.Get(), [](PointerListener& l_) { l_.OnClick(); });
}

} // namespace toolkit
