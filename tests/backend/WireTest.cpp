// The service answers on the paths the game's client takes from backend/api/wire.h.
#include "backend/api/wire.h"

#include "ClockedBackend.h"
#include "Player.h"

#include <gtest/gtest.h>

namespace json = boost::json;

namespace backend::test
{

namespace
{

// Only the routing is judged here. A call may fail for its content, such as a missing field or an
// unknown row, and still pass, as long as the service knows the path and the method.
TEST(WireTest, EveryPathOfTheWireIsACallOfTheService)
{
    ClockedBackend service({"--games-service-signing-key", GamesSigningKey()});
    std::string token = service.SignUpAndIn("wired");
    // The table name is joined straight onto PATH_TABLES, while the chart and rank paths below add
    // their own slash before an id.
    const std::string table = std::string(api::PATH_TABLES) + std::string(api::DATA_TABLES[0]);
    // The method is part of the check, so a path with several methods is listed once for each: the
    // nickname with POST and PUT, for example. The ids "1" and "u" are placeholders and need not
    // exist.
    const std::vector<std::pair<std::string, std::string>> calls = {
        {"GET", std::string(api::PATH_VERSION)},
        {"GET", std::string(api::PATH_TIME)},
        {"POST", std::string(api::PATH_SIGN_UP)},
        {"POST", std::string(api::PATH_SIGN_IN)},
        {"POST", std::string(api::PATH_FEDERATED_SIGN_IN)},
        {"GET", std::string(api::PATH_USER)},
        {"POST", std::string(api::PATH_NICKNAME_CHECK)},
        {"POST", std::string(api::PATH_NICKNAME)},
        {"PUT", std::string(api::PATH_NICKNAME)},
        {"POST", table},
        {"GET", table},
        {"PUT", table + "/1"},
        {"DELETE", table + "/1"},
        {"GET", std::string(api::PATH_CHARTS)},
        {"GET", std::string(api::PATH_CHARTS) + "/1"},
        {"GET", std::string(api::PATH_COUPONS)},
        {"POST", std::string(api::PATH_COUPON_USE)},
        {"POST", std::string(api::PATH_MAIL_RECEIVE)},
        {"GET", std::string(api::PATH_REALTIME_RANKS)},
        {"PUT", std::string(api::PATH_REALTIME_RANK_UPDATE)},
        {"GET", std::string(api::PATH_REALTIME_RANKS) + "/u"},
        {"GET", std::string(api::PATH_REALTIME_RANKS) + "/u/me"},
        {"GET", std::string(api::PATH_PERIODIC_RANKS)},
        {"GET", std::string(api::PATH_PERIODIC_RANKS) + "/u/me"},
        {"POST", std::string(api::PATH_LOGS)},
        {"GET", std::string(api::PATH_GAMES_KEYS)},
        {"POST", std::string(api::PATH_GAMES_DEVICE_TOKEN)},
    };
    for (const auto& [method, path] : calls)
    {
        // Every call gets the same empty object and the token, whether or not it uses them.
        HttpResponse answer = service.Call(method, path, json::object(), token);
        // The text tells an unknown path from a known path whose row is missing, which the status
        // alone might not show. A 405 means that the path exists but not with this method.
        EXPECT_TRUE(answer.body.find("no such call") == std::string::npos && answer.status != 405)
            << method << " " << path << ": " << answer.status << " " << answer.body;
    }
}

} // namespace

} // namespace backend::test
