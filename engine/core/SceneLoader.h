#pragma once
// Scenes by name: a scene is a builder that makes its root objects. Loading one destroys every
// root not marked to survive scene loads, then runs the builder. Loads happen at the end of the
// frame they were asked in (after deferred destruction), or later while activation is held.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{

class Scene;

// A scene load in flight. progress is 0.9 while the load waits for allowSceneActivation and 1 once done.
struct SceneLoadOperation
{
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    bool failed = false;
    bool allowSceneActivation = true;
};

class SceneLoader
{
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneLoader(Scene& scene_) : _scene(scene_) {}

    void Register(std::string name_, Builder builder_);
    bool IsRegistered(std::string_view name_) const;
    // An unknown name gives an operation that is done and failed, with a logged reason.
    std::shared_ptr<SceneLoadOperation> Load(std::string_view name_);
    // The same with activation held until the caller allows it.
    std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view name_);
    const std::string& activeSceneName() const { return _activeSceneName; }

    // Called by the scene at the end of the frame: activates the oldest pending load if allowed.
    void Process();
    void Clear();

private:
    struct NameHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s_) const { return std::hash<std::string_view>{}(s_); }
    };

    std::shared_ptr<SceneLoadOperation> _Queue(std::string_view name_, bool allowActivation_);

    Scene& _scene;
    std::unordered_map<std::string, Builder, NameHash, std::equal_to<>> _builders;
    std::vector<std::shared_ptr<SceneLoadOperation>> _pending;
    std::string _activeSceneName;
};

} // namespace engine
