#pragma once
// How the game's own ad service is set up. The application id and the ad unit ids are deployment
// settings: none is built in, and without them no ad loads. Test mode uses the test units.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services
{

struct AdsSettings
{
    std::string applicationId;
    std::string rewardedUnitId;
    std::string interstitialUnitId;
    std::string testRewardedUnitId;
    std::string testInterstitialUnitId;
    // Named in every test-mode request; may stay empty.
    std::string testDeviceId;
    // Resource paths of the promotional pictures an ad shows (one is drawn per loaded ad).
    std::vector<std::string> pictures;
    // How long an ad runs before a rewarded ad pays out and an interstitial may be closed.
    double rewardedSeconds = 15;
    double interstitialSeconds = 5;

    // Empty when the settings can be used, else what is wrong.
    std::string Validate() const;

    // Reads the settings from JSON text: an object with the keys named as the fields above. A key that
    // is missing keeps its default; a key of the wrong type fails with error_ set.
    static std::optional<AdsSettings> Parse(std::string_view text_, std::string& error_);
};

} // namespace services
