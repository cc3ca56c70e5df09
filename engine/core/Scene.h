#pragma once
// The world: the root objects, the per-phase lists of components that want each hook, the
// deferred destruction queue and named scene loading. One scene exists per frame loop.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Scene
{
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Destroys every object, running their OnDisable and OnDestroy.
    ~Scene();

    // The scene of the running frame loop, or null.
    static Scene* Current();

    Object* CreateObject(std::string name_, Object* parent_ = nullptr);
    void Destroy(Object* object_);
    void Destroy(Component* component_);
    void DestroyImmediate(Object* object_);
    void DestroyImmediate(Component* component_);
    // The object's root survives scene loads.
    void DontDestroyOnLoad(Object* object_);

    size_t rootCount() const { return _roots.size(); }
    Object* GetRoot(size_t index_) const { return index_ < _roots.size() ? _roots[index_].get() : nullptr; }
    // A root by name, or a path "Root/Child/..." from it.
    Object* Find(std::string_view path_) const;
    // The first component of type T anywhere, depth first from the roots.
    template <class T> T* FindComponent(bool includeInactive_ = false) const
    {
        for (const auto& root : _roots)
            if (!root->isDead())
                if (T* found = root->GetComponentInChildren<T>(includeInactive_))
                    return found;
        return nullptr;
    }

    // Named scenes; loads take effect at the end of the frame (see SceneLoader).
    SceneLoader& loader() { return _loader; }
    const std::string& activeSceneName() const { return _loader.activeSceneName(); }

    // Frame stages, in the order the frame loop calls them.
    void RunStarts();
    void RunFixedUpdate() { _RunPhase(Component::Phase::FIXED_UPDATE); }
    // Whether a fixed step would start or call anything.
    bool HasFixedStepWork() const
    {
        const int p = static_cast<int>(Component::Phase::FIXED_UPDATE);
        return !_pendingStarts.empty() || _phases[p].size() > _holes[p];
    }
    void RunUpdate() { _RunPhase(Component::Phase::UPDATE); }
    void RunLateUpdate() { _RunPhase(Component::Phase::LATE_UPDATE); }
    // Deferred destruction, then a pending scene load, then the memory of destroyed objects.
    void EndFrame();

    // Destroys every root; with keepPersistent_ the ones marked to survive scene loads stay.
    void DestroyRoots(bool keepPersistent_);
    size_t phaseListSize(Component::Phase phase_) const { return _phases[static_cast<int>(phase_)].size(); }

private:
    friend class Object;
    friend class Component;

    struct DestroyRequest
    {
        Handle<Object> object;
        Handle<Component> component;
    };

    void _Refresh(Component& component_);
    void _Awake(Component& component_);
    void _RegisterPhases(Component& component_);
    void _UnregisterPhases(Component& component_);
    void _Unqueue(Component& component_);
    void _RunPhase(Component::Phase phase_);
    void _Compact(Component::Phase phase_);
    void _DestroyObjectNow(Object& object_);
    void _DestroyComponentNow(Component& component_);
    void _CallOnDestroy(Object& object_);
    void _Kill(Object& object_);
    std::unique_ptr<Object> _Detach(Object& object_);
    void _FreeGraveyard();

    std::vector<std::unique_ptr<Object>> _roots;
    std::vector<Component*> _phases[static_cast<int>(Component::Phase::COUNT)];
    uint32_t _holes[static_cast<int>(Component::Phase::COUNT)] = {};
    std::vector<Component*> _pendingStarts;
    std::vector<DestroyRequest> _destroyQueue;
    std::vector<std::unique_ptr<Object>> _deadObjects;
    std::vector<std::unique_ptr<Component>> _deadComponents;
    SceneLoader _loader;
    Scene* _previous = nullptr;
    bool _inPhase = false;
};

} // namespace engine
