#pragma once
// The first screen: the logo and one greeting line in each of the game's four languages. It stands
// until the title and lobby screens exist; it is drawn straight on the renderer, without the UI.

#include "engine/core/Component.h"
#include "engine/platform/Renderer.h"

#include <memory>
#include <vector>

namespace engine
{
class Scene;
}

namespace mf
{

class StartScreen final : public engine::Component
{
public:
    static constexpr const char* SCENE_NAME = "StartScreen";
    static constexpr const char* LOGO_PATH = "Textures/Logo";

    // Registers the scene with the engine's scene loader.
    static void RegisterScene(engine::Scene& scene_);

    void OnEnable() override;
    void OnDisable() override;

private:
    void _Draw(engine::Renderer& renderer_);
    // Renders the textures for this screen height once; again only when the height changes.
    void _Prepare(int screenHeight_);

    std::shared_ptr<engine::Texture> _logo;
    std::vector<std::shared_ptr<engine::Texture>> _lines;
    int _preparedHeight = 0;
};

} // namespace mf
