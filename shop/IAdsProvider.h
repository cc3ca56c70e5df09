#pragma once
// Who shows the full-screen ads. The ads manager decides whether an ad may be shown; the provider shows
// it and reports how it ended.

#include "engine/routine/Routine.h"

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <functional>

namespace mf
{

enum class AdsType : std::int32_t
{
    Banner = 0,
    Interstitial = 1,
    Rewarded = 2,
};
BOOST_DESCRIBE_ENUM(AdsType, Banner, Interstitial, Rewarded)

enum class AdsResultType : std::int32_t
{
    Finished = 0, // the ad was closed
    Rewarded = 1, // the viewer earned the reward
    Failed = 2,   // not shown
};
BOOST_DESCRIBE_ENUM(AdsResultType, Finished, Rewarded, Failed)

class IAdsProvider
{
public:
    using Callback = std::function<void(AdsResultType result_)>;

    virtual ~IAdsProvider() = default;
    virtual bool IsReady(AdsType adsType_) = 0;
    virtual engine::Routine ShowRewardedAd(Callback callback_) = 0;
    virtual engine::Routine ShowInterstitial(Callback callback_) = 0;
};

// Imitates a provider without showing anything: always ready; after two seconds a rewarded ad reports
// the reward and its close, an interstitial its close.
class TestAds final : public IAdsProvider
{
public:
    static constexpr double delay = 2.0;

    bool IsReady(AdsType /*adsType_*/) override { return true; }
    engine::Routine ShowRewardedAd(Callback callback_) override;
    engine::Routine ShowInterstitial(Callback callback_) override;
};

} // namespace mf
