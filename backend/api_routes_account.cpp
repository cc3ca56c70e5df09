/*
 * Registers the calls for version and time, sign-up and sign-in, the player's profile and
 * nickname, and the hosted games service. Each handler takes its fields from the ApiCall, passes
 * them to the accounts, content or games service object of the backend, and shapes the result as
 * JSON. Handlers catch nothing, so a Failure thrown below them reaches the router, which makes the
 * error answer. Sign-in calls are public and return a token; the profile and nickname calls run
 * under session access and take the player from userId, not from the body.
 */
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

// Formats milliseconds since the Unix epoch as UTC text with a three-digit fraction. For 61005,
// the division gives 61 seconds and the remainder 5, so the text ends in "00:01:01.005Z". The
// split assumes a time that is not negative.
std::string UtcText(int64_t ms_)
{
    std::time_t seconds = static_cast<std::time_t>(ms_ / 1000);
    std::tm tm{};
    // gmtime_r fills the local tm; plain gmtime returns shared static storage, which another
    // thread could overwrite.
    gmtime_r(&seconds, &tm);
    char text[40];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", &tm);
    return fmt::format("{0}.{1:03d}Z", text, static_cast<int>(ms_ % 1000));
}

// Both sign-in calls answer through here, so their shape stays the same. The user id goes out as
// text, which keeps ids above 2^53 exact for readers that hold numbers as doubles.
ApiAnswer SessionAnswer(const SessionGrant& grant_)
{
    return ApiAnswer{200, json::object{{api::KEY_TOKEN, grant_.token},
                                       {api::KEY_EXPIRES_AT, UtcText(grant_.expiresAtMs)},
                                       {api::KEY_GAMER_ID, std::to_string(grant_.userId)}}};
}

} // namespace

void AddAccountRoutes(Router& router_, Backend& backend_)
{
    // The handlers keep references to the backend and its accounts, so the backend must outlive
    // the router.
    Accounts& accounts = backend_.accounts();

    router_.Add("GET", api::PATH_VERSION, Access::PUBLIC,
                [&backend_](ApiCall&) {
                    return ApiAnswer{200, backend_.content().Version()};
                });
    router_.Add(
        "GET", api::PATH_TIME, Access::PUBLIC,
        [&backend_](ApiCall&)
        {
            // The clock is read once, so both fields describe the same instant.
            int64_t now = backend_.clock().NowMs();
            return ApiAnswer{200, json::object{{api::KEY_UTC_TIME, UtcText(now)}, {api::KEY_UNIX_MS, now}}};
        });

    router_.Add("POST", api::PATH_SIGN_UP, Access::PUBLIC,
                [&accounts](ApiCall& call_)
                {
                    // Signing up yields no token: the player still has to sign in to get a
                    // session.
                    accounts.SignUp(call_.Text(api::KEY_ID), call_.Text(api::KEY_PASSWORD));
                    return ApiAnswer{201, json::object()};
                });
    router_.Add("POST", api::PATH_SIGN_IN, Access::PUBLIC,
                [&accounts](ApiCall& call_)
                {
                    // The address passed along is the one Dispatch settled on, so behind a proxy
                    // it depends on the router's forwarding settings.
                    return SessionAnswer(accounts.SignIn(call_.Text(api::KEY_ID),
                                                         call_.Text(api::KEY_PASSWORD), call_.clientAddress));
                });
    router_.Add("POST", api::PATH_FEDERATED_SIGN_IN, Access::PUBLIC,
                [&accounts](ApiCall& call_)
                {
                    // A missing, null or empty federation selects FEDERATION_GOOGLE; a value that
                    // is not text is still refused.
                    std::string federation = call_.OptionalText(api::KEY_FEDERATION);
                    return SessionAnswer(accounts.FederatedSignIn(
                        call_.Text(api::KEY_TOKEN),
                        federation.empty() ? std::string(api::FEDERATION_GOOGLE) : federation));
                });

    router_.Add("GET", api::PATH_USER, Access::SESSION,
                [&accounts](ApiCall& call_)
                {
                    AccountRecord account = accounts.UserInfo(call_.userId);
                    // An account stored with an empty federation is reported as FEDERATION_CUSTOM,
                    // so clients don't see an empty value.
                    json::object row{{api::KEY_GAMER_ID, std::to_string(account.userId)},
                                     {api::KEY_NICKNAME, account.nickname},
                                     {api::KEY_FEDERATION, account.federation.empty()
                                                               ? std::string(api::FEDERATION_CUSTOM)
                                                               : account.federation},
                                     {api::KEY_IN_DATE, UtcText(account.createdAt)}};
                    // The id is left out, not sent empty, for an account without a login id.
                    if (!account.loginId.empty())
                    {
                        row[api::KEY_ID] = account.loginId;
                    }
                    return ApiAnswer{200, json::object{{api::KEY_ROW, std::move(row)}}};
                });
    router_.Add("POST", api::PATH_NICKNAME_CHECK, Access::SESSION,
                [&accounts](ApiCall& call_)
                {
                    accounts.CheckNickname(call_.Text(api::KEY_NICKNAME));
                    return ApiAnswer{200, json::object()};
                });
    router_.Add("POST", api::PATH_NICKNAME, Access::SESSION,
                [&accounts](ApiCall& call_)
                {
                    // POST passes true and answers 201; the PUT route below passes false and
                    // answers 200. Otherwise the two are alike.
                    accounts.SetNickname(call_.userId, call_.Text(api::KEY_NICKNAME), true);
                    return ApiAnswer{201, json::object()};
                });
    router_.Add("PUT", api::PATH_NICKNAME, Access::SESSION,
                [&accounts](ApiCall& call_)
                {
                    accounts.SetNickname(call_.userId, call_.Text(api::KEY_NICKNAME), false);
                    return ApiAnswer{200, json::object()};
                });

    // The games-service stand-in lives under its own path and signs with its own key.
    router_.Add("GET", api::PATH_GAMES_KEYS, Access::PUBLIC,
                [&backend_](ApiCall&)
                {
                    // The route is registered even when no games service is hosted, so the pointer
                    // has to be checked on each call before use.
                    if (backend_.gamesService() == nullptr)
                    {
                        throw NotFound("the games service is not hosted here");
                    }
                    return ApiAnswer{
                        200, json::object{{api::KEY_PUBLIC_KEY,
                                           Crypto::ToBase64(backend_.gamesService()->publicKey(), false)},
                                          {api::KEY_ISSUER, backend_.settings().gamesServiceIssuer}}};
                });
    router_.Add("POST", api::PATH_GAMES_DEVICE_TOKEN, Access::PUBLIC,
                [&backend_](ApiCall& call_)
                {
                    if (backend_.gamesService() == nullptr)
                    {
                        throw NotFound("the games service is not hosted here");
                    }
                    std::string publicKey = call_.Text(api::KEY_PUBLIC_KEY);
                    // The token is issued first, so a Failure thrown there ends the call before an
                    // account id is worked out.
                    std::string token = backend_.gamesService()->IssueToken(
                        publicKey, call_.Integer(api::KEY_TIMESTAMP), call_.Text(api::KEY_SIGNATURE));
                    // IssueToken takes the key as the base64 text that was sent, while AccountOf
                    // takes its decoded bytes.
                    auto raw = Crypto::FromBase64(publicKey);
                    return ApiAnswer{
                        200, json::object{{api::KEY_ID_TOKEN, token},
                                          {api::KEY_ACCOUNT_ID, GamesService::AccountOf(raw.value_or(""))}}};
                });
}

} // namespace backend
