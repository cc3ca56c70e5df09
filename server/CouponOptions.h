#pragma once
// The coupon functions of the options screen: refreshing the coupon data (the coupon list, the chart
// list, then the coupon reward chart) at most once every 10 minutes while signed in, and redeeming a
// code the player typed, whose reward goes to the mail box.

#include "engine/routine/Routine.h"

#include <chrono>
#include <string>
#include <vector>

namespace mf
{

class CouponOptions
{
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr int COUPON_REFRESH_DELAY_MIN = 10;

    // The options screen's one; the server manager's UnInitialize makes it new again.
    static CouponOptions& instance();

    // Starts the refresh when signed in and the last one is more than 10 minutes old; the refresh
    // clears couponList_ first, and the list must outlive it. True when it started.
    bool ResetCoupon(std::vector<std::string>* couponList_);
    // Signed in only: sends the code; the answer opens 908035 (the reward, if the coupon has one, is in
    // the mail box) or 908034.
    void UseCoupon(const std::string& couponCode_);
    // When the current refresh finished (or none runs).
    bool isRefreshing() const { return _isRefreshing; }
    TimePoint couponRefreshTime() const { return _couponRefreshTime; }

private:
    static engine::Routine _RefreshRoutine(CouponOptions* self_, std::vector<std::string>* couponList_);

    TimePoint _couponRefreshTime = TimePoint::min();
    bool _isRefreshing = false;
};

} // namespace mf
