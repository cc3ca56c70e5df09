#include "app/SceneManager.h"

#include "app/ApplicationManager.h"
#include "app/LogManager.h"
#include "app/SoundManager.h"
#include "app/StartScreen.h"
#include "engine/Engine.h"
#include "engine/routine/Waits.h"
#include "ui/UILayerScreenFader.h"

namespace mf
{

namespace
{
// SceneType has no name description (its TEST would clash with the test framework's macro).
const char* SceneTypeName(SceneType sceneType_)
{
    switch (sceneType_)
    {
    case SceneType::LOGO:
        return "LOGO";
    case SceneType::TITLE:
        return "TITLE";
    case SceneType::LOBBY:
        return "LOBBY";
    case SceneType::GAME:
        return "GAME";
    case SceneType::LOADING:
        return "LOADING";
    case SceneType::TEST:
        return "TEST";
    case SceneType::NONE:
        return "NONE";
    }
    return "?";
}
} // namespace

SceneManager& SceneManager::instance()
{
    static SceneManager manager;
    return manager;
}

void SceneManager::Initialize()
{
    _isSceneLoad = false;
}

void SceneManager::UnInitialize()
{
    // As if just made, so that the next run of the application starts clean.
    _currentScene = nullptr;
    _sceneObject.Reset();
    _nextScene.clear();
    _isSceneLoad = false;
}

void SceneManager::LoadScene(SceneType sceneType_)
{
    if (sceneType_ == SceneType::NONE || _isSceneLoad)
        return;
    ApplicationManager* root = ApplicationManager::instance();
    if (root == nullptr)
    {
        LogManager::LogError("SceneManager::LoadScene no application root hosts the switch. sceneType_ : {0}",
                             SceneTypeName(sceneType_));
        return;
    }
    root->StartRoutine(_LoadSceneRoutine(this, sceneType_));
}

engine::Routine SceneManager::_LoadSceneRoutine(SceneManager* self_, SceneType sceneType_)
{
    self_->_isSceneLoad = true;
    if (sceneType_ == SceneType::LOBBY || sceneType_ == SceneType::GAME)
    {
        UILayerScreenFader::Show(UILayerScreenFader::Type::SHOW);
        co_await engine::Seconds(FADE_OUT_WAIT);
    }
    self_->UnloadCurrentScene();
    SoundManager::instance().StopLoopSound();
    self_->_nextScene = GetSceneName(sceneType_);
    _LoadSceneByName(sceneType_ == SceneType::GAME ? std::string(LOADING_SCENE_NAME) : self_->_nextScene);
    self_->_isSceneLoad = false;
}

void SceneManager::_LoadSceneByName(const std::string& sceneName_)
{
    if (!engine::Engine::Exists())
        return;
    engine::Engine& engine = engine::Engine::Current();
    // The current scene is gone already: a name with no scene behind it would leave the player
    // with nothing on screen and no way on, so the program's first scene takes its place.
    if (!engine.GetScene().loader().IsRegistered(sceneName_))
    {
        LogManager::LogError("SceneManager::LoadScene no scene named \"{0}\"; loading \"{1}\" instead.",
                             sceneName_, StartScreen::SCENE_NAME);
        engine.LoadScene(StartScreen::SCENE_NAME);
        return;
    }
    engine.LoadScene(sceneName_);
}

void SceneManager::SetScene(IScene* scene_)
{
    _currentScene = scene_;
    _sceneObject = scene_ != nullptr ? scene_->GetSceneObject() : nullptr;
}

SceneType SceneManager::GetCurrentSceneType() const
{
    const IScene* scene = currentScene();
    return scene != nullptr ? scene->GetSceneType() : SceneType::NONE;
}

void SceneManager::UnloadCurrentScene()
{
    IScene* scene = currentScene();
    if (scene == nullptr)
    {
        SetScene(nullptr); // a scene whose object went another way
        return;
    }
    engine::Object* object = scene->GetSceneObject();
    SetScene(nullptr);
    // The engine frees what was destroyed at the end of the frame; there is nothing more to collect.
    engine::Object::DestroyImmediate(object);
}

std::string SceneManager::GetSceneName(SceneType sceneType_)
{
    switch (sceneType_)
    {
    case SceneType::TITLE:
        return "TitleScene";
    case SceneType::LOBBY:
        return "LobbyScene";
    case SceneType::GAME:
        return "GameScene";
    case SceneType::LOADING:
        return LOADING_SCENE_NAME;
    case SceneType::TEST:
        return "BackendTestScene";
    default:
        LogManager::LogError("sceneType is invalid. sceneType_ : {0}", SceneTypeName(sceneType_));
        return {};
    }
}

} // namespace mf
