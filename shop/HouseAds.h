#pragma once
// The ads provider of the game: the game's own ad service (promotional pictures with a countdown) shown
// on the full-screen ad screen. It keeps one rewarded and one interstitial ad loaded and loads the next
// one after each close; a failed load stays failed until that kind's next close.

#include "engine/core/Handle.h"
#include "services/ads/AdsService.h"
#include "shop/AdsScreen.h"
#include "shop/IAdsProvider.h"

#include <memory>

namespace mf
{

class HouseAds final : public IAdsProvider
{
public:
    HouseAds(services::AdsSettings settings_, bool isTest_);
    ~HouseAds() override;

    bool IsReady(AdsType adsType_) override;
    engine::Routine ShowRewardedAd(Callback callback_) override;
    engine::Routine ShowInterstitial(Callback callback_) override;

    services::AdsService& service() { return *_service; }
    // The screen of the ad being shown, or null.
    AdsScreen* screen() const;

private:
    static engine::Routine _Show(HouseAds* self_, services::AdKind kind_, Callback callback_);

    std::unique_ptr<services::AdsService> _service;
    engine::Handle<AdsScreen> _screen;
};

} // namespace mf
