#pragma once
// Where the backend is and how the game reaches it: the service's address and the application's
// credentials, the games-service issuer, and the store page a forced update opens.

#include "services/backend_client/BackendSettings.h"
#include "services/games_service/GamesService.h"

#include <string>

namespace mf
{

struct ServerSettings
{
    services::BackendSettings backend;
    services::GamesServiceConfig games;
    // The application's package identifier names its store page.
    std::string packageIdentifier = "com.mergefront.game";
    // "{0}" is the package identifier.
    std::string storePageUrl = "https://play.google.com/store/apps/details?id={0}";

    // The service at url_ for both the data and the games-service issuer it hosts; the session and
    // the device key are kept in dataFolder_ (empty: not kept).
    static ServerSettings ForAddress(const std::string& url_, const std::string& dataFolder_);
    std::string StorePage() const;
};

} // namespace mf
