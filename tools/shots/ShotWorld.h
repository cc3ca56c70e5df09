#pragma once
// The game offscreen at one screen size, started as the mergefront program starts it: a fresh data
// folder, the shipped resources, every scene registered, a clock that stands still and a backend
// address where nothing answers, so the game plays on its local records. Screens enter their scene
// directly, without the logo, the title and the fader in between.

#include "engine/Engine.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace mf::shots
{

class ShotWorld
{
public:
    ShotWorld(const std::string& resources_, int width_, int height_);
    ~ShotWorld();
    ShotWorld(const ShotWorld&) = delete;
    ShotWorld& operator=(const ShotWorld&) = delete;

    // False when the offscreen back end could not start (it said why on stderr).
    bool ok() const { return _engine != nullptr; }
    engine::Engine& engine() { return *_engine; }
    int width() const { return _width; }
    int height() const { return _height; }

    // Loads the scene afresh (also when it is the current one) and runs frames until its start has
    // run: each screen begins from the scene's own first state. False when it never started.
    bool Enter(const std::string& sceneName_);
    void Frames(int count_);
    // The option the language row sets; every open layer is texted again.
    void SetLanguage(std::string_view code_);

    // The players' data the lobby screens are shown with: money, mail, owned and equipped cards, a
    // cleared stage, a rank and a reached wave. Written once into the local records.
    void GiveSamplePlayer();

private:
    int _width = 0;
    int _height = 0;
    std::filesystem::path _data;
    std::unique_ptr<engine::Engine> _engine;
    bool _sampleGiven = false;
};

} // namespace mf::shots
