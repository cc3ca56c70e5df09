#pragma once
// Typed settings and local records in the device's durable preference store. A per-user key is stored
// as "<user id>_<key>"; before any custom sign-in the user id is empty, so those keys begin with "_".

#include "engine/prefs/Preferences.h"

#include <memory>
#include <string>
#include <string_view>

namespace mf
{

class LocalPrefsManager
{
public:
    struct Key
    {
        static constexpr std::string_view LANGUAGE_ISO = "LANGUAGE_ISO";
        static constexpr std::string_view SOUND = "SOUND";
        static constexpr std::string_view GAME_TIME_SCALE = "GAME_TIME_SCALE";
        static constexpr std::string_view REVIEW_REQUEST = "REVIEW_REQUEST";
        static constexpr std::string_view CARD_EQUIP = "CARD_EQUIP";
        static constexpr std::string_view IOP_CARD_GROUP = "IOP_CARD_GROUP";
        static constexpr std::string_view IOP_MONEY = "IOP_MONEY";
        static constexpr std::string_view IOP_MISSION = "IOP_MISSION";
        static constexpr std::string_view IOP_QUEST = "IOP_QUEST";
        static constexpr std::string_view IOP_MAIL = "IOP_MAIL";
        static constexpr std::string_view IOP_SHOP = "IOP_SHOP";
        static constexpr std::string_view IOP_ADS = "IOP_ADS";
        static constexpr std::string_view IOP_RANK = "IOP_RANK";
    };

    static LocalPrefsManager& instance();

    // Opens the store in the user's data folder unless one is attached already.
    void Initialize();
    // Makes everything durable and closes the store.
    void UnInitialize();
    // Attaches a store in folder_ (tests, tools, a custom data folder); replaces any open one.
    void OpenStore(const std::string& folder_, engine::PreferencesSettings settings_ = {});
    engine::Preferences* store() const { return _store.get(); }

    // The Save calls answer false (logged) when the value could not be made durable; it is still
    // held for this run.
    bool SaveStringData(std::string_view key_, std::string_view value_, bool isUserAttribution_);
    std::string LoadStringData(std::string_view key_, std::string_view defaultValue_,
                               bool isUserAttribution_) const;
    bool SaveIntData(std::string_view key_, int value_, bool isUserAttribution_);
    int LoadIntData(std::string_view key_, int defaultValue_, bool isUserAttribution_) const;
    bool SaveFloatData(std::string_view key_, float value_, bool isUserAttribution_);
    float LoadFloatData(std::string_view key_, float defaultValue_, bool isUserAttribution_) const;
    bool SaveBoolData(std::string_view key_, bool value_, bool isUserAttribution_);
    // True exactly when the stored int (or the default as 1 or 0) equals 1.
    bool LoadBoolData(std::string_view key_, bool defaultValue_, bool isUserAttribution_) const;
    bool HasKey(std::string_view key_, bool isUserAttribution_) const;

    // "<key>_<id>": the key of one item of a per-item record, or of a group's equip flag.
    static std::string ItemKey(std::string_view key_, int id_);
    // The key as stored: prefixed with the local user's id and "_" when per user.
    static std::string MakeKey(std::string_view key_, bool isUserAttribution_);

private:
    LocalPrefsManager() = default;
    bool _Check(bool ok_, std::string_view key_) const;

    std::unique_ptr<engine::Preferences> _store;
};

} // namespace mf
