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

TEST(WireTest, EveryPathOfTheWireIsACallOfTheService)
{
    ClockedBackend service({"--games-service-signing-key", GamesSigningKey()});
    std::string token = service.SignUpAndIn("wired");
    const std::string table = std::string(api::pathTables) + std::string(api::dataTables[0]);
    const std::vector<std::pair<std::string, std::string>> calls = {
        {"GET", std::string(api::pathVersion)},
        {"GET", std::string(api::pathTime)},
        {"POST", std::string(api::pathSignUp)},
        {"POST", std::string(api::pathSignIn)},
        {"POST", std::string(api::pathFederatedSignIn)},
        {"GET", std::string(api::pathUser)},
        {"POST", std::string(api::pathNicknameCheck)},
        {"POST", std::string(api::pathNickname)},
        {"PUT", std::string(api::pathNickname)},
        {"POST", table},
        {"GET", table},
        {"PUT", table + "/1"},
        {"DELETE", table + "/1"},
        {"GET", std::string(api::pathCharts)},
        {"GET", std::string(api::pathCharts) + "/1"},
        {"GET", std::string(api::pathCoupons)},
        {"POST", std::string(api::pathCouponUse)},
        {"POST", std::string(api::pathMailReceive)},
        {"GET", std::string(api::pathRealtimeRanks)},
        {"PUT", std::string(api::pathRealtimeRankUpdate)},
        {"GET", std::string(api::pathRealtimeRanks) + "/u"},
        {"GET", std::string(api::pathRealtimeRanks) + "/u/me"},
        {"GET", std::string(api::pathPeriodicRanks)},
        {"GET", std::string(api::pathPeriodicRanks) + "/u/me"},
        {"POST", std::string(api::pathLogs)},
        {"GET", std::string(api::pathGamesKeys)},
        {"POST", std::string(api::pathGamesDeviceToken)},
    };
    for (const auto& [method, path] : calls)
    {
        HttpResponse answer = service.Call(method, path, json::object(), token);
        EXPECT_TRUE(answer.body.find("no such call") == std::string::npos && answer.status != 405)
            << method << " " << path << ": " << answer.status << " " << answer.body;
    }
}

} // namespace

} // namespace backend::test
