/*
 * Turns resource paths into shared texts, textures and clips, and runs registered builders for
 * object templates. Each load method asks its own cache first, then has _Resolve check the path
 * and find a file, and stores the outcome under the path as the caller gave it, without root or
 * extension. A stored null is a remembered failure, so it must be told apart from a path not yet
 * tried. Templates live in a separate map that the file caches do not touch.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/PngHeader.h"
#include "engine/assets/ResourcePath.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Backend.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine
{

namespace
{

// What a texture is without a renderer: its size, for layout.
class SizeOnlyTexture final : public Texture
{
public:
    explicit SizeOnlyTexture(PngSize size_) : _size(size_) {}
    int Width() const override { return _size.width; }
    int Height() const override { return _size.height; }

private:
    PngSize _size;
};

// What a clip is without an audio device: the file it would play.
class SilentClip final : public AudioClip
{
public:
    explicit SilentClip(std::string path_) : _path(std::move(path_)) {}
    const std::string& Path() const override { return _path; }

private:
    std::string _path;
};

// found_ is separate from the result because a cached failure is null as well: null with found_
// true means do not try again, null with found_ false means load it.
template <class Map> auto FindCached(Map& map_, std::string_view path_, bool& found_)
{
    const auto at = map_.find(path_);
    found_ = at != map_.end();
    return found_ ? at->second : typename Map::mapped_type{};
}

} // namespace

Assets::Assets(std::string root_, Backend* backend_) : _root(std::move(root_)), _backend(backend_) {}

// Cache keys do not contain the root, so entries from the old root would otherwise answer for
// files under the new one.
void Assets::SetRoot(std::string root_)
{
    _root = std::move(root_);
    ClearCache();
}

void Assets::SetBackend(Backend* backend_)
{
    _backend = backend_;
    ClearCache();
}

// Extensions are tried in the order given, and the first regular file wins. With the root
// "resources", the path "ui/menu" and LoadText's list, "resources/ui/menu.json" hides a "menu.txt"
// beside it.
std::string Assets::_Resolve(std::string_view method_, std::string_view path_,
                             std::initializer_list<std::string_view> extensions_) const
{
    // The check comes before any file is looked up, so a refused path never reaches the disk.
    if (const std::string refused = ResourcePath::Check(path_); !refused.empty())
    {
        Log::Error("Assets::{}: refused the path '{}': {}", method_, path_, refused);
        return {};
    }
    std::string tried;
    for (const std::string_view extension : extensions_)
    {
        // An empty root means the working directory, never the file system's root.
        std::string file =
            (_root.empty() ? std::string() : _root + "/") + std::string(path_) + std::string(extension);
        // With an error code the query does not throw on a file system error; such a file just
        // counts as not found and the next extension is tried.
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error))
            return file;
        tried += tried.empty() ? "" : ", ";
        tried += file;
    }
    Log::Error("Assets::{}: no resource '{}' (looked for {})", method_, path_, tried);
    return {};
}

std::shared_ptr<const std::string> Assets::LoadText(std::string_view path_)
{
    bool cached;
    if (auto text = FindCached(_texts, path_, cached); cached)
        return text;
    std::shared_ptr<const std::string> result;
    if (const std::string file = _Resolve("LoadText", path_, {".json", ".txt"}); !file.empty())
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // An empty file is no error: inserting nothing marks only the output stream as failed, so
        // the result is an empty string and not null.
        if (in.bad() || !in.is_open())
            Log::Error("Assets::LoadText: cannot read '{}'", file);
        else
        {
            std::string text = std::move(bytes).str();
            // The mark is three bytes long and would otherwise stand before the first character
            // that a parser sees.
            if (text.starts_with("\xEF\xBB\xBF"))
                text.erase(0, 3);
            result = std::make_shared<const std::string>(std::move(text));
        }
    }
    // Failures are stored too, so later calls return null without a disk access or a log line
    // until ClearCache, Forget or Clear drops the entry.
    _texts.emplace(std::string(path_), result);
    return result;
}

std::shared_ptr<Texture> Assets::LoadTexture(std::string_view path_)
{
    bool cached;
    if (auto texture = FindCached(_textures, path_, cached); cached)
        return texture;
    std::shared_ptr<Texture> result;
    if (const std::string file = _Resolve("LoadTexture", path_, {".png"}); !file.empty())
    {
        // Without a back end only the picture's size is read from the file, and no pixels are
        // decoded.
        if (_backend)
            result = _backend->LoadTexture(file);
        else if (const auto size = PngHeader::ReadFile(file))
            result = std::make_shared<SizeOnlyTexture>(*size);
        if (!result)
            Log::Error("Assets::LoadTexture: '{}' is not a readable PNG picture", file);
    }
    _textures.emplace(std::string(path_), result);
    return result;
}

std::shared_ptr<AudioClip> Assets::LoadAudioClip(std::string_view path_)
{
    bool cached;
    if (auto clip = FindCached(_clips, path_, cached); cached)
        return clip;
    std::shared_ptr<AudioClip> result;
    if (const std::string file = _Resolve("LoadAudioClip", path_, {".ogg", ".wav"}); !file.empty())
    {
        // A silent clip is made from the file name alone, so a file that cannot be decoded is
        // noticed only when there is a back end.
        result = _backend ? _backend->Audio().LoadClip(file) : std::make_shared<SilentClip>(file);
        if (!result)
            Log::Error("Assets::LoadAudioClip: '{}' cannot be decoded", file);
    }
    _clips.emplace(std::string(path_), result);
    return result;
}

void Assets::RegisterTemplate(std::string path_, TemplateBuilder builder_)
{
    if (const std::string refused = ResourcePath::Check(path_); !refused.empty())
    {
        Log::Error("Assets::RegisterTemplate: refused the path '{}': {}", path_, refused);
        return;
    }
    if (!builder_)
    {
        Log::Error("Assets::RegisterTemplate: the builder for '{}' is empty", path_);
        return;
    }
    // _missingTemplates holds only paths without a template, so a late registration takes its path
    // out again.
    if (const auto missing = _missingTemplates.find(std::string_view(path_));
        missing != _missingTemplates.end())
        _missingTemplates.erase(missing);
    _templates.insert_or_assign(std::move(path_), std::move(builder_));
}

bool Assets::HasTemplate(std::string_view path_) const
{
    return _templates.find(path_) != _templates.end();
}

// A missing template is logged once for its path, but a builder that returns null is logged on
// every call, since the next run may succeed.
Object* Assets::Instantiate(std::string_view path_, Object* parent_)
{
    const auto found = _templates.find(path_);
    if (found == _templates.end())
    {
        // Reported once per path, like a failed file load.
        if (_missingTemplates.find(path_) == _missingTemplates.end())
        {
            _missingTemplates.emplace(path_);
            if (const std::string refused = ResourcePath::Check(path_); !refused.empty())
                Log::Error("Assets::Instantiate: refused the path '{}': {}", path_, refused);
            else
                Log::Error("Assets::Instantiate: no template is registered at '{}'", path_);
        }
        return nullptr;
    }
    // A copy: the builder may register templates while it runs.
    const TemplateBuilder builder = found->second;
    Object* made = builder(parent_);
    if (!made)
    {
        Log::Error("Assets::Instantiate: the template '{}' made nothing", path_);
        return nullptr;
    }
    // A builder may ignore the parent it is given; its object is then moved so that the caller's
    // choice holds, null meaning a root.
    if (made->parent() != parent_)
        made->SetParent(parent_);
    return made;
}

void Assets::ClearCache()
{
    _texts.clear();
    _textures.clear();
    _clips.clear();
}

// The path has no extension, so one path can have an entry in each of the three caches, and all of
// them go. Users who still hold the old object keep it, while the next load makes a new one.
void Assets::Forget(std::string_view path_)
{
    auto forget = [&](auto& cache_)
    {
        if (auto found = cache_.find(path_); found != cache_.end())
            cache_.erase(found);
    };
    forget(_texts);
    forget(_textures);
    forget(_clips);
}

// Templates have to be registered again after this. Forgetting the missing paths as well lets each
// of them be reported once more.
void Assets::Clear()
{
    ClearCache();
    _templates.clear();
    _missingTemplates.clear();
}

} // namespace engine
