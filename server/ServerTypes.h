#pragma once
// The kinds the backend commands name: what failed (its number is shown in the error message), the
// event logs, the sign-in kinds and the server-side charts. Member names are the backend's names.

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace mf
{

enum class ErrorType : std::int32_t
{
    Chart = 0,
    Coupon = 1,
    SaveGameData = 2,
    LoadGameData = 3,
    DeleteGameData = 4,
    Nickname = 5,
    Rank = 6,
    UserInfo = 7,
    Log = 8,
    Mail = 9,
    Login = 10,
    SignUp = 11,
};
BOOST_DESCRIBE_ENUM(ErrorType, Chart, Coupon, SaveGameData, LoadGameData, DeleteGameData, Nickname, Rank,
                    UserInfo, Log, Mail, Login, SignUp)

// The member's name is the name of the backend log it is written to.
enum class LogType : std::int32_t
{
    BuyItem = 0,
    Mail = 1,
    GameResult = 2,
};
BOOST_DESCRIBE_ENUM(LogType, BuyItem, Mail, GameResult)

enum class LoginType : std::int32_t
{
    Google = 0,
    Apple = 1,
    Custom = 2,
};
BOOST_DESCRIBE_ENUM(LoginType, Google, Apple, Custom)

// The member's name is the chart's name on the backend.
enum class ChartType : std::int32_t
{
    Reward = 0,
    CouponReward = 1,
};
BOOST_DESCRIBE_ENUM(ChartType, Reward, CouponReward)

} // namespace mf
