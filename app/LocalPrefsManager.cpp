/*
 * Wraps one preference store with typed load and save calls. Each call first builds the stored key
 * with MakeKey, then reads or writes through _store. Without an open store, loads return the
 * caller's default and saves fail with a log line. Per-user keys depend on the local user at the
 * moment of the call, so a change of user id leads to different entries.
 */
#include "app/LocalPrefsManager.h"

#include "app/LogManager.h"
#include "engine/prefs/DataFolder.h"
#include "user/UserManager.h"

#include <fmt/format.h>

namespace mf
{

LocalPrefsManager& LocalPrefsManager::instance()
{
    static LocalPrefsManager manager;
    return manager;
}

// A store attached earlier through OpenStore is kept. When the data folder is unknown no store is
// opened.
void LocalPrefsManager::Initialize()
{
    if (_store)
        return;
    const std::string folder = engine::DataFolder::Default();
    if (folder.empty())
    {
        LogManager::LogError("LocalPrefsManager::Initialize the user's data folder is unknown.");
        return;
    }
    OpenStore(folder);
}

void LocalPrefsManager::UnInitialize()
{
    if (_store)
        _store->Save();
    _store.reset();
}

// The new store is built before the assignment releases the old one, so the old one is saved
// first; otherwise reopening the same folder could miss its latest values.
void LocalPrefsManager::OpenStore(const std::string& folder_, engine::PreferencesSettings settings_)
{
    if (_store)
        _store->Save();
    _store = std::make_unique<engine::Preferences>(folder_, std::move(settings_));
}

std::string LocalPrefsManager::ItemKey(std::string_view key_, int id_)
{
    return fmt::format("{0}_{1}", key_, id_);
}

// For user id "42" the key SOUND becomes "42_SOUND". A missing user is treated like an empty id
// and gives "_SOUND".
std::string LocalPrefsManager::MakeKey(std::string_view key_, bool isUserAttribution_)
{
    if (!isUserAttribution_)
        return std::string(key_);
    const UserLocal* user = UserManager::instance().localUser();
    return fmt::format("{0}_{1}", user != nullptr ? user->userID() : std::string(), key_);
}

// Passes the result through and logs the full stored key on failure. A missing store ends up here
// too, because the callers' && yields false before touching it.
bool LocalPrefsManager::_Check(bool ok_, std::string_view key_) const
{
    if (!ok_)
        LogManager::LogError("LocalPrefsManager::Save the value could not be stored. key : {0}", key_);
    return ok_;
}

bool LocalPrefsManager::SaveStringData(std::string_view key_, std::string_view value_,
                                       bool isUserAttribution_)
{
    const std::string key = MakeKey(key_, isUserAttribution_);
    return _Check(_store && _store->SetString(key, value_), key);
}

std::string LocalPrefsManager::LoadStringData(std::string_view key_, std::string_view defaultValue_,
                                              bool isUserAttribution_) const
{
    if (!_store)
        return std::string(defaultValue_);
    return _store->GetString(MakeKey(key_, isUserAttribution_), defaultValue_);
}

bool LocalPrefsManager::SaveIntData(std::string_view key_, int value_, bool isUserAttribution_)
{
    const std::string key = MakeKey(key_, isUserAttribution_);
    return _Check(_store && _store->SetInt(key, value_), key);
}

int LocalPrefsManager::LoadIntData(std::string_view key_, int defaultValue_, bool isUserAttribution_) const
{
    if (!_store)
        return defaultValue_;
    return _store->GetInt(MakeKey(key_, isUserAttribution_), defaultValue_);
}

bool LocalPrefsManager::SaveFloatData(std::string_view key_, float value_, bool isUserAttribution_)
{
    const std::string key = MakeKey(key_, isUserAttribution_);
    return _Check(_store && _store->SetFloat(key, value_), key);
}

float LocalPrefsManager::LoadFloatData(std::string_view key_, float defaultValue_,
                                       bool isUserAttribution_) const
{
    if (!_store)
        return defaultValue_;
    return _store->GetFloat(MakeKey(key_, isUserAttribution_), defaultValue_);
}

// Booleans share the integer format, so LoadIntData on the same key reads them as 1 or 0.
bool LocalPrefsManager::SaveBoolData(std::string_view key_, bool value_, bool isUserAttribution_)
{
    return SaveIntData(key_, value_ ? 1 : 0, isUserAttribution_);
}

// A stored 2 reads as false even when the default is true, since the default matters only if there
// is no value to read.
bool LocalPrefsManager::LoadBoolData(std::string_view key_, bool defaultValue_, bool isUserAttribution_) const
{
    return LoadIntData(key_, defaultValue_ ? 1 : 0, isUserAttribution_) == 1;
}

// Also false when no store is open, so false alone does not prove that the key was never saved.
bool LocalPrefsManager::HasKey(std::string_view key_, bool isUserAttribution_) const
{
    return _store && _store->HasKey(MakeKey(key_, isUserAttribution_));
}

} // namespace mf
