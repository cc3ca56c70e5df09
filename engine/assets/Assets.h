#pragma once
// Resources by path without extension below the resource root: text (.json, then .txt), textures
// (.png), audio clips (.ogg, then .wav) and object templates (builders registered under a path).
// Each path is loaded once and cached; a failed load is reported once and cached as nothing.

#include "engine/platform/AudioDevice.h"
#include "engine/platform/Renderer.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine
{

class Backend;
class Object;

class Assets
{
public:
    // Makes a new object tree under parent_ (null: a root) and returns its top object.
    using TemplateBuilder = std::function<Object*(Object* parent_)>;

    explicit Assets(std::string root_ = "resources", Backend* backend_ = nullptr);

    // A new root drops everything cached (templates stay registered).
    void SetRoot(std::string root_);
    const std::string& root() const { return _root; }
    // Without a back end textures know only their size and clips only their file.
    void SetBackend(Backend* backend_);

    // The file's bytes (a UTF-8 byte order mark dropped), or null.
    std::shared_ptr<const std::string> LoadText(std::string_view path_);
    std::shared_ptr<Texture> LoadTexture(std::string_view path_);
    std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path_);

    // Replaces an earlier builder of the same path.
    void RegisterTemplate(std::string path_, TemplateBuilder builder_);
    bool HasTemplate(std::string_view path_) const;
    Object* Instantiate(std::string_view path_, Object* parent_ = nullptr);

    // Forgets the cached files (and failures), so the next load reads the disk again.
    void ClearCache();
    // Forgets one cached file, so it is freed once its last user lets it go; a big picture shown
    // for a moment (a tutorial page) does not stay for the rest of the run.
    void Forget(std::string_view path_);
    // ClearCache and forget the templates too.
    void Clear();

private:
    struct PathHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s_) const { return std::hash<std::string_view>{}(s_); }
    };
    template <class T>
    using Cache = std::unordered_map<std::string, std::shared_ptr<T>, PathHash, std::equal_to<>>;

    // The first existing file root/path + extension, or empty with the failure logged.
    std::string _Resolve(std::string_view method_, std::string_view path_,
                         std::initializer_list<std::string_view> extensions_) const;

    std::string _root;
    Backend* _backend;
    Cache<const std::string> _texts;
    Cache<Texture> _textures;
    Cache<AudioClip> _clips;
    std::unordered_map<std::string, TemplateBuilder, PathHash, std::equal_to<>> _templates;
    std::unordered_set<std::string, PathHash, std::equal_to<>> _missingTemplates;
};

} // namespace engine
