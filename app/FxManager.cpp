/*
 * Turns an effect id into a live object: the table row names the template, ResourceManager
 * instantiates it, and PlayFx places, parents and scales it. With auto-destroy on, a routine
 * started on the object removes it later. The parent is the caller's or the one given by fxView(),
 * which caches the effect layer together with a handle to its object.
 */
#include "app/FxManager.h"

#include "app/OptionManager.h"
#include "app/ResourceManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "tables/ResourceTables.h"
#include "tables/TableManager.h"
#include "ui/UILayerAbstract.h"
#include "ui/UIManager.h"

namespace mf
{

namespace
{
constexpr const char* BATTLE_SCENE_NAME = "GameScene";
}

FxManager& FxManager::instance()
{
    static FxManager manager;
    return manager;
}

// The cached pointer cannot tell that its layer was destroyed, so it counts only while the handle
// beside it is alive. A layer that does not implement IFxView is not cached, and the next call
// searches again.
IFxView* FxManager::fxView()
{
    if (_fxView && _fxViewObject)
        return _fxView;
    _fxView = nullptr;
    _fxViewObject.Reset();
    const bool inBattle = engine::Engine::Exists() &&
                          engine::Engine::Current().GetScene().activeSceneName() == BATTLE_SCENE_NAME;
    const UILayerType type = inBattle ? UILayerType::GAME_FX : UILayerType::LOBBY_FX;
    UIManager& ui = UIManager::instance();
    ui.ShowLayer(type);
    UILayerAbstract* layer = ui.GetLayer(type);
    if (auto* view = dynamic_cast<IFxView*>(layer))
    {
        _fxView = view;
        _fxViewObject = &layer->GetObject();
    }
    return _fxView;
}

void FxManager::Reset()
{
    _fxView = nullptr;
    _fxViewObject.Reset();
}

engine::Object* FxManager::PlayFx(const engine::Object* unit_, int fxRecordID_, bool autoDestory_,
                                  float duration_, engine::Object* parentTransForm_)
{
    if (!unit_)
        return nullptr;
    return PlayFx(unit_->position(), fxRecordID_, autoDestory_, duration_, parentTransForm_);
}

// Returns null when effects are switched off, the id has no row or the template cannot be
// instantiated, so callers must check the result.
engine::Object* FxManager::PlayFx(const engine::Vector3& worldPos_, int fxRecordID_, bool autoDestory_,
                                  float duration_, engine::Object* parentTransForm_)
{
    if (!_ShowFx)
        return nullptr;
    const FxTable* table = TableManager::instance().fxTable();
    const FxTableInfo* row = table ? table->GetInfo(fxRecordID_) : nullptr;
    if (!row)
        return nullptr;
    engine::Object* fx = ResourceManager::instance().Instantiate(row->resourceID());
    if (!fx)
        return nullptr;
    if (!OptionManager::instance().isSoundOn())
        if (auto* player = fx->GetComponentInChildren<engine::AudioPlayer>(true))
            player->SetEnabled(false);

    fx->SetPosition(worldPos_);
    fx->SetLocalRotation(engine::Vector3::Zero());
    fx->SetLocalScale(engine::Vector3::One());

    if (autoDestory_)
    {
        // The caller's duration wins, then the row's, then the particle system's. For example, -1
        // from the caller and 2.5 in the row give 2.5. If all three are missing it stays -1, and
        // _RemoveAfter skips its wait.
        float duration = duration_ == DURATION_NONE ? row->duration() : duration_;
        if (duration == DURATION_NONE)
            if (auto* particles = fx->GetComponentInChildren<engine::ParticleSystem>(true))
                duration = particles->settings().duration;
        fx->StartRoutine(_RemoveAfter(fx, duration));
    }

    engine::Object* parent = parentTransForm_;
    if (!parent)
        if (IFxView* view = fxView())
            parent = view->GetTransform();
    if (parent)
        fx->SetParent(parent, true);
    // Set after parenting, so the table's scale is relative to the final parent and replaces any
    // local scale the move left behind. Depth stays 1.
    fx->SetLocalScale({row->scale(), row->scale(), 1});
    return fx;
}

// Takes a handle because the object may be destroyed during either wait; it is looked up again
// after each one.
engine::Routine FxManager::_RemoveAfter(engine::Handle<engine::Object> object_, float seconds_)
{
    if (seconds_ > 0)
        co_await engine::Seconds(seconds_);
    engine::Object* object = object_.Get();
    if (!object)
        co_return;
    std::vector<engine::ParticleSystem*> systems =
        object->GetComponentsInChildren<engine::ParticleSystem>(true);
    for (engine::ParticleSystem* system : systems)
        system->Stop();
    // Collects the systems afresh on each check instead of keeping pointers across frames. A
    // vanished object counts as finished, otherwise the wait would never end.
    auto particlesGone = [object_]()
    {
        engine::Object* alive = object_.Get();
        if (!alive)
            return true;
        for (engine::ParticleSystem* system : alive->GetComponentsInChildren<engine::ParticleSystem>(true))
            if (system->isAlive())
                return false;
        return true;
    };
    co_await engine::Until(particlesGone);
    if (engine::Object* alive = object_.Get())
        engine::Object::Destroy(alive);
}

} // namespace mf
