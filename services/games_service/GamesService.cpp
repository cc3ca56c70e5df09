/*
 * Signs the device in to the games service and holds the resulting ID token in memory. Configure
 * must succeed before Activate takes effect, and Authenticate then signs a timestamp with the
 * device key and posts it through HttpWorker. The answer arrives in a later Poll of that worker,
 * where OnAnswer stores the token and Finish tells every waiting caller. Callers that arrive
 * during a sign-in share its outcome, and even outcomes known at once take the Poll route, so no
 * callback runs inside Authenticate.
 */
#include "services/games_service/GamesService.h"

#include "backend/api/wire.h"
#include "engine/core/Log.h"
#include "engine/time/UtcClock.h"
#include "services/backend_client/ServiceAddress.h"
#include "services/games_service/DeviceKey.h"

#include <boost/json.hpp>
#include <chrono>
#include <sodium.h>

namespace json = boost::json;
namespace api = backend::api;

namespace services
{

namespace
{

// Tokens and signed timestamps are the backend's to judge, by its own clock: they are read against the
// system clock, never against the game's clock (which tests and replays move freely).
int64_t NowSeconds()
{
    return engine::SystemUtcClock{}.NowUnixSeconds();
}

// The "exp" of a compact signed token's payload; 0 when it has none. The token's signature is the
// backend's to check; this only tells when to ask for a new one.
int64_t ExpiryOf(const std::string& token_)
{
    auto first = token_.find('.');
    // Passing npos on avoids npos + 1, which wraps to 0 and would restart the search at the
    // beginning. For "aaa.bbb.ccc" the dots are at 3 and 7, so the payload is 3 characters from
    // offset 4.
    auto second = first == std::string::npos ? first : token_.find('.', first + 1);
    if (second == std::string::npos)
    {
        return 0;
    }
    std::string_view payload(token_.data() + first + 1, second - first - 1);
    std::string raw(payload.size(), '\0');
    size_t size = 0;
    // With no end pointer given, a character outside the URL-safe alphabet makes the decoding
    // fail, unlike in DeviceKey's decoder.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(raw.data()), raw.size(), payload.data(),
                          payload.size(), nullptr, &size, nullptr,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
    {
        return 0;
    }
    raw.resize(size);
    boost::system::error_code ec;
    json::value parsed = json::parse(raw, ec);
    const json::value* exp = !ec && parsed.is_object() ? parsed.as_object().if_contains("exp") : nullptr;
    return exp != nullptr && exp->is_int64() ? exp->as_int64() : 0;
}

std::string TextOf(const json::value& document_, std::string_view key_)
{
    const json::value* value = document_.is_object() ? document_.as_object().if_contains(key_) : nullptr;
    return value != nullptr && value->is_string() ? std::string(value->as_string()) : std::string();
}

} // namespace

GamesService& GamesService::instance()
{
    static GamesService service;
    return service;
}

GamesService::GamesService() : _worker(std::make_unique<HttpWorker>()) {}

GamesService::~GamesService() = default;

bool GamesService::Configure(GamesServiceConfig config_)
{
    std::string error;
    // Both checks come before any member changes, so a rejected configuration leaves the previous
    // one in force.
    if (!ServiceAddress::Check(config_.url, error))
    {
        engine::Log::Error("GamesService::Configure: {0}", error);
        return false;
    }
    if (config_.dataFolder.empty())
    {
        engine::Log::Error("GamesService::Configure: no data folder for the device key");
        return false;
    }
    _config = std::move(config_);
    _baseUrl = ServiceAddress::Trim(_config.url);
    _configured = true;
    Log("configured for " + _baseUrl);
    return true;
}

void GamesService::Activate()
{
    _activated = _configured;
    if (!_configured)
    {
        engine::Log::Error("GamesService::Activate: configure the games service first");
    }
}

bool GamesService::isAuthenticated() const
{
    // An expiry of 0 means the token named none that could be read; it then counts as valid until
    // SignOut or UnInitialize clears it. Otherwise the token stops counting at the expiry second
    // itself.
    return !_idToken.empty() && (_expiresAt == 0 || _expiresAt > NowSeconds());
}

std::string GamesService::GetIdToken() const
{
    return isAuthenticated() ? _idToken : std::string();
}

void GamesService::SignOut()
{
    if (!_idToken.empty())
    {
        Log("signed out");
    }
    _idToken.clear();
    _expiresAt = 0;
}

void GamesService::Authenticate(Callback callback_)
{
    // Queued before the checks below, so that every path, including joining a running sign-in,
    // answers this caller through Finish.
    _waiting.push_back(std::move(callback_));
    if (_inProgress)
    {
        return;
    }
    if (isAuthenticated() || !_activated)
    {
        if (!_activated)
        {
            engine::Log::Error("GamesService::Authenticate: the games service is not configured and active");
        }
        // Fixed now and captured by value: the callback reports the state at the time of the call,
        // even if activation changes before the Poll.
        bool success = _activated;
        // Set for posted answers too, so further callers join this one instead of posting their
        // own.
        _inProgress = true;
        _worker->Post(HttpResult{0, "", HttpFailure::REFUSED, ""},
                      [this, success](HttpResult&&) { Finish(success); });
        return;
    }
    std::string error;
    // The key is loaded for each sign-in and is a local object, so its secret is wiped when this
    // call returns. The first sign-in on a device creates the file.
    auto key = DeviceKey::LoadOrCreate(_config.dataFolder + "/" + GamesServiceConfig::KEY_FILE_NAME, error);
    if (!key)
    {
        engine::Log::Error("GamesService::Authenticate: {0}", error);
        _inProgress = true;
        _worker->Post(HttpResult{0, "", HttpFailure::REFUSED, error},
                      [this](HttpResult&&) { Finish(false); });
        return;
    }
    int64_t now = NowSeconds();
    // The signed text is the prefix followed by the seconds in decimal. The body carries the same
    // value of now, because a second clock reading could differ and the signature would not match
    // the timestamp sent.
    std::string message = std::string(api::GAMES_TOKEN_REQUEST_PREFIX) + std::to_string(now);
    json::object body{{api::KEY_PUBLIC_KEY, key->PublicKeyBase64()},
                      {api::KEY_TIMESTAMP, now},
                      {api::KEY_SIGNATURE, key->SignBase64(message)}};
    HttpRequest request;
    request.method = "POST";
    request.url = _baseUrl + std::string(api::PATH_GAMES_DEVICE_TOKEN);
    request.body = json::serialize(body);
    request.headers = {"Content-Type: application/json", "Accept: application/json"};
    request.connectTimeoutMs = _config.connectTimeoutMs;
    request.timeoutMs = _config.requestTimeoutMs;
    _inProgress = true;
    Log("authenticating");
    _worker->Submit(std::move(request), [this](HttpResult&& result_) { OnAnswer(std::move(result_)); });
}

void GamesService::OnAnswer(HttpResult&& result_)
{
    boost::system::error_code ec;
    // An empty body skips the parser and leaves a null document, from which TextOf reads empty
    // strings; the missing token then makes the sign-in fail.
    json::value document = result_.body.empty() ? json::value() : json::parse(result_.body, ec);
    std::string token = TextOf(document, api::KEY_ID_TOKEN);
    if (result_.failure != HttpFailure::NONE || result_.status != 200 || ec || token.empty())
    {
        // The most specific reason wins: the transport error, then the service's own message, then
        // the status. An answer of 200 without a token or message is logged as "status 200".
        std::string reason = result_.failure != HttpFailure::NONE ? result_.error
                             : !TextOf(document, api::KEY_MESSAGE).empty()
                                 ? TextOf(document, api::KEY_MESSAGE)
                                 : "status " + std::to_string(result_.status);
        engine::Log::Warning("GamesService::Authenticate: the games service refused the sign-in: {0}",
                             reason);
        Finish(false);
        return;
    }
    _idToken = std::move(token);
    // Read from _idToken because token has just been moved from.
    _expiresAt = ExpiryOf(_idToken);
    _accountId = TextOf(document, "accountId");
    Log("authenticated as " + _accountId);
    Finish(true);
}

void GamesService::Finish(bool success_)
{
    // Cleared before the callbacks run, so one that calls Authenticate again starts a new round
    // instead of joining this finished one.
    _inProgress = false;
    std::vector<Callback> waiting;
    // The list is taken out first: a callback may append to _waiting, which could invalidate the
    // loop if it ran over the member itself.
    waiting.swap(_waiting);
    for (auto& callback : waiting)
    {
        if (callback)
        {
            callback(success_);
        }
    }
}

void GamesService::UnInitialize()
{
    // Replacing the worker destroys the old one, which drops its transfers along with the lambdas
    // that point to this object. A late answer therefore cannot store a token after the reset.
    _worker = std::make_unique<HttpWorker>();
    _config = GamesServiceConfig();
    _baseUrl.clear();
    _configured = false;
    _activated = false;
    _inProgress = false;
    // Callers still waiting are dropped without being told; their callbacks do not run.
    _waiting.clear();
    _idToken.clear();
    _expiresAt = 0;
    _accountId.clear();
}

void GamesService::Log(const std::string& text_) const
{
    if (_config.debugLog)
    {
        engine::Log::Info("GamesService: {0}", text_);
    }
}

} // namespace services
