/*
 * Shows the logo and the greetings for a while, then moves on to the title scene. Enabling the
 * component hooks its drawing into the engine and disabling it takes the hook away, while a
 * routine begun in Start does the waiting. Each draw first makes sure that the textures fit the
 * current screen height, then scales a fixed 1280 by 720 layout into the real screen.
 */
#include "app/StartScreen.h"

#include "app/ApplicationManager.h"
#include "app/SceneManager.h"
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/routine/Waits.h"

#include <algorithm>

namespace mf
{

namespace
{

// Design size of the screen; everything below is laid out in these units.
constexpr float DESIGN_WIDTH = 1280.0f;
constexpr float DESIGN_HEIGHT = 720.0f;
constexpr int LINE_PIXEL_SIZE = 34;
constexpr engine::Color SKY{255, 236, 205, 255};
constexpr engine::Color PANEL{28, 44, 74, 215};
constexpr engine::Color INK{255, 250, 240, 255};

// One greeting in each language the game ships.
constexpr const char* GREETINGS[] = {
    "등대의 불빛을 지켜 주세요!",
    "灯台の明かりを守りましょう！",
    "Keep the lighthouse burning!",
    "¡Mantén encendido el faro!",
};

} // namespace

void StartScreen::RegisterScene(engine::Scene& scene_)
{
    scene_.loader().Register(SCENE_NAME,
                             [](engine::Scene&)
                             {
                                 // The root comes into being later, when the logo asks for the title.
                                 if (engine::Object* object = engine::Object::Create("StartScreen"))
                                     object->AddComponent<StartScreen>();
                             });
}

void StartScreen::Start()
{
    StartRoutine(_ShowLogo());
}

engine::Routine StartScreen::_ShowLogo()
{
    co_await engine::Seconds(_playTime);
    SceneManager::instance().LoadScene(SceneType::TITLE);
}

void StartScreen::OnEnable()
{
    // The callback holds a bare this, so it must not outlive the component; OnDisable takes it
    // back.
    engine::Engine::Current().SetDrawCallback([this](engine::Renderer& renderer_) { _Draw(renderer_); });
}

void StartScreen::OnDisable()
{
    engine::Engine::Current().SetDrawCallback({});
}

void StartScreen::_Prepare(int screenHeight_)
{
    if (_preparedHeight == screenHeight_)
        return;
    _preparedHeight = screenHeight_;
    // Straight from the engine's assets: the resource manager starts with the root, after the logo.
    _logo = engine::Engine::Current().GetAssets().LoadTexture(LOGO_PATH);
    _lines.clear();
    engine::Backend* backend = engine::Engine::Current().GetBackend();
    // 34 units become 51 pixels at a height of 1080, and very low screens stay at the floor of 8.
    // The size follows the height alone, so a change of width needs no new textures.
    const int pixelSize = std::max(8, static_cast<int>(LINE_PIXEL_SIZE * screenHeight_ / DESIGN_HEIGHT));
    // A line without a texture still takes its place in the list, because _Draw uses the index as
    // the row.
    for (const char* line : GREETINGS)
        _lines.push_back(backend ? backend->RenderText(line, pixelSize, INK) : nullptr);
}

void StartScreen::_Draw(engine::Renderer& renderer_)
{
    const float w = static_cast<float>(renderer_.Width());
    const float h = static_cast<float>(renderer_.Height());
    _Prepare(renderer_.Height());
    // Fit the design screen inside the real one, centred.
    const float scale = std::min(w / DESIGN_WIDTH, h / DESIGN_HEIGHT);
    // On a 1600 by 720 screen the scale is min(1.25, 1) = 1, which leaves (1600 - 1280) / 2 = 160
    // at each side and nothing above or below.
    const float originX = (w - DESIGN_WIDTH * scale) / 2;
    const float originY = (h - DESIGN_HEIGHT * scale) / 2;

    renderer_.Clear(SKY);
    if (_logo && _logo->Height() > 0)
    {
        const float logoH = 340 * scale;
        const float logoW = logoH * _logo->Width() / _logo->Height();
        renderer_.DrawTexture(*_logo, nullptr, {(w - logoW) / 2, originY + 40 * scale, logoW, logoH}, {});
    }
    const float top = originY + 410 * scale, lineStep = 66 * scale;
    // The panel is sized for four rows, from 396 to 672 at scale 1, so a fifth greeting would need
    // a taller one.
    renderer_.FillRect({originX + 300 * scale, top - 14 * scale, 680 * scale, lineStep * 4 + 12 * scale},
                       PANEL);
    for (size_t i = 0; i < _lines.size(); ++i)
    {
        const auto& line = _lines[i];
        if (!line)
            continue;
        const float lineW = static_cast<float>(line->Width());
        const float lineH = static_cast<float>(line->Height());
        renderer_.DrawTexture(*line, nullptr, {(w - lineW) / 2, top + lineStep * i, lineW, lineH}, {});
    }
}

} // namespace mf
