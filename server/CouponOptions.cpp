/*
 * Drives coupon refresh and redemption on top of the server manager's requests. ResetCoupon checks
 * the login and the delay, stamps the time and starts _RefreshRoutine, which sends three requests
 * one after another and waits for each through a shared flag. UseCoupon finds the reward in the
 * manager's chart, so the reward rows must have been loaded before the answer to the code comes
 * in.
 */
#include "server/CouponOptions.h"

#include "app/ApplicationManager.h"
#include "app/LogManager.h"
#include "app/ScreenHooks.h"
#include "battle/GameReward.h"
#include "engine/routine/Waits.h"
#include "engine/time/UtcClock.h"
#include "server/ServerManager.h"
#include "tables/StringTable.h"
#include "user/UserManager.h"

#include <memory>

namespace mf
{

namespace
{

bool IsLogin()
{
    const UserLocal* user = UserManager::instance().localUser();
    return user != nullptr && user->isLogin();
}

CouponOptions::TimePoint NowUtc()
{
    return engine::UtcClock::Current().Now();
}

// Waits end of frame by end of frame until the flag is set. A plain pointer: temporaries of a co_await
// expression must not need destruction (the compiler mishandles that); the caller keeps the flag.
engine::Routine WaitFor(const bool* answered_)
{
    // The flag is tested before the first wait, so an answer given on the spot costs no frame.
    while (!*answered_)
        co_await engine::EndOfFrame{};
}

} // namespace

CouponOptions& CouponOptions::instance()
{
    static CouponOptions coupon;
    return coupon;
}

bool CouponOptions::ResetCoupon(std::vector<std::string>* couponList_)
{
    if (!IsLogin())
        return false;
    const TimePoint now = NowUtc();
    // TimePoint::min() means that no refresh has started yet. The limit itself is still refused:
    // after a refresh at 12:00:00, a call at 12:10:00 returns false and one a moment later goes
    // on.
    if (_couponRefreshTime != TimePoint::min() &&
        now <= _couponRefreshTime + std::chrono::minutes(COUPON_REFRESH_DELAY_MIN))
        return false;
    ServerManager* manager = ServerManager::Instance();
    if (manager == nullptr)
    {
        LogManager::LogError("CouponOptions::ResetCoupon there is no server manager.");
        return false;
    }
    // Stamped once a manager is known to exist, so a call that failed above does not use up the
    // delay. The delay counts from the start of the refresh, whatever the requests answer.
    _couponRefreshTime = now;
    // The application root hosts it, so it outlives the options screen; without one, the manager.
    engine::RoutineHost& host = ApplicationManager::Exists()
                                    ? static_cast<engine::RoutineHost&>(*ApplicationManager::instance())
                                    : static_cast<engine::RoutineHost&>(*manager);
    host.StartRoutine(_RefreshRoutine(this, couponList_));
    return true;
}

engine::Routine CouponOptions::_RefreshRoutine(CouponOptions* self_, std::vector<std::string>* couponList_)
{
    self_->_isRefreshing = true;
    ScreenHooks::instance().ShowWaiting();
    if (couponList_ != nullptr)
        couponList_->clear();
    // Each step goes on whatever the previous one answered.
    auto answered = std::make_shared<bool>(false);
    // The callback holds its own share of the flag, so it can still write to it if the routine is
    // gone by the time the answer comes.
    if (ServerManager* manager = ServerManager::Instance())
        manager->RequestGetCouponList([answered](bool) { *answered = true; });
    co_await WaitFor(answered.get());

    // Each request needs a new flag: the old one is already true and would end the next wait at
    // once.
    answered = std::make_shared<bool>(false);
    if (ServerManager* manager = ServerManager::Instance())
        manager->RequestGetChartList([answered](bool) { *answered = true; });
    co_await WaitFor(answered.get());

    answered = std::make_shared<bool>(false);
    // Has to come after the chart list's answer, since GetChartData looks up the entry which that
    // answer adds.
    if (ServerManager* manager = ServerManager::Instance())
        manager->RequestGetChartContents(manager->chart().GetChartData(ChartType::CouponReward),
                                         [answered](bool) { *answered = true; });
    co_await WaitFor(answered.get());

    ScreenHooks::instance().HideWaiting();
    self_->_isRefreshing = false;
}

void CouponOptions::UseCoupon(const std::string& couponCode_)
{
    if (!IsLogin())
        return;
    ServerManager* manager = ServerManager::Instance();
    if (manager == nullptr)
    {
        LogManager::LogError("CouponOptions::UseCoupon there is no server manager.");
        return;
    }
    ScreenHooks::instance().ShowWaiting();
    // The lambda captures nothing and looks up the manager and the user anew, because the answer
    // comes later and either may be gone by then.
    manager->RequestUseCoupon(
        couponCode_,
        [](bool success_, int couponID_)
        {
            ScreenHooks::instance().HideWaiting();
            if (!success_)
            {
                ScreenHooks::instance().OpenOneButton(
                    StringTable::Get(StringTable::ID::POPUP_MESSAGE_INVALID_COUPON_NUMBER));
                return;
            }
            ServerManager* current = ServerManager::Instance();
            // Coupon id 0, which an answer without a usable id yields, matches no row, because
            // SetChartContents drops rows without a positive coupon number. Such an answer ends in
            // the warning below.
            const RewardData* data = current != nullptr ? current->chart().GetRewardData(couponID_) : nullptr;
            UserLocal* user = UserManager::instance().localUser();
            if (data != nullptr && user != nullptr)
            {
                GameReward reward;
                reward.ResetData(data->rewardID);
                user->mail().Add(&reward);
            }
            else
            {
                LogManager::LogWarning("CouponOptions::UseCoupon the coupon {0} has no reward row.",
                                       couponID_);
            }
            ScreenHooks::instance().OpenOneButton(StringTable::Get(StringTable::ID::POPUP_MESSAGE_ADD_MAIL));
        });
}

} // namespace mf
