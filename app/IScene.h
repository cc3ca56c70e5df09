#pragma once
// What every scene controller tells the scene manager: which scene it is, the object that holds
// the scene (unloading destroys it), and what the back key does there.

#include "app/SceneType.h"

namespace engine
{
class Object;
}

namespace mf
{

class IScene
{
public:
    virtual ~IScene() = default;

    virtual SceneType GetSceneType() const = 0;
    virtual engine::Object* GetSceneObject() = 0;
    virtual void OnBack() = 0;
};

} // namespace mf
