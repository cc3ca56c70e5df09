#include "backend/api/wire.h"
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
    return ApiAnswer{200, json::object{{api::keyToken, grant_.token},
                                       {api::keyExpiresAt, UtcText(grant_.expiresAtMs)},
                                       {api::keyGamerId, std::to_string(grant_.userId)}}};
}

} // namespace

void AddAccountRoutes(Router& router_, Backend& backend_)
{
    Accounts& accounts = backend_.accounts();

    router_.Add("GET", api::pathVersion, Access::PUBLIC,
                [&backend_](ApiCall&) {
                    return ApiAnswer{200, backend_.content().Version()};
                });
    router_.Add(
        "GET", api::pathTime, Access::PUBLIC,
        [&backend_](ApiCall&)
        {
            int64_t now = backend_.clock().NowMs();
            return ApiAnswer{200, json::object{{api::keyUtcTime, UtcText(now)}, {api::keyUnixMs, now}}};
        });

    router_.Add("POST", api::pathSignUp, Access::PUBLIC,
                [&accounts](ApiCall& call_)
                {
                    accounts.SignUp(call_.Text(api::keyId), call_.Text(api::keyPassword));
                    return ApiAnswer{201, json::object()};
                });
    router_.Add("POST", api::pathSignIn, Access::PUBLIC,
                [&accounts](ApiCall& call_)
                {
                    return SessionAnswer(accounts.SignIn(call_.Text(api::keyId), call_.Text(api::keyPassword),
                                                         call_.clientAddress));
                });
    router_.Add("POST", api::pathFederatedSignIn, Access::PUBLIC,
                [&accounts](ApiCall& call_)
                {
                    std::string federation = call_.OptionalText(api::keyFederation);
                    return SessionAnswer(accounts.FederatedSignIn(
                        call_.Text(api::keyToken),
                        federation.empty() ? std::string(api::federationGoogle) : federation));
                });

    router_.Add("GET", api::pathUser, Access::SESSION,
                [&accounts](ApiCall& call_)
                {
                    AccountRecord account = accounts.UserInfo(call_.userId);
                    json::object row{{api::keyGamerId, std::to_string(account.userId)},
                                     {api::keyNickname, account.nickname},
                                     {api::keyFederation, account.federation.empty()
                                                              ? std::string(api::federationCustom)
                                                              : account.federation},
                                     {api::keyInDate, UtcText(account.createdAt)}};
                    if (!account.loginId.empty())
                    {
                        row[api::keyId] = account.loginId;
                    }
                    return ApiAnswer{200, json::object{{api::keyRow, std::move(row)}}};
                });
    router_.Add("POST", api::pathNicknameCheck, Access::SESSION,
                [&accounts](ApiCall& call_)
                {
                    accounts.CheckNickname(call_.Text(api::keyNickname));
                    return ApiAnswer{200, json::object()};
                });
    router_.Add("POST", api::pathNickname, Access::SESSION,
                [&accounts](ApiCall& call_)
                {
                    accounts.SetNickname(call_.userId, call_.Text(api::keyNickname), true);
                    return ApiAnswer{201, json::object()};
                });
    router_.Add("PUT", api::pathNickname, Access::SESSION,
                [&accounts](ApiCall& call_)
                {
                    accounts.SetNickname(call_.userId, call_.Text(api::keyNickname), false);
                    return ApiAnswer{200, json::object()};
                });

    // The games-service stand-in lives under its own path and signs with its own key.
    router_.Add("GET", api::pathGamesKeys, Access::PUBLIC,
                [&backend_](ApiCall&)
                {
                    if (backend_.gamesService() == nullptr)
                    {
                        throw NotFound("the games service is not hosted here");
                    }
                    return ApiAnswer{
                        200, json::object{{api::keyPublicKey,
                                           Crypto::ToBase64(backend_.gamesService()->publicKey(), false)},
                                          {api::keyIssuer, backend_.settings().gamesServiceIssuer}}};
                });
    router_.Add("POST", api::pathGamesDeviceToken, Access::PUBLIC,
                [&backend_](ApiCall& call_)
                {
                    if (backend_.gamesService() == nullptr)
                    {
                        throw NotFound("the games service is not hosted here");
                    }
                    std::string publicKey = call_.Text(api::keyPublicKey);
                    std::string token = backend_.gamesService()->IssueToken(
                        publicKey, call_.Integer(api::keyTimestamp), call_.Text(api::keySignature));
                    auto raw = Crypto::FromBase64(publicKey);
                    return ApiAnswer{
                        200, json::object{{api::keyIdToken, token},
                                          {api::keyAccountId, GamesService::AccountOf(raw.value_or(""))}}};
                });
}

} // namespace backend
