/*
 * Runs the device sign-in and tracks its state. TryAutoLogin creates a service, holds it as the
 * one in progress and makes it active once it succeeds; status is worked out from those two
 * pointers.
 */
#include "server/Authentication.h"

#include "app/LogManager.h"
#include "server/ServerManager.h"
#include "services/games_service/GamesService.h"

namespace mf
{

GooglePlayGameService::GooglePlayGameService()
{
    services::GamesService& games = services::GamesService::instance();
    // Works on a copy, so the fallback address and the log switch do not change the shared
    // settings.
    services::GamesServiceConfig config = ServerManager::settings().games;
    if (config.url.empty())
        config.url = ServerManager::settings().backend.url;
    config.debugLog = true;
    if (!games.Configure(config))
        LogManager::LogError(
            "GooglePlayGameService::GooglePlayGameService the games service is not configured.");
    games.Activate();
}

bool GooglePlayGameService::isLogin() const
{
    return services::GamesService::instance().isAuthenticated();
}

void GooglePlayGameService::Login(Callback callback_)
{
    // A user already signed in is answered at once, inside this call, without asking the service
    // again.
    if (isLogin())
    {
        if (callback_)
            callback_(true);
        return;
    }
    services::GamesService::instance().Authenticate(std::move(callback_));
}

void GooglePlayGameService::Logout()
{
    if (isLogin())
        services::GamesService::instance().SignOut();
}

std::shared_ptr<IService> Authentication::Generate(LoginType type_)
{
    if (type_ == LoginType::Google)
        return std::make_shared<GooglePlayGameService>();
    return nullptr;
}

void Authentication::TryAutoLogin(LoginType type_, IService::Callback callback_)
{
    std::shared_ptr<IService> service = Generate(type_);
    // Stored before Login, because the callback may run inside that call and compares against it.
    // A type without a service stores null, which also abandons a sign-in still running.
    _inProgress = service;
    if (service == nullptr)
    {
        if (callback_)
            callback_(false);
        return;
    }
    service->Login(
        [this, service, callback = std::move(callback_)](bool success_)
        {
            if (_inProgress != service)
                return; // a newer sign-in replaced this one
            // A failed attempt leaves the earlier active service in place.
            if (success_)
                _active = _inProgress;
            if (callback)
                callback(success_);
            _inProgress.reset();
        });
}

Authentication::Status Authentication::status() const
{
    if (_inProgress != nullptr)
        return Status::InProgress;
    // Asks the service again each time, so a later sign-out turns Success into Failed. Failed is
    // also the state before any sign-in.
    if (_active != nullptr && _active->isLogin())
        return Status::Success;
    return Status::Failed;
}

} // namespace mf
