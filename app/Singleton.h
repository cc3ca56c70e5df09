#pragma once
// Base of the few managers that must be scene objects. The first component of a type becomes the
// instance; a second one destroys its own object at creation.

#include "app/TypeName.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

#include <mutex>
#include <typeinfo>

namespace mf
{

template <class T> class Singleton : public engine::Component
{
public:
    // The registered instance; else one found in the scene; else a new object named after T.
    static T* Instance()
    {
        if (_instance)
            return _instance;
        std::lock_guard guard(_lock);
        if (_instance)
            return _instance;
        engine::Scene* scene = engine::Scene::Current();
        if (!scene)
            return nullptr;
        if (T* found = scene->FindComponent<T>(true))
            _instance = found;
        else if (engine::Object* object = engine::Object::Create(TypeName<T>()))
            object->AddComponent<T>();
        return _instance;
    }

    static bool Verify() { return _instance != nullptr; }

protected:
    // Creation step; derived managers extend it and call this first.
    void Awake() override
    {
        if (_instance && _instance != this)
        {
            engine::Object::Destroy(&GetObject());
            return;
        }
        _instance = static_cast<T*>(this);
    }

    void OnDestroy() override
    {
        if (_instance == this)
            _instance = nullptr;
    }

private:
    static inline T* _instance = nullptr;
    static inline std::mutex _lock;
};

} // namespace mf
