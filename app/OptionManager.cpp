/*
 * Loads the language and sound choices from the local preferences, then saves each change and
 * announces it through the hooks. StringTable asks this singleton for the language between
 * Initialize and UnInitialize, so both calls frame its use.
 */
#include "app/OptionManager.h"

#include "app/LocalPrefsManager.h"
#include "engine/platform/Platform.h"
#include "tables/StringTable.h"

#include <algorithm>

namespace mf
{

OptionManager& OptionManager::instance()
{
    static OptionManager manager;
    return manager;
}

std::string OptionManager::DefaultLanguage(std::string_view systemLanguage_)
{
    // Only an exact match counts: "en-US" matches no entry and falls through to ENG.
    for (std::string_view shipped :
         {LanguageISOCode::KOR, LanguageISOCode::ENG, LanguageISOCode::JPN, LanguageISOCode::ESP})
        if (systemLanguage_ == shipped)
            return std::string(shipped);
    return std::string(LanguageISOCode::ENG);
}

void OptionManager::Initialize()
{
    LocalPrefsManager& prefs = LocalPrefsManager::instance();
    _languageISOCode = prefs.LoadStringData(LocalPrefsManager::Key::LANGUAGE_ISO,
                                            DefaultLanguage(engine::Platform::SystemLanguage()), false);
    _isSoundOn = prefs.LoadBoolData(LocalPrefsManager::Key::SOUND, true, false);
    _couponList.clear();
    // Looks the code up on each call, so a language change needs no new registration.
    StringTable::SetLanguageSource([] { return OptionManager::instance().languageISOCode(); });
    // Only a hook set before Initialize hears the loaded sound setting.
    if (_hooks.refreshActiveSound)
        _hooks.refreshActiveSound(_isSoundOn);
}

void OptionManager::UnInitialize()
{
    // Detached before the code is cleared, so no text lookup sees an empty language.
    StringTable::SetLanguageSource(nullptr);
    _couponList.clear();
    _couponList.shrink_to_fit();
    _languageISOCode.clear();
    _isSoundOn = true;
    // Hooks must be set again before another Initialize.
    _hooks = {};
}

void OptionManager::ChangeLanguageISO(std::string_view language_)
{
    if (language_ == _languageISOCode)
        return;
    // Stored before the refresh, so layers redrawn by the hook read the new language.
    _languageISOCode = std::string(language_);
    LocalPrefsManager::instance().SaveStringData(LocalPrefsManager::Key::LANGUAGE_ISO, _languageISOCode,
                                                 false);
    if (_hooks.refreshAllLayers)
        _hooks.refreshAllLayers();
}

void OptionManager::ChangeActiveSound(bool isOn_)
{
    if (isOn_ == _isSoundOn)
        return;
    _isSoundOn = isOn_;
    LocalPrefsManager::instance().SaveBoolData(LocalPrefsManager::Key::SOUND, _isSoundOn, false);
    if (_hooks.refreshActiveSound)
        _hooks.refreshActiveSound(_isSoundOn);
}

void OptionManager::SetCoupon(const std::string& uuid_)
{
    if (std::find(_couponList.begin(), _couponList.end(), uuid_) == _couponList.end())
        _couponList.push_back(uuid_);
}

} // namespace mf
