/*
 * Starts a background load in Start, polls it in Update and allows its activation once it is
 * ready.
 */
#include "app/LoadingScene.h"

#include "app/ApplicationManager.h"
#include "app/SceneManager.h"
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace mf
{

void LoadingScene::RegisterScene(engine::Scene& scene_)
{
    scene_.loader().Register(SCENE_NAME,
                             [](engine::Scene&)
                             {
                                 // Makes sure the root exists even when this is the first scene to
                                 // run.
                                 if (!ApplicationManager::Exists())
                                     ApplicationManager::instance();
                                 if (engine::Object* object = engine::Object::Create("LoadingScene"))
                                     object->AddComponent<LoadingScene>();
                             });
}

void LoadingScene::Start()
{
    _operation = engine::Engine::Current().LoadSceneAsync(SceneManager::instance().nextScene());
}

void LoadingScene::Update()
{
    if (!_operation)
        return;
    if (_operation->isDone || _operation->progress >= READY_PROGRESS)
    {
        _operation->allowSceneActivation = true;
        // Stops further updates, so the activation is granted only once.
        SetEnabled(false);
    }
}

} // namespace mf
