#include "engine/routine/Waits.h"
#include "shop/IAdsProvider.h"

namespace mf
{

engine::Routine TestAds::ShowRewardedAd(Callback callback_)
{
    co_await engine::Seconds(delay);
    // Earned, then closed, as a real ad reports it: a caller that pays out on the close gets to.
    if (callback_)
    {
        callback_(AdsResultType::Rewarded);
        callback_(AdsResultType::Finished);
    }
}

engine::Routine TestAds::ShowInterstitial(Callback callback_)
{
    co_await engine::Seconds(delay);
    if (callback_)
        callback_(AdsResultType::Finished);
}

} // namespace mf
