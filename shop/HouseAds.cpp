/*
 * Runs one ad at a time from load check to closed screen, on top of the ad service. The
 * constructor asks for one ad of each kind, and both show methods hand over to the _Show
 * coroutine. That coroutine passes the service a listener, opens the screen and advances the
 * service each frame until nothing is showing. Results reach the caller through the listener, not
 * through the coroutine's end.
 */
#include "shop/HouseAds.h"

#include "app/LogManager.h"
#include "engine/Engine.h"
#include "engine/routine/Waits.h"
#include "shop/AdsScreen.h"

namespace mf
{

HouseAds::HouseAds(services::AdsSettings settings_, bool isTest_)
    : _service(std::make_unique<services::AdsService>(std::move(settings_), isTest_))
{
    _service->Load(services::AdKind::REWARDED);
    _service->Load(services::AdKind::INTERSTITIAL);
}

HouseAds::~HouseAds()
{
    // The screen keeps a raw pointer to the service, so it is closed before the service is
    // destroyed with this object.
    if (AdsScreen* open = _screen.Get())
        open->Close();
}

AdsScreen* HouseAds::screen() const
{
    return _screen.Get();
}

bool HouseAds::IsReady(AdsType adsType_)
{
    switch (adsType_)
    {
    case AdsType::Rewarded:
        return _service->IsLoaded(services::AdKind::REWARDED);
    case AdsType::Interstitial:
        return _service->IsLoaded(services::AdKind::INTERSTITIAL);
    case AdsType::Banner:
        break;
    }
    return false;
}

engine::Routine HouseAds::ShowRewardedAd(Callback callback_)
{
    return _Show(this, services::AdKind::REWARDED, std::move(callback_));
}

engine::Routine HouseAds::ShowInterstitial(Callback callback_)
{
    return _Show(this, services::AdKind::INTERSTITIAL, std::move(callback_));
}

engine::Routine HouseAds::_Show(HouseAds* self_, services::AdKind kind_, Callback callback_)
{
    services::AdsService* service = self_->_service.get();
    const bool rewarded = kind_ == services::AdKind::REWARDED;
    auto report = [callback_](AdsResultType result_)
    {
        if (callback_)
            callback_(result_);
    };
    // Tested inside the routine as well, so a caller that did not ask IsReady first still gets
    // Failed.
    if (!service->IsLoaded(kind_))
    {
        LogManager::LogError(rewarded ? "Rewarded ad is not ready yet" : "Interstitial is not ready yet");
        report(AdsResultType::Failed);
        co_return;
    }

    services::AdListener listener;
    listener.onEarnedReward = [report]()
    {
        report(AdsResultType::Rewarded);
    };
    listener.onFailedToShow = [report]()
    {
        report(AdsResultType::Failed);
    };
    listener.onClosed = [report, service, kind_, rewarded]()
    {
        // The next rewarded ad is ready before the caller hears of the close; the next interstitial
        // is asked for after.
        if (rewarded)
            service->Load(kind_);
        report(AdsResultType::Finished);
        if (!rewarded)
            service->Load(kind_);
    };
    if (!service->Show(kind_, std::move(listener)))
        co_return;

    self_->_screen = AdsScreen::Open(*service);
    // The wait comes first, so the ad's time starts counting a frame after Show. Unscaled time
    // keeps it running while game time is slowed or stopped. The handle is read anew each frame
    // because the screen may never have opened or may be gone.
    while (service->showing())
    {
        co_await engine::NextFrame{};
        service->Update(engine::Engine::Current().GetTime().unscaledDeltaTime());
        if (AdsScreen* open = self_->_screen.Get())
            open->Refresh();
    }
    if (AdsScreen* open = self_->_screen.Get())
        open->Close();
}

} // namespace mf
