/*
 * Limits rewarded ads by a stored count and the time of the last reward, and runs the provider's
 * ad routines. WatchRewardedAd goes through ShowRewardedAd, whose callback gets the provider's
 * results one by one: Rewarded takes a view and stamps the time, Finished starts the payout
 * routine, which mails the roll and writes the record. Update refills the count from the same two
 * values, so they must change together. A provider must be set through Initialize before an ad can
 * be ready.
 */
#include "shop/AdsManager.h"

#include "app/LogManager.h"
#include "engine/Engine.h"
#include "engine/routine/Waits.h"
#include "shop/HouseAds.h"
#include "shop/RandomBoxRoll.h"
#include "shop/ShopManager.h"
#include "tables/ConstTable.h"
#include "tables/RewardTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UIManager.h"
#include "user/IOProcessAbstract.h"
#include "user/IOProcessManager.h"
#include "user/UserManager.h"

#include <boost/json/object.hpp>
#include <cstdio>
#include <fmt/format.h>

namespace mf
{

using namespace std::chrono;

AdsManager::TimePoint AdsManager::MinTime()
{
    return TimePoint{sys_days{year{1} / January / 1}};
}

std::string AdsManager::FormatTime(TimePoint time_)
{
    // Floor rounds down for times before 1970 too, so the time of day left over is never negative.
    // MinTime comes out as 0001-01-01T00:00:00Z.
    const sys_days day = floor<days>(time_);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{time_ - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

AdsManager::TimePoint AdsManager::ParseTime(const std::string& text_)
{
    if (text_.empty())
        return MinTime();
    int y = 0;
    unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char end = 0;
    // The seventh field catches the closing Z. The length test below refuses trailing text and
    // shortened fields: 2024-1-05T00:00:00Z reads as seven fields but has 19 characters, not 20.
    const int read = std::sscanf(text_.c_str(), "%4d-%2u-%2uT%2u:%2u:%2u%c", &y, &mo, &d, &h, &mi, &s, &end);
    const year_month_day date{year{y}, month{mo}, day{d}};
    if (read != 7 || end != 'Z' || text_.size() != 20 || !date.ok() || y < 1 || h > 23 || mi > 59 || s > 59)
    {
        LogManager::LogError("AdsManager::ParseTime the time text is invalid. text : {0}", text_);
        return MinTime();
    }
    return TimePoint{sys_days{date}} + hours{h} + minutes{mi} + seconds{s};
}

AdsManager::TimePoint AdsManager::NowUtc()
{
    return floor<seconds>(IOProcessAbstract::NowUtc());
}

long long AdsManager::DayNumber(TimePoint time_)
{
    // Counts calendar days, not spans of 24 hours: 23:59 and 00:01 two minutes later are one day
    // apart.
    return (floor<days>(time_) - floor<days>(MinTime())).count();
}

boost::json::object AdsManager::Data::GetParam() const
{
    boost::json::object param;
    param["adsRewardCount"] = rewardCount;
    param["adsReceiveTime"] = FormatTime(lastRewardReceiveUtcTime);
    return param;
}

void AdsManager::Awake()
{
    Singleton<AdsManager>::Awake();
    // An instance that is not the current one stops here, before it can register as owner of the
    // ads record.
    if (!Verify() || Instance() != this)
        return;
    engine::Object::DontDestroyOnLoad(&GetObject());
    // The application root ticks it, after the quests and before the save queue, once it has started;
    // the engine's own per-frame call stays off. Its routines run all the same.
    SetEnabled(false);
    RecordOwners::SetAdsOwner(this);
}

void AdsManager::OnDestroy()
{
    // The routines use this object and a raw pointer to the provider, so they stop before the
    // provider is released.
    StopAllRoutines();
    if (RecordOwners::ads() == this)
        RecordOwners::SetAdsOwner(nullptr);
    _ads.reset();
    Singleton<AdsManager>::OnDestroy();
}

void AdsManager::Initialize(bool isTest_, services::AdsSettings settings_)
{
    Initialize(std::make_unique<HouseAds>(std::move(settings_), isTest_));
}

void AdsManager::Initialize(std::unique_ptr<IAdsProvider> provider_)
{
    // A running ad routine still points at the old provider, so it must stop before the
    // replacement destroys that provider.
    StopAllRoutines();
    _ads = std::move(provider_);
}

bool AdsManager::IsReady(AdsType adsType_) const
{
    return _ads != nullptr && _ads->IsReady(adsType_);
}

void AdsManager::Update()
{
    const ConstTable* constants = TableManager::instance().constTable();
    if (constants == nullptr)
        return;
    // With 5 views a day, 2 left and the last reward yesterday, the count becomes 5. The first
    // reward today makes it 4 and moves the time to today, which ends the refill until the next
    // UTC day.
    const int perDay = constants->adsRewardCountPerDay();
    // A count above the allowance (from a saved record) is kept: the refill only ever adds views.
    if (DayNumber(_data.lastRewardReceiveUtcTime) < DayNumber(NowUtc()) && _data.rewardCount < perDay)
        _data.rewardCount = perDay;
}

void AdsManager::ShowRewardedAd(IAdsProvider::Callback callback_)
{
    // IsReady also covers a missing provider. The waiting time is not tested here;
    // IsRewardedAdAvailable answers for it.
    if (_data.rewardCount <= 0 || !IsReady(AdsType::Rewarded))
    {
        if (callback_)
            callback_(AdsResultType::Failed);
        return;
    }
    StartRoutine(_ads->ShowRewardedAd(
        [this, callback_](AdsResultType result_)
        {
            if (result_ == AdsResultType::Rewarded)
            {
                // Count and time change together: with the old day left in place, the next Update
                // would give the view back. Both are set before the caller hears of the reward.
                --_data.rewardCount;
                _data.lastRewardReceiveUtcTime = NowUtc();
            }
            if (callback_)
                callback_(result_);
        }));
}

void AdsManager::ShowInterstitial(IAdsProvider::Callback callback_)
{
    const ConstTable* constants = TableManager::instance().constTable();
    // Without the constants or the shop entry the removal item counts as not owned, and the
    // interstitial may show.
    const ShopData* removal = constants != nullptr
                                  ? ShopManager::instance().GetShopData(constants->adsRemovePackShopID())
                                  : nullptr;
    if ((removal == nullptr || !removal->purchase) && IsReady(AdsType::Interstitial))
    {
        StartRoutine(_ads->ShowInterstitial(
            [callback_](AdsResultType result_)
            {
                if (callback_)
                    callback_(result_);
            }));
        return;
    }
    if (callback_)
        callback_(AdsResultType::Failed);
}

AdsManager::TimePoint AdsManager::GetNextActiveRewardedAdTime(TimePoint now_) const
{
    // With views left, a reward at 10:00 and a delay of 30 minutes give 10:30; a last reward at
    // MinTime gives a time long past, so there is no wait. With none left, 14:20 gives the coming
    // midnight, and exactly midnight gives the one a day later.
    if (_data.rewardCount > 0)
    {
        const ConstTable* constants = TableManager::instance().constTable();
        const int delay = constants != nullptr ? constants->adsNextDealyMinuteTime() : 0;
        return _data.lastRewardReceiveUtcTime + minutes{delay};
    }
    return TimePoint{floor<days>(now_) + days{1}};
}

bool AdsManager::IsRewardedAdAvailable() const
{
    const TimePoint now = NowUtc();
    return _data.rewardCount > 0 && now >= GetNextActiveRewardedAdTime(now);
}

void AdsManager::WatchRewardedAd(std::function<void(bool paid_)> done_)
{
    // Rewarded and Finished arrive in separate calls, so the flag is shared between the callback's
    // copies and the payout routine. Finished without an earlier Rewarded leaves it false, and
    // done_ then hears false.
    auto earned = std::make_shared<bool>(false);
    ShowRewardedAd(
        [this, earned, done_](AdsResultType result_)
        {
            switch (result_)
            {
            case AdsResultType::Rewarded:
                *earned = true;
                break;
            case AdsResultType::Finished:
                StartRoutine(_PayOutRoutine(this, earned, done_));
                break;
            case AdsResultType::Failed:
                if (done_)
                    done_(false);
                break;
            }
        });
}

// The parameters are taken by value so that they live in the coroutine's frame across the wait.
engine::Routine AdsManager::_PayOutRoutine(AdsManager* self_, std::shared_ptr<bool> earned_,
                                           std::function<void(bool)> done_)
{
    co_await engine::EndOfFrame{};
    // An ad closed before its end pays nothing and writes nothing: the view was not counted either.
    const bool paid = *earned_ && self_->PayOutRewardedAd();
    if (paid)
        UILayerMessagePopup::OpenOneButton(StringTable::Get(StringTable::ID::POPUP_MESSAGE_ADD_MAIL),
                                           nullptr);
    if (done_)
        done_(paid);
}

bool AdsManager::PayOutRewardedAd()
{
    // Cleared first, so a missing box or a roll of nothing leaves no reward from the previous
    // payout behind.
    reward.Clear();
    const ConstTable* constants = TableManager::instance().constTable();
    const RandomBoxTable* boxes = TableManager::instance().randomBoxTable();
    const RandomBoxTableInfo* box =
        constants != nullptr && boxes != nullptr ? boxes->GetInfo(constants->adsRewardRandomID()) : nullptr;
    if (box == nullptr)
        LogManager::LogError("AdsManager::PayOutRewardedAd the ads random box does not exist.");
    UserLocal* user = UserManager::instance().localUser();
    if (box != nullptr && user != nullptr)
    {
        const int rewardID = RandomBoxRoll::Roll(*box);
        if (rewardID != RandomBoxRoll::NOTHING)
            reward.ResetData(rewardID);
        if (!reward.rewardDataList().empty())
            user->mail().Add(&reward);
    }
    // The view was used up either way; the count and the time go out now.
    IOProcessManager::instance().WriteData(IOProcessType::ADS, nullptr);
    return true;
}

void AdsManager::ResetFromServer(const IOPAdsData& data_)
{
    _data.rewardCount = data_.rewardCount;
    // Unreadable text becomes MinTime, so the next Update tops up a count below the daily
    // allowance.
    _data.lastRewardReceiveUtcTime = ParseTime(data_.lastRewardReceiveUtcTime);
    UIManager& ui = UIManager::instance();
    if (ui.IsActiveLayer(UILayerType::LOBBY_HOME))
        ui.RefreshUILayer(UILayerType::LOBBY_HOME);
}

IOPAdsData AdsManager::GetAdsRecord() const
{
    return {_data.rewardCount, FormatTime(_data.lastRewardReceiveUtcTime)};
}

} // namespace mf
