#pragma once
// The player's options: the text language and sound on or off, read once at start-up and stored on
// every change, and the coupon ids the backend reported for the options screen.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mf
{

class OptionManager
{
public:
    static OptionManager& instance();

    // Where a change takes effect; the sound manager and the UI manager connect themselves here.
    // Unset hooks are skipped.
    struct Hooks
    {
        std::function<void(bool isOn_)> refreshActiveSound;
        std::function<void()> refreshAllLayers;
    };
    void SetHooks(Hooks hooks_) { _hooks = std::move(hooks_); }
    const Hooks& hooks() const { return _hooks; }

    void Initialize();
    void UnInitialize();

    void ChangeLanguageISO(std::string_view language_);
    void ChangeActiveSound(bool isOn_);
    // Adds a coupon id the backend reported, once.
    void SetCoupon(const std::string& uuid_);

    const std::string& languageISOCode() const { return _languageISOCode; }
    bool isSoundOn() const { return _isSoundOn; }
    const std::vector<std::string>& couponList() const { return _couponList; }
    // The coupon refresh empties it before the backend's ids arrive.
    std::vector<std::string>& couponList() { return _couponList; }

    // The device's language when it is one of the four the game ships, otherwise "en".
    static std::string DefaultLanguage(std::string_view systemLanguage_);

private:
    OptionManager() = default;

    Hooks _hooks;
    std::string _languageISOCode;
    bool _isSoundOn = true;
    std::vector<std::string> _couponList;
};

} // namespace mf
