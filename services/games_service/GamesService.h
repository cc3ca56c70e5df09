#pragma once
// The phone platform's games-service sign-in, as the game sees it: configure it, make it the
// active sign-in, authenticate the device's account, read its id token, sign out. The account is
// the device's key pair (see DeviceKey); authenticating asks the games service's issuer for an id
// token, signed by the service, that the backend accepts as a federated sign-in.
//
// The platform has one sign-in state per process (`instance`); tests may also make their own.
// Answers come through Poll on the game's thread, in a later frame than the call.

#include "services/backend_client/HttpWorker.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace services
{

struct GamesServiceConfig
{
    // Address of the games service's issuer.
    std::string url;
    // The user's data folder; the device key is kept there.
    std::string dataFolder;
    bool debugLog = false;
    long connectTimeoutMs = 5000;
    long requestTimeoutMs = 15000;

    static constexpr const char* KEY_FILE_NAME = "games_device_key";
};

class GamesService
{
public:
    using Callback = std::function<void(bool success)>;

    static GamesService& instance();

    GamesService();
    GamesService(const GamesService&) = delete;
    GamesService& operator=(const GamesService&) = delete;
    ~GamesService();

    // Takes the settings; false (and a logged reason) when they cannot be used.
    bool Configure(GamesServiceConfig config_);
    // Makes this the platform's active sign-in; Authenticate needs it.
    void Activate();
    bool isConfigured() const { return _configured; }
    bool isActivated() const { return _activated; }

    // Signs the device's account in; calls back true at once (in a later frame) when it already is.
    // Calls made while one is running share its answer.
    void Authenticate(Callback callback_);
    // Signed in with an id token that has not expired.
    bool isAuthenticated() const;
    // The id token while authenticated, else empty.
    std::string GetIdToken() const;
    // The games service's name of the device's account; empty until the first sign-in.
    const std::string& accountId() const { return _accountId; }
    void SignOut();

    void Poll() { _worker->Poll(); }

    // Back to the state of a new instance: answers outstanding are dropped, nothing is kept but
    // the device key on disk.
    void UnInitialize();

private:
    void Finish(bool success_);
    void OnAnswer(HttpResult&& result_);
    void Log(const std::string& text_) const;

    GamesServiceConfig _config;
    std::string _baseUrl;
    bool _configured = false;
    bool _activated = false;
    bool _inProgress = false;
    std::vector<Callback> _waiting;
    std::string _idToken;
    int64_t _expiresAt = 0; // seconds since 1970; 0: unknown
    std::string _accountId;
    std::unique_ptr<HttpWorker> _worker;
};

} // namespace services
