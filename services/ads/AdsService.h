#pragma once
// The game's own full-screen ads, in place of an ad network: a loaded ad is one of the game's
// promotional pictures; a shown ad runs a countdown and can be closed. It reports what an ad network
// reports: the viewer earned the reward (a rewarded ad that ran to the end), the ad failed to show,
// and the ad was closed. Each kind keeps at most one loaded ad, used up by showing it.
//
// Tests (and the options for testers) can make loads or shows fail, to walk the failure paths. In test
// mode the test units are used and every ad is marked as a test ad.

#include "services/ads/AdsSettings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services
{

enum class AdKind : uint8_t
{
    REWARDED = 0,
    INTERSTITIAL = 1,
};

struct AdListener
{
    std::function<void()> onEarnedReward;
    std::function<void()> onFailedToShow;
    std::function<void()> onClosed;
};

// What a load asks for: the unit and, in test mode, the devices named as test devices.
struct AdRequest
{
    std::string unitId;
    std::vector<std::string> testDevices;
};

class AdsService
{
public:
    static constexpr const char* EMULATOR_TEST_DEVICE = "EMULATOR";

    struct LoadedAd
    {
        AdKind kind = AdKind::REWARDED;
        std::string unitId;
        std::string picture;
        bool isTest = false;
    };

    struct ShowingAd
    {
        LoadedAd ad;
        double duration = 0;
        double elapsed = 0;
        bool earned = false;

        double remaining() const { return duration > elapsed ? duration - elapsed : 0; }
    };

    AdsService(AdsSettings settings_, bool isTest_);

    // Whether the service started: settings valid and an application id set.
    bool isInitialized() const { return _initialized; }
    const std::string& initializeError() const { return _initializeError; }
    bool isTest() const { return _isTest; }
    const AdsSettings& settings() const { return _settings; }

    // Loads an ad of the kind (replacing a loaded one); false, with the reason kept, when it fails.
    bool Load(AdKind kind_);
    bool IsLoaded(AdKind kind_) const { return _loaded[Index(kind_)].has_value(); }
    const std::string& loadError(AdKind kind_) const { return _loadErrors[Index(kind_)]; }
    // Drops the loaded ad of the kind.
    void Destroy(AdKind kind_) { _loaded[Index(kind_)].reset(); }
    const std::optional<AdRequest>& lastRequest() const { return _lastRequest; }

    // Shows the loaded ad; without one, or when shows are set to fail, the listener hears
    // onFailedToShow at once and false is returned. One ad shows at a time.
    bool Show(AdKind kind_, AdListener listener_);
    // Runs the shown ad's countdown by real seconds; a rewarded ad that reaches its end earns the reward.
    void Update(double realSeconds_);
    // A rewarded ad can be closed at any time (early: no reward); an interstitial once its countdown ran.
    bool CanClose() const;
    // Closes the shown ad: onClosed. Refused (false) while it cannot be closed.
    bool Close();
    const std::optional<ShowingAd>& showing() const { return _showing; }

    void SetFailLoad(bool fail_) { _failLoad = fail_; }
    void SetFailShow(bool fail_) { _failShow = fail_; }

    const std::string& UnitId(AdKind kind_) const;

private:
    static std::size_t Index(AdKind kind_) { return static_cast<std::size_t>(kind_); }

    AdsSettings _settings;
    bool _isTest = false;
    bool _initialized = false;
    std::string _initializeError;
    std::optional<LoadedAd> _loaded[2];
    std::string _loadErrors[2];
    std::optional<AdRequest> _lastRequest;
    std::optional<ShowingAd> _showing;
    AdListener _listener;
    bool _failLoad = false;
    bool _failShow = false;
};

} // namespace services
