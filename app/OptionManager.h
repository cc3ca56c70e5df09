#pragma once
// The player's options: the text language and sound on or off, read once at start-up and stored on
// every change, and the coupons of the options screen.

#include "server/CouponOptions.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mf
{

class OptionManager
{
public:
    static constexpr int COUPON_REFRESH_DELAY_MIN = 10;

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
    // Refreshes the coupon list from the backend (at most once per COUPON_REFRESH_DELAY_MIN).
    void ResetCoupon() { _coupon.ResetCoupon(&_couponList); }
    void UseCoupon(const std::string& couponCode_) { _coupon.UseCoupon(couponCode_); }

    const std::string& languageISOCode() const { return _languageISOCode; }
    bool isSoundOn() const { return _isSoundOn; }
    const std::vector<std::string>& couponList() const { return _couponList; }

    // The device's language when it is one of the four the game ships, otherwise "en".
    static std::string DefaultLanguage(std::string_view systemLanguage_);

private:
    OptionManager() = default;

    Hooks _hooks;
    std::string _languageISOCode;
    bool _isSoundOn = true;
    std::vector<std::string> _couponList;
    CouponOptions _coupon;
};

} // namespace mf
