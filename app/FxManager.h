#pragma once
// Plays visual effects by effect id: an instance of the effect's template, placed at a position,
// hung under the scene's effect layer, sized by the effect table and removed after its duration
// once its particles have died out.

#include "engine/core/Handle.h"
#include "engine/core/Math3D.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace mf
{

// The layers that hold effects.
class IFxView
{
public:
    virtual ~IFxView() = default;
    // The parent node of effect objects.
    virtual engine::Object* GetTransform() = 0;
};

class FxManager
{
public:
    static constexpr float DURATION_NONE = -1;

    static FxManager& instance();

    bool ShowFX() const { return _ShowFx; }
    void SetShowFX(bool show_) { _ShowFx = show_; }

    // The cached effect layer, or the scene's effect layer found (and shown) now; null when none.
    IFxView* fxView();
    // Forgets the cached layer; the scenes do this when they start.
    void Reset();

    // At the unit's world position; null for no unit.
    engine::Object* PlayFx(const engine::Object* unit_, int fxRecordID_, bool autoDestory_,
                           float duration_ = DURATION_NONE, engine::Object* parentTransForm_ = nullptr);
    engine::Object* PlayFx(const engine::Vector3& worldPos_, int fxRecordID_, bool autoDestory_,
                           float duration_ = DURATION_NONE, engine::Object* parentTransForm_ = nullptr);

private:
    FxManager() = default;
    // Waits the duration, stops emitting, waits for the last particle, then removes the object.
    static engine::Routine _RemoveAfter(engine::Handle<engine::Object> object_, float seconds_);

    bool _ShowFx = true;
    IFxView* _fxView = nullptr;
    engine::Handle<engine::Object> _fxViewObject; // tells whether the cached layer still exists
};

} // namespace mf
