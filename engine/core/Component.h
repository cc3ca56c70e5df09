#pragma once
// Behaviour attached to a scene object. Override the hooks you need; the scene calls only the
// per-frame hooks a component type overrides, so idle components cost nothing per frame.
//
// Order: Awake when the object is first active (even if the component is disabled), OnEnable each
// time it becomes active and enabled, Start once before its first FixedUpdate or Update, then
// FixedUpdate / Update / LateUpdate each frame while active and enabled; OnDisable when that ends,
// OnDestroy when it is destroyed (only if it had awoken).

#include "engine/core/Handle.h"
#include "engine/routine/RoutineHost.h"

#include <cstdint>
#include <type_traits>

namespace engine
{

class Object;
class Scene;

class Component : public Trackable, public RoutineHost
{
public:
    Component() = default;
    virtual ~Component() = default;

    Object& GetObject() const { return *_object; }
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled_);
    // Enabled on an object that is active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const { return _live; }

    // Forwarded to the object (defined in Object.h).
    template <class T> T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    enum class Phase : uint8_t
    {
        FIXED_UPDATE,
        UPDATE,
        LATE_UPDATE,
        COUNT,
    };

    // Which per-frame hooks T overrides. A hook T hides from us (overridden as private or protected)
    // counts as overridden, which is always safe.
    template <class T> static constexpr uint8_t HookMaskOf()
    {
        uint8_t mask = 0;
        if constexpr (!requires {
                          requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
                      })
            mask |= 1u << static_cast<int>(Phase::FIXED_UPDATE);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
            mask |= 1u << static_cast<int>(Phase::UPDATE);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
            mask |= 1u << static_cast<int>(Phase::LATE_UPDATE);
        return mask;
    }

private:
    friend class Object;
    friend class Scene;

    Object* _object = nullptr;
    int32_t _phaseSlot[static_cast<int>(Phase::COUNT)] = {-1, -1, -1};
    int32_t _startSlot = -1;
    uint8_t _hooks = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;
    bool _destroyRequested = false;
    bool _dying = false;
};

} // namespace engine
