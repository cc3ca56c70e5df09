/*
 * Keeps a table of builders by name and a queue of load requests. Load and LoadAsync only queue an
 * operation that is shared with the caller; each Process call handles at most the front one, which
 * clears the non-persistent roots and runs the builder. The caller follows the result through the
 * operation's flags and releases a held load by setting allowSceneActivation.
 */
#include "engine/core/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine
{

void SceneLoader::Register(std::string name_, Builder builder_)
{
    if (name_.empty() || !builder_)
    {
        Log::Error("SceneLoader::Register: a scene needs a name and a builder (name '{}')", name_);
        return;
    }
    // A name registered again replaces its earlier builder.
    _builders.insert_or_assign(std::move(name_), std::move(builder_));
}

bool SceneLoader::IsRegistered(std::string_view name_) const
{
    return _builders.find(name_) != _builders.end();
}

std::shared_ptr<SceneLoadOperation> SceneLoader::Load(std::string_view name_)
{
    return _Queue(name_, true);
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadAsync(std::string_view name_)
{
    return _Queue(name_, false);
}

std::shared_ptr<SceneLoadOperation> SceneLoader::_Queue(std::string_view name_, bool allowActivation_)
{
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->sceneName = std::string(name_);
    operation->allowSceneActivation = allowActivation_;
    if (!IsRegistered(name_))
    {
        Log::Error("SceneLoader::Load: no scene named '{}' is registered", name_);
        operation->isDone = true;
        operation->failed = true;
        return operation;
    }
    _pending.push_back(operation);
    return operation;
}

void SceneLoader::Process()
{
    if (_pending.empty())
        return;
    const std::shared_ptr<SceneLoadOperation> operation = _pending.front();
    // A held load at the front also holds back those queued behind it.
    if (!operation->allowSceneActivation)
    {
        operation->progress = 0.9f;
        return;
    }
    // Taken off the queue before the builder runs, so a load the builder asks for waits for a
    // later Process.
    _pending.erase(_pending.begin());
    const auto found = _builders.find(operation->sceneName);
    if (found == _builders.end())
    {
        Log::Error("SceneLoader::Process: the scene '{}' was unregistered before it loaded",
                   operation->sceneName);
        operation->isDone = operation->failed = true;
        return;
    }
    // A copy: the builder may register scenes.
    const Builder builder = found->second;
    _scene.DestroyRoots(true);
    _activeSceneName = operation->sceneName;
    builder(_scene);
    operation->progress = 1;
    operation->isDone = true;
}

void SceneLoader::Clear()
{
    // Callers may still hold these operations, so they are finished as failed rather than left
    // waiting.
    for (const auto& operation : _pending)
        operation->isDone = operation->failed = true;
    _pending.clear();
    _builders.clear();
    _activeSceneName.clear();
}

} // namespace engine
