/*
 * Holds the callbacks an owner assigns, the press and drag state behind them, and default layout
 * answers for derived items to override. The callbacks also decide which gestures an item asks
 * for, through WantsDrag and WantsDrop. A long press needs both isEnableDeepPressClickCallback and
 * OnDeepPressView.
 */
#pragma once
// The base of list items: it turns the toolkit's pointer events into callbacks that carry the item,
// including a long press that repeats faster and faster while the item is held.

#include "engine/core/Component.h"
#include "toolkit/Geometry.h"
#include "toolkit/PointerListener.h"

#include <cstdint>
#include <functional>

namespace engine
{
class Object;
}

namespace mf
{

class UIViewBase : public engine::Component, public toolkit::PointerListener
{
public:
    enum class ViewType : int32_t
    {
        NONE = 0,
        LIST = 1,
        SLOT = 2,
        REMOVE = 3,
    };

    // The shortest delay between repeats, in seconds like the three below.
    static constexpr float MIN_DELAY_TERM = 0.05f;
    // Taken off the delay at each repeat, down to the floor.
    static constexpr float ACCELERATOR_TIME = 0.2f;
    // The hold has to last longer than this before the first deep press callback.
    static constexpr float DEEP_PRESS_START_TERM = 0.5f;
    static constexpr float DEFAULT_PRESS_COUNT_DELAY = 0.2f;

    ViewType viewType = ViewType::NONE;
    int viewID = -1;
    int dataIndex = -1;
    bool isVisibled = false;

    std::function<void(UIViewBase*)> OnClickView;
    std::function<void(UIViewBase*, bool)> OnPressView;
    std::function<void(UIViewBase*)> OnDeepPressView;
    std::function<void(UIViewBase*)> OnDragStartView;
    // The first view is the one being dragged over, the second the one dragged.
    std::function<void(UIViewBase*, UIViewBase*)> OnDragOverView;
    std::function<void(UIViewBase*)> OnDragOutView;
    std::function<void(UIViewBase*, toolkit::Vector2)> OnDragView;
    std::function<void(UIViewBase*)> OnDragEndView;
    std::function<void(UIViewBase*, UIViewBase*)> OnDropView;

    bool isEnableDeepPressClickCallback = false;
    // Follows the last OnPress; while false, StepDeepPress resets the count and the delay.
    bool isCurrentPressClick = false;
    float pressCountDelay = DEFAULT_PRESS_COUNT_DELAY;
    // Seconds since the press or since the last deep press callback, not the whole hold.
    float pressCount = 0;
    bool isDeepPressing = false;
    bool isDragging = false;

    void Update() override;
    void OnDestroy() override { UnInitialize(); }

    virtual void Initialize();
    virtual void UnInitialize();
    virtual void SetActive(bool active_);
    // One frame of the long press, dt_ seconds long.
    void StepDeepPress(float dt_);

    // Pointer events, as the toolkit delivers them.
    void OnClick() override;
    void OnPress(bool pressed_) override;
    // True if a start, move or end callback is set; the over, out and drop callbacks do not count.
    bool WantsDrag() const override;
    void OnDragStart() override;
    void OnDragOver(engine::Object& dragged_) override;
    void OnDragOut(engine::Object& dragged_) override;
    void OnDrag(toolkit::Vector2 delta_) override;
    void OnDragEnd() override;
    bool WantsDrop() const override { return static_cast<bool>(OnDropView); }
    void OnDrop(engine::Object& dropped_) override;

    // These defaults describe an invisible item without size; a derived item that is laid out by
    // size has to override them.
    virtual float GetHeight() const { return 0; }
    virtual float GetWidth() const { return 0; }
    virtual bool IsVisible() const { return false; }
    virtual float GetTopPosY() const { return 0; }
    virtual float GetBottomPosY() const { return 0; }
    virtual float GetRightPosX() const { return 0; }
    virtual float GetLeftPosX() const { return 0; }
    virtual toolkit::Vector2 GetPivotOffset() const { return {0.5f, 0.5f}; }

    // Null until Initialize or SetActive has run, and again after UnInitialize.
    engine::Object* cachingGameObject() const { return _cachingGameObject; }

private:
    engine::Object* _cachingGameObject = nullptr;
};

} // namespace mf
