/*
 * Runs the life of a full-screen ad: Load picks a picture for a kind, Show moves it into the
 * single showing slot with its listener, Update advances the countdown and pays the reward, and
 * Close frees the slot and reports it. A service that failed to start refuses loads, so nothing
 * becomes showable. The countdown moves only by the seconds passed to Update.
 */
#include "services/ads/AdsService.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace services
{

AdsService::AdsService(AdsSettings settings_, bool isTest_)
    : _settings(std::move(settings_)), _isTest(isTest_)
{
    _initializeError = _settings.Validate();
    // Validate lets an empty application id pass, so it is checked here.
    if (_initializeError.empty() && _settings.applicationId.empty())
        _initializeError = "no application id is set";
    _initialized = _initializeError.empty();
    if (!_initialized)
        engine::Log::Error("AdsService: not started: {}", _initializeError);
}

const std::string& AdsService::UnitId(AdKind kind_) const
{
    if (kind_ == AdKind::REWARDED)
        return _isTest ? _settings.testRewardedUnitId : _settings.rewardedUnitId;
    return _isTest ? _settings.testInterstitialUnitId : _settings.interstitialUnitId;
}

bool AdsService::Load(AdKind kind_)
{
    std::string& error = _loadErrors[Index(kind_)];
    // The old ad goes first, so a failed load leaves this kind with none.
    _loaded[Index(kind_)].reset();
    AdRequest request{UnitId(kind_), {}};
    if (_isTest)
    {
        request.testDevices.push_back(EMULATOR_TEST_DEVICE);
        if (!_settings.testDeviceId.empty())
            request.testDevices.push_back(_settings.testDeviceId);
    }
    _lastRequest = request;
    if (!_initialized)
        error = "the ad service is not started";
    else if (request.unitId.empty())
        error = "no ad unit id is set";
    else if (_settings.pictures.empty())
        error = "no promotional picture is set";
    else if (_failLoad)
        error = "loading is set to fail";
    else
        error.clear();
    if (!error.empty())
        return false;
    const int pick = engine::Random::Range(0, static_cast<int>(_settings.pictures.size()));
    _loaded[Index(kind_)] =
        LoadedAd{kind_, request.unitId, _settings.pictures[static_cast<std::size_t>(pick)], _isTest};
    return true;
}

bool AdsService::Show(AdKind kind_, AdListener listener_)
{
    std::optional<LoadedAd>& loaded = _loaded[Index(kind_)];
    if (!loaded || _failShow || _showing)
    {
        if (listener_.onFailedToShow)
            listener_.onFailedToShow();
        return false;
    }
    ShowingAd showing;
    showing.ad = std::move(*loaded);
    showing.duration = kind_ == AdKind::REWARDED ? _settings.rewardedSeconds : _settings.interstitialSeconds;
    loaded.reset();
    _showing = std::move(showing);
    // Must be set before Update(0), which may call onEarnedReward before Show returns.
    _listener = std::move(listener_);
    // An ad without a countdown pays out as it opens.
    Update(0);
    return true;
}

void AdsService::Update(double realSeconds_)
{
    if (!_showing)
        return;
    if (realSeconds_ > 0)
        _showing->elapsed += realSeconds_;
    // With a duration of 30, 29.5 elapsed leaves 0.5 and nothing happens; 1 more makes 30.5,
    // remaining clamps to 0 and the reward is due.
    if (_showing->ad.kind != AdKind::REWARDED || _showing->earned || _showing->remaining() > 0)
        return;
    // Set before the callback so that a nested Update cannot pay twice.
    _showing->earned = true;
    if (_listener.onEarnedReward)
        _listener.onEarnedReward();
}

bool AdsService::CanClose() const
{
    if (!_showing)
        return false;
    return _showing->ad.kind == AdKind::REWARDED || _showing->remaining() <= 0;
}

bool AdsService::Close()
{
    if (!CanClose())
        return false;
    // The slot and the listener are emptied before onClosed runs, so the callback can show the
    // next ad without losing its new listener.
    _showing.reset();
    AdListener listener = std::move(_listener);
    _listener = {};
    if (listener.onClosed)
        listener.onClosed();
    return true;
}

} // namespace services
