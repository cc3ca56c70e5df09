// Ads: the daily allowance and its refill at UTC midnight, the waiting time, an ad closed early or
// failing costing nothing, the ads-removal item stopping interstitials, our own full-screen ads with
// their countdown, close, fail switch and test mode, and the ads record across a restart.
#include "ShopQuestWorld.h"
#include "shop/HouseAds.h"
#include "user/LocalRecordStore.h"

#include <boost/json/object.hpp>

namespace mf::test
{
namespace
{

using namespace std::chrono;

// The test unit ids differ from the real ones so a test can tell which were used. The countdowns
// are short, as the frames run at 60 a second: 0.5 s is 30 frames and 0.2 s is 12.
services::AdsSettings HouseSettings()
{
    services::AdsSettings settings;
    settings.applicationId = "app-1";
    settings.rewardedUnitId = "unit-rewarded";
    settings.interstitialUnitId = "unit-interstitial";
    settings.testRewardedUnitId = "test-rewarded";
    settings.testInterstitialUnitId = "test-interstitial";
    settings.testDeviceId = "device-7";
    settings.pictures = {"Textures/Shop/NoAdsPack"};
    settings.rewardedSeconds = 0.5;
    settings.interstitialSeconds = 0.2;
    return settings;
}

class AdsTest : public ShopQuestFixture
{
protected:
    void SetUp() override
    {
        // The base fixture builds the world, so it must run before the lobby is entered.
        ShopQuestFixture::SetUp();
        world().EnterLobby();
    }

    // Replaces the provider the ads manager starts with by the house ads and fetches the pointer
    // to it. It may be called again within a test to switch settings or mode.
    void UseHouseAds(bool isTest_ = false, services::AdsSettings settings_ = HouseSettings())
    {
        ads().Initialize(isTest_, std::move(settings_));
        house = dynamic_cast<HouseAds*>(ads().provider());
        ASSERT_NE(house, nullptr);
    }
    void SetData(int count_, AdsManager::TimePoint last_)
    {
        // Writes straight into the live record, going around the manager, so nothing is saved and
        // the refill first sees the values at the next frame.
        ads().data().rewardCount = count_;
        ads().data().lastRewardReceiveUtcTime = last_;
    }
    std::optional<IOPAdsData> SavedAds()
    {
        return LocalRecordStore::Load<IOPAdsData>(LocalPrefsManager::Key::IOP_ADS);
    }
    // Frames until the shown ad's screen is gone (or the limit).
    void RunAd(int maxFrames_ = 200)
    {
        // The limit keeps an ad that does not close from hanging the test; the checks after it
        // then fail instead.
        for (int i = 0; i < maxFrames_ && house->service().showing(); ++i)
            world().Frame();
    }

