#pragma once
// Switches the game's scenes and remembers the registered one, so that the application root can
// hand it the back key. A switch runs as a routine on the application root: it outlives the scene
// it unloads.

#include "app/IScene.h"
#include "app/SceneType.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <string>

namespace mf
{

class SceneManager
{
public:
    // Seconds of scaled time the fader gets before the lobby or the battle replaces the scene.
    static constexpr float FADE_OUT_WAIT = 1.0f;
    static constexpr const char* LOADING_SCENE_NAME = "LoadingScene";

    static SceneManager& instance();

    void Initialize();
    void UnInitialize();

    // Ignored for NONE and while a switch runs.
    void LoadScene(SceneType sceneType_);
    // Called by the lobby and the battle when they start; null clears the registration.
    void SetScene(IScene* scene_);
    SceneType GetCurrentSceneType() const;
    // Destroys the registered scene's object at once and forgets it.
    void UnloadCurrentScene();
    // The engine's name of the scene; empty (and logged) for a type that has none.
    static std::string GetSceneName(SceneType sceneType_);

    // The registered scene, or null; a scene whose object was destroyed meanwhile reads as null.
    IScene* currentScene() const { return _sceneObject ? _currentScene : nullptr; }
    // The scene the loading scene loads.
    const std::string& nextScene() const { return _nextScene; }
    bool isSceneLoad() const { return _isSceneLoad; }

private:
    SceneManager() = default;
    static engine::Routine _LoadSceneRoutine(SceneManager* self_, SceneType sceneType_);
    static void _LoadSceneByName(const std::string& sceneName_);

    IScene* _currentScene = nullptr;
    // The scene's object may be destroyed by other means than UnloadCurrentScene.
    engine::Handle<engine::Object> _sceneObject;
    std::string _nextScene;
    bool _isSceneLoad = false;
};

} // namespace mf
