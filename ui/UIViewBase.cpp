/*
 * Passes pointer events on to whichever callbacks are set and times the long press. The press and
 * drag events leave flags behind, and Update hands the frame time to StepDeepPress, which acts on
 * those flags. Initialize resets the state but not the callbacks; UnInitialize clears both.
 */
#include "ui/UIViewBase.h"

#include "engine/Engine.h"
#include "engine/core/Object.h"

#include <algorithm>

namespace mf
{

void UIViewBase::Initialize()
{
    _cachingGameObject = &GetObject();
    isDeepPressing = false;
    isDragging = false;
    pressCountDelay = DEFAULT_PRESS_COUNT_DELAY;
    pressCount = 0;
}

void UIViewBase::UnInitialize()
{
    isDeepPressing = false;
    isDragging = false;
    pressCount = 0;
    _cachingGameObject = nullptr;
    // Emptying the callbacks also releases what they captured, so an item used again needs them
    // assigned anew.
    OnClickView = nullptr;
    OnPressView = nullptr;
    OnDeepPressView = nullptr;
    OnDragStartView = nullptr;
    OnDragOverView = nullptr;
    OnDragOutView = nullptr;
    OnDragView = nullptr;
    OnDragEndView = nullptr;
    OnDropView = nullptr;
    isEnableDeepPressClickCallback = false;
    isCurrentPressClick = false;
    pressCountDelay = DEFAULT_PRESS_COUNT_DELAY;
}

void UIViewBase::SetActive(bool active_)
{
    // Covers a call before Initialize or after UnInitialize.
    if (!_cachingGameObject)
        _cachingGameObject = &GetObject();
    _cachingGameObject->SetActive(active_);
}

void UIViewBase::Update()
{
    // Unscaled time keeps the long press working while the game's time scale is zero.
    if (engine::Engine::Exists())
        StepDeepPress(engine::Engine::Current().GetTime().unscaledDeltaTime());
}

void UIViewBase::StepDeepPress(float dt_)
{
    // A drag freezes the count instead of resetting it; the reset comes with the first step after
    // the release.
    if (!isEnableDeepPressClickCallback || isDragging)
        return;
    if (!isCurrentPressClick)
    {
        isDeepPressing = false;
        pressCountDelay = DEFAULT_PRESS_COUNT_DELAY;
        pressCount = 0;
        return;
    }
    pressCount += dt_;
    if (!isDeepPressing)
    {
        if (pressCount <= DEEP_PRESS_START_TERM)
            return;
        isDeepPressing = true;
    }
    // The first callback comes in the very step that passes 0.5 seconds, as the count is then
    // already above the 0.2 delay. The delay next drops to its floor, since 0.2 - 0.2 is below
    // 0.05. With steps of 0.016 the next callback follows four steps later, at 0.064.
    if (pressCount > pressCountDelay)
    {
        if (OnDeepPressView)
        {
            OnDeepPressView(this);
            pressCount = 0;
        }
        if (pressCountDelay > MIN_DELAY_TERM)
            pressCountDelay = std::max(MIN_DELAY_TERM, pressCountDelay - ACCELERATOR_TIME);
    }
}

void UIViewBase::OnClick()
{
    if (OnClickView)
        OnClickView(this);
}

void UIViewBase::OnPress(bool pressed_)
{
    // Runs before the flag changes, so the callback still sees the previous isCurrentPressClick.
    if (OnPressView)
        OnPressView(this, pressed_);
    isCurrentPressClick = pressed_;
    if (!pressed_)
        isDragging = false;
}

bool UIViewBase::WantsDrag() const
{
    return OnDragStartView || OnDragView || OnDragEndView;
}

void UIViewBase::OnDragStart()
{
    if (OnDragStartView)
        OnDragStartView(this);
    isDragging = true;
}

void UIViewBase::OnDragOver(engine::Object& dragged_)
{
    // A dragged object without a UIViewBase is ignored.
    if (auto* view = dragged_.GetComponent<UIViewBase>(); view && OnDragOverView)
        OnDragOverView(this, view);
}

void UIViewBase::OnDragOut(engine::Object& /*dragged_*/)
{
    if (OnDragOutView)
        OnDragOutView(this);
    isDragging = false;
}

void UIViewBase::OnDrag(toolkit::Vector2 delta_)
{
    if (OnDragView)
        OnDragView(this, delta_);
}

void UIViewBase::OnDragEnd()
{
    if (OnDragEndView)
        OnDragEndView(this);
    isDragging = false;
}

void UIViewBase::OnDrop(engine::Object& dropped_)
{
    if (auto* view = dropped_.GetComponent<UIViewBase>(); view && OnDropView)
        OnDropView(this, view);
}

} // namespace mf
