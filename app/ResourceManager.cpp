/*
 * Resolves resource ids to paths and passes the loading on to the engine's asset cache. Initialize
 * borrows that cache from the running engine and UnInitialize lets go of it; outside that span the
 * lookups return null and ReleaseAsset does nothing. The id overloads all go through _PathOf,
 * where empty text stands for an id that has no path.
 */
#include "app/ResourceManager.h"

#include "app/LogManager.h"
#include "engine/Engine.h"
#include "tables/ResourceTables.h"
#include "tables/TableManager.h"

namespace mf
{

ResourceManager& ResourceManager::instance()
{
    static ResourceManager manager;
    return manager;
}

void ResourceManager::Initialize()
{
    _assets = engine::Engine::Exists() ? &engine::Engine::Current().GetAssets() : nullptr;
    if (!_assets)
        LogManager::LogError("ResourceManager::Initialize no engine is running");
}

void ResourceManager::UnInitialize()
{
    // The cache is cleared through the pointer, so this has to come before the pointer is dropped.
    if (_assets)
        _assets->ClearCache();
    _assets = nullptr;
}

void ResourceManager::ReleaseAsset(int resourceID_)
{
    const std::string& path = _PathOf(resourceID_);
    if (_assets != nullptr && !path.empty())
        _assets->Forget(path);
}

std::shared_ptr<TextAsset> ResourceManager::_FindText(std::string_view path_)
{
    if (!_assets)
        return nullptr;
    auto text = _assets->LoadText(path_);
    // Text that did not load stays a null asset instead of a TextAsset around a null string, so
    // callers need to test only the outer pointer.
    return text ? std::make_shared<TextAsset>(TextAsset{std::move(text)}) : nullptr;
}

std::shared_ptr<engine::Texture> ResourceManager::_FindTexture(std::string_view path_)
{
    return _assets ? _assets->LoadTexture(path_) : nullptr;
}

std::shared_ptr<engine::AudioClip> ResourceManager::_FindAudioClip(std::string_view path_)
{
    return _assets ? _assets->LoadAudioClip(path_) : nullptr;
}

const std::string& ResourceManager::_PathOf(int resourceID_)
{
    // The function returns a reference, so the empty text needs static lifetime; a local string
    // would be gone by the time the caller reads it.
    static const std::string none;
    const ResourceTable* table = TableManager::instance().resourceTable();
    return table ? table->GetFullRelativePath(resourceID_) : none;
}

void ResourceManager::_LogNotFound(int resourceID_)
{
    LogManager::LogError("ResourceManager::FindAsset asset is null. resourceID : {0}", resourceID_);
}

// Gives null without logging, so a caller that needs the object reports the failure itself, as
// SoundManager::_MakePlayer does.
engine::Object* ResourceManager::Instantiate(int resourceID_, engine::Object* parent_)
{
    const std::string& path = _PathOf(resourceID_);
    if (!_assets || path.empty())
        return nullptr;
    return _assets->Instantiate(path, parent_);
}

} // namespace mf
