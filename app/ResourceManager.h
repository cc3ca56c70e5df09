#pragma once
// Loads the application's resources by path or by resource id and makes instances of object
// templates. The engine's asset cache keeps every loaded asset for the run, and a path that failed
// once is cached as nothing and never read again.

#include "engine/platform/AudioDevice.h"
#include "engine/platform/Renderer.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine
{
class Assets;
class Object;
} // namespace engine

namespace mf
{

// A text resource (the tables' JSON files).
struct TextAsset
{
    std::shared_ptr<const std::string> text;
};

class ResourceManager
{
public:
    static ResourceManager& instance();

    void Initialize();
    void UnInitialize();
    bool isInitialize() const { return _assets != nullptr; }

    // T is TextAsset, engine::Texture or engine::AudioClip. Null when the path cannot be loaded.
    template <class T> std::shared_ptr<T> FindAsset(std::string_view path_);
    // By resource id through the resource table; logs when nothing is found.
    template <class T> std::shared_ptr<T> FindAsset(int resourceID_);
    // Drops the asset cache's hold on the id's file (see engine::Assets::Forget).
    void ReleaseAsset(int resourceID_);
    // A new instance of the object template the id names, under parent_; null when there is none.
    engine::Object* Instantiate(int resourceID_, engine::Object* parent_ = nullptr);

private:
    std::shared_ptr<TextAsset> _FindText(std::string_view path_);
    std::shared_ptr<engine::Texture> _FindTexture(std::string_view path_);
    std::shared_ptr<engine::AudioClip> _FindAudioClip(std::string_view path_);
    // The resource table's path of the id, or empty text.
    static const std::string& _PathOf(int resourceID_);
    static void _LogNotFound(int resourceID_);

    engine::Assets* _assets = nullptr;
};

template <class T> std::shared_ptr<T> ResourceManager::FindAsset(std::string_view path_)
{
    if constexpr (std::is_same_v<T, TextAsset>)
        return _FindText(path_);
    else if constexpr (std::is_same_v<T, engine::Texture>)
        return _FindTexture(path_);
    else
    {
        static_assert(std::is_same_v<T, engine::AudioClip>, "text, textures and audio clips");
        return _FindAudioClip(path_);
    }
}

template <class T> std::shared_ptr<T> ResourceManager::FindAsset(int resourceID_)
{
    const std::string& path = _PathOf(resourceID_);
    std::shared_ptr<T> asset = path.empty() ? nullptr : FindAsset<T>(path);
    if (!asset)
        _LogNotFound(resourceID_);
    return asset;
}

} // namespace mf
