#include "backend/api_routes.h"
#include "backend/core_clock.h"
#include "backend/core_columns.h"
#include "backend/core_failure.h"

#include <boost/json.hpp>
#include <ctime>
#include <fmt/format.h>

namespace json = boost::json;

namespace backend
{

namespace
{

std::string UtcText(int64_t ms_)
{
    std::time_t seconds = static_cast<std::time_t>(ms_ / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[40];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", &tm);
    return fmt::format("{0}.{1:03d}Z", text, static_cast<int>(ms_ % 1000));
}

ApiAnswer SessionAnswer(const SessionGrant& grant_)
{
    return ApiAnswer{200, json::object{{"token", grant_.token},
                                       {"expiresAt", UtcText(grant_.expiresAtMs)},
                                       {"gamerId", std::to_string(grant_.userId)}}};
}

} // namespace

void AddAccountRoutes(Router& router_, Backend& backend_)
{
    Accounts& accounts = backend_.accounts();

    router_.Add("GET", "/v1/version", Access::PUBLIC,
                [&backend_](ApiCall&) {
                    return ApiAnswer{200, backend_.content().Version()};
                });
    router_.Add("GET", "/v1/time", Access::PUBLIC,
                [&backend_](ApiCall&)
                {
                    int64_t now = backend_.clock().NowMs();
                    return ApiAnswer{200, json::object{{"utcTime", UtcText(now)}, {"unixMs", now}}};
                });

    router_.Add("POST", "/v1/auth/signup", Access::PUBLIC,
                [&accounts](ApiCall& call_)
                {
                    accounts.SignUp(call_.Text("id"), call_.Text("password"));
                    return ApiAnswer{201, json::object()};
                });
    router_.Add("POST", "/v1/auth/signin", Access::PUBLIC,
                [&accounts](ApiCall& call_) {
                    return SessionAnswer(
                        accounts.SignIn(call_.Text("id"), call_.Text("password"), call_.clientAddress));
                });
    router_.Add("POST", "/v1/auth/federated", Access::PUBLIC,
                [&accounts](ApiCall& call_)
                {
                    std::string federation = call_.OptionalText("federation");
                    return SessionAnswer(accounts.FederatedSignIn(
                        call_.Text("token"), federation.empty() ? "google" : federation));
                });

    router_.Add("GET", "/v1/user", Access::SESSION,
                [&accounts](ApiCall& call_)
                {
                    AccountRecord account = accounts.UserInfo(call_.userId);
                    json::object row{
                        {"gamerId", std::to_string(account.userId)},
                        {"nickname", account.nickname},
                        {"federation", account.federation.empty() ? "custom" : account.federation},
                        {"inDate", UtcText(account.createdAt)}};
                    if (!account.loginId.empty())
                    {
                        row["id"] = account.loginId;
                    }
                    return ApiAnswer{200, json::object{{"row", std::move(row)}}};
                });
    router_.Add("POST", "/v1/user/nickname/check", Access::SESSION,
                [&accounts](ApiCall& call_)
                {
                    accounts.CheckNickname(call_.Text("nickname"));
                    return ApiAnswer{200, json::object()};
                });
    router_.Add("POST", "/v1/user/nickname", Access::SESSION,
                [&accounts](ApiCall& call_)
                {
                    accounts.SetNickname(call_.userId, call_.Text("nickname"), true);
                    return ApiAnswer{201, json::object()};
                });
    router_.Add("PUT", "/v1/user/nickname", Access::SESSION,
                [&accounts](ApiCall& call_)
                {
                    accounts.SetNickname(call_.userId, call_.Text("nickname"), false);
                    return ApiAnswer{200, json::object()};
                });

    // The games-service stand-in lives under its own path and signs with its own key.
    router_.Add("GET", "/games/v1/keys", Access::PUBLIC,
                [&backend_](ApiCall&)
                {
                    if (backend_.gamesService() == nullptr)
                    {
                        throw NotFound("the games service is not hosted here");
                    }
                    return ApiAnswer{
                        200, json::object{
                                 {"publicKey", Crypto::ToBase64(backend_.gamesService()->publicKey(), false)},
                                 {"issuer", backend_.settings().gamesServiceIssuer}}};
                });
    router_.Add("POST", "/games/v1/token", Access::PUBLIC,
                [&backend_](ApiCall& call_)
                {
                    if (backend_.gamesService() == nullptr)
                    {
                        throw NotFound("the games service is not hosted here");
                    }
                    std::string publicKey = call_.Text("publicKey");
                    std::string token = backend_.gamesService()->IssueToken(
                        publicKey, call_.Integer("timestamp"), call_.Text("signature"));
                    auto raw = Crypto::FromBase64(publicKey);
                    return ApiAnswer{200,
                                     json::object{{"idToken", token},
                                                  {"accountId", GamesService::AccountOf(raw.value_or(""))}}};
                });
}

} // namespace backend