    // Null until UseHouseAds has run. It is borrowed from the ads manager, so it must be fetched
    // again after the manager gets a new provider or the world restarts.
    HouseAds* house = nullptr;
};

TEST_F(AdsTest, OnlyTheRootsTickRefillsTheAllowance)
{
    // No views left and the last one a full day ago: a refill is due, so the count staying at 0
    // shows that nobody has looked yet.
    SetData(0, AdsManager::NowUtc() - hours(24));
    // The engine's frames alone (the ads manager is a scene object) leave it untouched.
    for (int i = 0; i < 3; ++i)
        world().engine().Step();
    EXPECT_EQ(ads().rewardCount(), 0);
    world().Frame();
    EXPECT_EQ(ads().rewardCount(), 3);
}

TEST_F(AdsTest, TheAllowanceRefillsAtUTCMidnightAndNotBefore)
{
    EXPECT_EQ(ads().rewardCount(), 3) << "a new player gets the whole allowance on the first frame";

    // The clock starts at 12:00:00 UTC. Adding 11:59:59 gives 23:59:59, still the same day, and
    // one more second reaches midnight.
    const AdsManager::TimePoint noon = AdsManager::NowUtc();
    SetData(0, noon);
    world().Frame();
    EXPECT_EQ(ads().rewardCount(), 0);
    world().clock().Advance(hours(11) + minutes(59) + seconds(59));
    world().Frame();
    EXPECT_EQ(ads().rewardCount(), 0) << "23:59:59 is still the same day";
    world().clock().Advance(seconds(1));
    world().Frame();
    EXPECT_EQ(ads().rewardCount(), 3);

    // noon is now on the previous day, so a refill is due again. It raises the count to at least 3
    // and leaves 5 alone.
    SetData(5, noon);
    world().Frame();
    EXPECT_EQ(ads().rewardCount(), 5) << "a saved count above the allowance is not lowered";
    EXPECT_FALSE(SavedAds()) << "the refill is not written by itself";
}

TEST_F(AdsTest, TheLastViewOfTheDayWaitsForMidnight)
{
    // One view left, and the last one an hour ago: past the ten-minute wait between ads, but still
    // on the same day, so no refill gets in the way.
    SetData(1, AdsManager::NowUtc() - hours(1));
    bool paid = false;
    ads().WatchRewardedAd([&paid](bool paid_) { paid = paid_; });
    // The delay is in seconds and a second is 60 frames; the five extra frames leave room for the
    // result to be passed on.
    world().Frames(TestAds::delay * 60 + 5);
    EXPECT_TRUE(paid);
    EXPECT_EQ(ads().rewardCount(), 0);
    EXPECT_EQ(ads().data().lastRewardReceiveUtcTime, AdsManager::NowUtc());
    // Rounding down to whole days gives 00:00 today, and a day more is the coming midnight. With
    // no views left this is the next time, not the ten-minute wait.
    const AdsManager::TimePoint midnight{floor<days>(AdsManager::NowUtc()) + days(1)};
    EXPECT_EQ(ads().GetNextActiveRewardedAdTime(), midnight);
    EXPECT_FALSE(ads().IsRewardedAdAvailable());
    world().Pump();
    EXPECT_EQ(Mail(104), 1) << "one roll of the ads box";
    EXPECT_EQ(SavedAds()->rewardCount, 0);

    bool failed = false;
    // The callback runs inside the call when the manager refuses, so no frame is needed before the
    // check.
    ads().ShowRewardedAd([&failed](AdsResultType result_) { failed = result_ == AdsResultType::Failed; });
    EXPECT_TRUE(failed) << "nothing left: refused at once";
}

TEST_F(AdsTest, WithViewsLeftTheNextAdWaitsTheDelay)
{
    // With views left, the next ad is due ten minutes after the last reward: not yet at 9:59, and
    // exactly at 10:00.
    const AdsManager::TimePoint now = AdsManager::NowUtc();
    SetData(2, now);
    EXPECT_EQ(ads().GetNextActiveRewardedAdTime(), now + minutes(10));
    world().clock().Advance(minutes(9) + seconds(59));
    EXPECT_FALSE(ads().IsRewardedAdAvailable());
    world().clock().Advance(seconds(1));
    EXPECT_TRUE(ads().IsRewardedAdAvailable());
}

TEST_F(AdsTest, AFullAdPaysOutAndAnAdClosedEarlyPaysNothing)
{
    UseHouseAds();
    ASSERT_TRUE(ads().IsReady(AdsType::Rewarded));
    // Optional, so that a callback that has not run can be told from one that reported false.
    std::optional<bool> paid;
    ads().WatchRewardedAd([&paid](bool paid_) { paid = paid_; });
    world().Frames(3);
    AdsScreen* screen = house->screen();
    ASSERT_NE(screen, nullptr);
    // After three frames about 0.45 s remain; the countdown shows whole seconds rounded up, so it
    // reads 1 until the time is out.
    EXPECT_EQ(screen->countdownText(), "1");
    EXPECT_TRUE(screen->isCloseVisible()) << "a rewarded ad may be closed at any time";
    screen->OnClickClose();
    RunAd();
    world().Pump();
    // An empty optional does not equal false, so this also proves that the callback ran.
    EXPECT_EQ(paid, false);
    EXPECT_EQ(ads().rewardCount(), 3) << "closed early: the view was not used";
    EXPECT_TRUE(user().mail().IsEmpty());
    EXPECT_FALSE(SavedAds()) << "and nothing was written";
    EXPECT_EQ(house->screen(), nullptr);

    ASSERT_TRUE(ads().IsReady(AdsType::Rewarded)) << "the next ad was loaded at the close";
    paid.reset();
    ads().WatchRewardedAd([&paid](bool paid_) { paid = paid_; });
    // 40 frames are about 0.67 s. The ad stays on screen after its countdown until it is closed,
    // with the text now empty.
    world().Frames(40); // past the 0.5 s countdown
    ASSERT_NE(house->screen(), nullptr);
    EXPECT_EQ(house->screen()->countdownText(), "");
    // The view is used up at the end of the countdown, while the callback and the mail are checked
    // after the close.
    EXPECT_EQ(ads().rewardCount(), 2) << "the reward was earned when the countdown ran out";
    house->screen()->OnClickClose();
    RunAd();
    world().Pump();
    EXPECT_EQ(paid, true);
    EXPECT_EQ(Mail(104), 1);
    EXPECT_EQ(SavedAds()->rewardCount, 2);
}

TEST_F(AdsTest, AnAdThatFailsCostsNothing)
{
    UseHouseAds();
    // This switch lets the ad load but makes showing it fail, so the callback must report false
    // with no screen left behind and no view used.
    house->service().SetFailShow(true);
    std::optional<bool> paid;
    ads().WatchRewardedAd([&paid](bool paid_) { paid = paid_; });
    world().Frames(2);
    EXPECT_EQ(paid, false);
    EXPECT_EQ(ads().rewardCount(), 3);
    EXPECT_EQ(house->screen(), nullptr);

    // A load that fails stays failed until the next close: the manager refuses at once.
    house->service().SetFailShow(false);
    // The switch affects loads from here on. The ad already loaded can still be shown; closing it
    // starts the load that fails.
    house->service().SetFailLoad(true);
    // A null callback is allowed: the ad is shown and its result goes nowhere.
    ads().ShowRewardedAd(nullptr);
    world().Frames(2);
    house->screen()->OnClickClose();
    RunAd();
    EXPECT_FALSE(ads().IsReady(AdsType::Rewarded));
    // Starts as Finished, so Failed can only have been set by the callback, which runs inside the
    // call.
    AdsResultType result = AdsResultType::Finished;
    ads().ShowRewardedAd([&result](AdsResultType result_) { result = result_; });
    EXPECT_EQ(result, AdsResultType::Failed);
    // Neither the refused call nor the ad closed after two frames has used a view.
    EXPECT_EQ(ads().rewardCount(), 3);
}

TEST_F(AdsTest, WithoutUnitIdsNoAdLoads)
{
    services::AdsSettings settings = HouseSettings();
    settings.rewardedUnitId.clear();
    settings.interstitialUnitId.clear();
    UseHouseAds(false, settings);
    EXPECT_FALSE(ads().IsReady(AdsType::Rewarded));
    EXPECT_FALSE(ads().IsReady(AdsType::Interstitial));
    EXPECT_FALSE(ads().IsReady(AdsType::Banner));
    EXPECT_EQ(house->service().loadError(services::AdKind::REWARDED), "no ad unit id is set");

    settings.applicationId.clear();
    // Without an application id the service does not start at all, and Load is refused even though
    // it can be called.
    services::AdsService unstarted(settings, false);
    EXPECT_FALSE(unstarted.isInitialized());
    EXPECT_FALSE(unstarted.Load(services::AdKind::REWARDED));
}

TEST_F(AdsTest, TestModeUsesTheTestUnitsAndMarksTheAd)
{
    UseHouseAds(true);
    ASSERT_TRUE(house->service().lastRequest());
    // Ads are requested as soon as the provider is set up, the interstitial after the rewarded
    // one, so the interstitial is the latest request here.
    EXPECT_EQ(house->service().lastRequest()->unitId, "test-interstitial");
    EXPECT_EQ(house->service().lastRequest()->testDevices,
              (std::vector<std::string>{services::AdsService::EMULATOR_TEST_DEVICE, "device-7"}));
    ads().ShowRewardedAd(nullptr);
    world().Frames(2);
    ASSERT_NE(house->screen(), nullptr);
    EXPECT_EQ(house->service().showing()->ad.unitId, "test-rewarded");
    EXPECT_TRUE(house->screen()->isTestBadgeVisible());
    house->screen()->OnClickClose();
    RunAd();

    // Going back to normal mode on the same manager must leave nothing of test mode behind: no
    // test devices in the request and no badge on the screen.
    UseHouseAds(false);
    EXPECT_TRUE(house->service().lastRequest()->testDevices.empty());
    ads().ShowRewardedAd(nullptr);
    world().Frames(2);
    EXPECT_FALSE(house->screen()->isTestBadgeVisible());
}

TEST_F(AdsTest, TheAdsRemovalItemStopsInterstitials)
{
    UseHouseAds();
    std::optional<AdsResultType> result;
    ads().ShowInterstitial([&result](AdsResultType result_) { result = result_; });
    world().Frames(2);
    ASSERT_NE(house->screen(), nullptr);
    EXPECT_FALSE(house->screen()->isCloseVisible()) << "an interstitial closes once its countdown ran";
    // With the two frames above this makes 22, past the 12 frames that the 0.2 s countdown takes.
    world().Frames(20);
    EXPECT_TRUE(house->screen()->isCloseVisible());
    house->screen()->OnClickClose();
    RunAd();
    EXPECT_EQ(result, AdsResultType::Finished);
    // Another interstitial is loaded and ready, so the refusal after the purchase cannot come from
    // a missing ad.
    ASSERT_TRUE(ads().IsReady(AdsType::Interstitial));

    // Item 1001 is the one that removes ads. The purchase is answered later, so the result is read
    // after Pump.
    std::optional<BuyResultType> bought;
    shop().BuyItemProcess(shop().GetShopData(1001),
                          [&bought](ShopData*, BuyResultType result_) { bought = result_; });
    world().Pump();
    ASSERT_EQ(bought, BuyResultType::SUCCESS);
    // Cleared, so the Finished from the first ad cannot be mistaken for a new answer.
    result.reset();
    ads().ShowInterstitial([&result](AdsResultType result_) { result = result_; });
    EXPECT_EQ(result, AdsResultType::Failed);
    EXPECT_EQ(house->screen(), nullptr) << "nothing was shown";

    world().Restart();
    // After the restart the house ads must be set up again. They would load and show as before, so
    // the refusal comes from the saved purchase.
    UseHouseAds();
    result.reset();
    ads().ShowInterstitial([&result](AdsResultType result_) { result = result_; });
    EXPECT_EQ(result, AdsResultType::Failed) << "for good: the purchase is remembered";
}

TEST_F(AdsTest, TheAdsRecordComesBackAfterARestart)
{
    // No house ads here: the world's own test provider finishes the ad by itself after its delay,
    // taking the allowance from 3 to 2.
    ads().WatchRewardedAd(nullptr);
    world().Frames(TestAds::delay * 60 + 5);
    world().Pump();
    // Kept before the restart, to show that the time was loaded again and not set anew.
    const AdsManager::TimePoint watched = ads().data().lastRewardReceiveUtcTime;
    ASSERT_EQ(ads().rewardCount(), 2);
    world().Restart();
    EXPECT_EQ(ads().rewardCount(), 2) << "the same day: no refill";
    EXPECT_EQ(ads().data().lastRewardReceiveUtcTime, watched);
    // The record as sent parameters: the count is a number, and the time is text in the same form
    // that FormatTime gives.
    const boost::json::object param = ads().data().GetParam();
    EXPECT_EQ(param.at("adsRewardCount").as_int64(), 2);
    EXPECT_EQ(param.at("adsReceiveTime").as_string(), AdsManager::FormatTime(watched));
}

TEST_F(AdsTest, TimeTexts)
{
    // The smallest time is the first moment of year 1. ParseTime also returns it for text it
    // cannot read, so callers get a time long past instead of an error.
    EXPECT_EQ(AdsManager::FormatTime(AdsManager::MinTime()), "0001-01-01T00:00:00Z");
    const AdsManager::TimePoint time = AdsManager::ParseTime("2026-12-23T06:05:09Z");
    EXPECT_EQ(AdsManager::FormatTime(time), "2026-12-23T06:05:09Z");
    EXPECT_EQ(AdsManager::ParseTime(""), AdsManager::MinTime());
    // A day that does not exist, a space in place of the T, hour 24, plain junk and one character
    // too many: the whole text must match and name a real moment.
    for (const char* bad : {"2026-02-30T00:00:00Z", "2026-12-23 06:05:09", "2026-12-23T24:00:00Z", "junk",
                            "2026-12-23T06:05:09Zx"})
    {
        EXPECT_EQ(AdsManager::ParseTime(bad), AdsManager::MinTime()) << bad;
    }
    EXPECT_TRUE(log.HasError("AdsManager::ParseTime the time text is invalid"));
}

TEST_F(AdsTest, SettingsAreReadAndChecked)
{
    std::string error;
    // A whole number is accepted where a fractional one is stored, as with rewardedSeconds here.
    const std::optional<services::AdsSettings> settings = services::AdsSettings::Parse(
        R"({"applicationId":"a","rewardedUnitId":"r","pictures":["Textures/Shop/NoAdsPack"],"rewardedSeconds":3})",
        error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->applicationId, "a");
    EXPECT_EQ(settings->rewardedSeconds, 3);
    EXPECT_EQ(settings->interstitialSeconds, 5) << "missing keys keep their defaults";
    // The top level must be an object and each value must have its type. A picture path may not
    // climb out with "..", a duration may not be negative, and an id may not contain a line break,
    // which the escaped \n becomes once the JSON is read.
    for (const char* bad :
         {"[1]", "{\"applicationId\":3}", "{\"pictures\":\"x\"}", "{\"pictures\":[\"../x\"]}",
          "{\"rewardedSeconds\":-1}", "{\"testDeviceId\":\"a\\nb\"}", "not json"})
    {
        EXPECT_FALSE(services::AdsSettings::Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

} // namespace
} // namespace mf::test
