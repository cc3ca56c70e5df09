#pragma once
// The scene in front of the battle: it loads the scene the scene manager names in the background
// and lets it replace itself once it is ready. It never registers itself, so the back key quits
// while it runs.

#include "app/IScene.h"
#include "engine/core/Component.h"
#include "engine/core/SceneLoader.h"

#include <memory>

namespace engine
{
class Scene;
}

namespace mf
{

class LoadingScene final : public engine::Component, public IScene
{
public:
    static constexpr const char* SCENE_NAME = "LoadingScene";
    // The progress a held-back load reports once it only waits for its activation.
    static constexpr float READY_PROGRESS = 0.9f;

    // Registers the scene "LoadingScene" with the scene loader.
    static void RegisterScene(engine::Scene& scene_);

    void Start() override;
    void Update() override;

    // IScene
    SceneType GetSceneType() const override { return SceneType::LOADING; }
    engine::Object* GetSceneObject() override { return &GetObject(); }
    void OnBack() override {}

    const std::shared_ptr<engine::SceneLoadOperation>& operation() const { return _operation; }

private:
    std::shared_ptr<engine::SceneLoadOperation> _operation;
};

} // namespace mf
