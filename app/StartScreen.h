#pragma once
// The logo scene, the program's first: the logo and one greeting line in each of the game's four
// languages, drawn straight on the renderer, without the UI. After its play time it asks for the
// title scene. It never registers itself, and the back key does nothing here.

#include "app/IScene.h"
#include "engine/core/Component.h"
#include "engine/platform/Renderer.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <vector>

namespace engine
{
class Scene;
}

namespace mf
{

class StartScreen final : public engine::Component, public IScene
{
public:
    static constexpr const char* SCENE_NAME = "StartScreen";
    static constexpr const char* LOGO_PATH = "Textures/Logo";
    // Seconds (game time) the logo stays before the title.
    static constexpr float DEFAULT_PLAY_TIME = 2.0f;

    // Registers the scene with the engine's scene loader.
    static void RegisterScene(engine::Scene& scene_);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // IScene
    SceneType GetSceneType() const override { return SceneType::LOGO; }
    engine::Object* GetSceneObject() override { return &GetObject(); }
    void OnBack() override {}

    float playTime() const { return _playTime; }
    void SetPlayTime(float playTime_) { _playTime = playTime_; }

private:
    engine::Routine _ShowLogo();
    void _Draw(engine::Renderer& renderer_);
    // Renders the textures for this screen height once; again only when the height changes.
    void _Prepare(int screenHeight_);

    float _playTime = DEFAULT_PLAY_TIME;
    std::shared_ptr<engine::Texture> _logo;
    std::vector<std::shared_ptr<engine::Texture>> _lines;
    int _preparedHeight = 0;
};

} // namespace mf
