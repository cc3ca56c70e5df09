#pragma once
// Rewarded and interstitial ads. Rewarded ads are limited: a daily allowance that refills on each new
// UTC day, and a waiting time after each reward; each one pays one roll of the ads random box into the
// mail box. Interstitials stop for good once the ads-removal item is owned. The allowance and the time
// of the last reward are the saved "ads" record. An ad that fails or is closed early never costs the
// player a view.

#include "app/Singleton.h"
#include "battle/GameReward.h"
#include "services/ads/AdsSettings.h"
#include "shop/IAdsProvider.h"
#include "user/GameData.h"
#include "user/RecordOwners.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace mf
{

class AdsManager final : public Singleton<AdsManager>, public IAdsRecordOwner
{
public:
    using TimePoint = std::chrono::sys_seconds;

    class Data final : public GameData
    {
    public:
        int rewardCount = 0;
        TimePoint lastRewardReceiveUtcTime = MinTime();

        boost::json::object GetParam() const override;
    };

    // The earliest date-time (0001-01-01 00:00:00 UTC): the last reward of a player who never had one.
    static TimePoint MinTime();
    // "YYYY-MM-DDTHH:MM:SSZ", the text form of the saved record.
    static std::string FormatTime(TimePoint time_);
    // The saved text back; empty or malformed text (logged) reads as MinTime.
    static TimePoint ParseTime(const std::string& text_);
    static TimePoint NowUtc();
    // Whole days from MinTime.
    static long long DayNumber(TimePoint time_);

    // The instance, made on first use (on an object that survives scene loads).
    static AdsManager* instance() { return Instance(); }

    // Our own ad provider with the deployment's ad settings.
    void Initialize(bool isTest_, services::AdsSettings settings_ = {});
    // Another provider (the imitation, a test double).
    void Initialize(std::unique_ptr<IAdsProvider> provider_);
    void UnInitialize() {}

    bool IsReady(AdsType adsType_) const;
    void ShowRewardedAd(IAdsProvider::Callback callback_);
    void ShowInterstitial(IAdsProvider::Callback callback_);
    // When the next rewarded ad may be watched, seen at now_ (a day's allowance used up waits for the
    // next UTC midnight after now_).
    TimePoint GetNextActiveRewardedAdTime(TimePoint now_) const;
    TimePoint GetNextActiveRewardedAdTime() const { return GetNextActiveRewardedAdTime(NowUtc()); }
    // Whether the home screen's ad button is on: a view is left and its waiting time is over.
    bool IsRewardedAdAvailable() const;

    // The home screen's ad: shows a rewarded ad and, once it is closed with its reward earned, pays
    // the reward out (PayOutRewardedAd). done_ hears whether something was paid.
    void WatchRewardedAd(std::function<void(bool paid_)> done_);
    // One roll of the ads random box into the mail box, then the ads record is written. What was
    // granted stays in reward until the next payout.
    bool PayOutRewardedAd();

    void ResetFromServer(const IOPAdsData& data_) override;
    GameData& adsGameData() override { return _data; }
    IOPAdsData GetAdsRecord() const override;

    const Data& data() const { return _data; }
    Data& data() { return _data; }
    int rewardCount() const { return _data.rewardCount; }
    IAdsProvider* provider() const { return _ads.get(); }
    GameReward reward;

    // The daily refill, every frame.
    void Update() override;
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Routine _PayOutRoutine(AdsManager* self_, std::shared_ptr<bool> earned_,
                                          std::function<void(bool)> done_);

    std::unique_ptr<IAdsProvider> _ads;
    Data _data;
};

} // namespace mf
