/*
 * Turns JSON text into checked ad settings. Parse reads the known keys over a default-constructed
 * value, stops at the first one of the wrong type, then runs Validate on the result, so settings
 * it returns also keep those rules. Failures come back as an empty optional with the reason in
 * error_; Validate itself answers with a message, where an empty string means valid.
 */
#include "services/ads/AdsSettings.h"

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <cmath>

namespace services
{

namespace
{

// The bytes are read as unsigned because in UTF-8 text those from 0x80 up would be negative as
// signed char and pass for control characters below 0x20.
bool HasControl(const std::string& text_)
{
    for (unsigned char c : text_)
    {
        if (c < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

} // namespace

std::string AdsSettings::Validate() const
{
    // Empty ids pass: only the characters are checked.
    for (const std::string* text : {&applicationId, &rewardedUnitId, &interstitialUnitId, &testRewardedUnitId,
                                    &testInterstitialUnitId, &testDeviceId})
    {
        if (HasControl(*text))
            return "the ad ids must not hold control characters";
    }
    for (const std::string& picture : pictures)
    {
        // Resource paths stay below the resource root.
        if (picture.empty() || picture.front() == '/' || picture.find("..") != std::string::npos)
            return "a picture path must be a relative resource path: " + picture;
    }
    // NaN compares false with 0, so the finite test is what stops it; an infinite duration would
    // give a countdown that never ends. 0 is allowed.
    if (!std::isfinite(rewardedSeconds) || !std::isfinite(interstitialSeconds) || rewardedSeconds < 0 ||
        interstitialSeconds < 0)
        return "the ad durations must be 0 or more seconds";
    return "";
}

std::optional<AdsSettings> AdsSettings::Parse(std::string_view text_, std::string& error_)
{
    boost::system::error_code code;
    // With an error code passed, malformed text is reported through code instead of an exception.
    const boost::json::value root = boost::json::parse(text_, code);
    if (code || !root.is_object())
    {
        error_ =
            code ? "the ads settings are not JSON: " + code.message() : "the ads settings must be an object";
        return std::nullopt;
    }
    const boost::json::object& object = root.get_object();
    AdsSettings settings;
    struct TextKey
    {
        const char* key;
        std::string* field;
    };
    const TextKey texts[] = {
        {"applicationId", &settings.applicationId},
        {"rewardedUnitId", &settings.rewardedUnitId},
        {"interstitialUnitId", &settings.interstitialUnitId},
        {"testRewardedUnitId", &settings.testRewardedUnitId},
        {"testInterstitialUnitId", &settings.testInterstitialUnitId},
        {"testDeviceId", &settings.testDeviceId},
    };
    for (const TextKey& text : texts)
    {
        const boost::json::value* value = object.if_contains(text.key);
        // An absent key keeps its default, but a key present with null is not a string and fails.
        if (value == nullptr)
            continue;
        if (!value->is_string())
        {
            error_ = std::string(text.key) + " must be text";
            return std::nullopt;
        }
        *text.field = std::string(value->get_string());
    }
    if (const boost::json::value* value = object.if_contains("pictures"))
    {
        if (!value->is_array())
        {
            error_ = "pictures must be a list of resource paths";
            return std::nullopt;
        }
        for (const boost::json::value& picture : value->get_array())
        {
            if (!picture.is_string())
            {
                error_ = "pictures must be a list of resource paths";
                return std::nullopt;
            }
            settings.pictures.emplace_back(picture.get_string());
        }
    }
    for (auto [key, field] : {std::pair{"rewardedSeconds", &settings.rewardedSeconds},
                              std::pair{"interstitialSeconds", &settings.interstitialSeconds}})
    {
        const boost::json::value* value = object.if_contains(key);
        if (value == nullptr)
            continue;
        // 5 and 5.5 both count as numbers, and the conversion to double takes either form.
        if (!value->is_number())
        {
            error_ = std::string(key) + " must be a number";
            return std::nullopt;
        }
        *field = value->to_number<double>();
    }
    // On success the empty result also clears any message the caller had left in error_.
    error_ = settings.Validate();
    if (!error_.empty())
        return std::nullopt;
    return settings;
}

} // namespace services
