/*
 * Fills one address and data folder into both service configurations, keeping the header's
 * defaults for the rest, and builds the store link from its pattern.
 */
#include "server/ServerSettings.h"

#include "app/LogManager.h"

namespace mf
{

ServerSettings ServerSettings::ForAddress(const std::string& url_, const std::string& dataFolder_)
{
    ServerSettings settings;
    settings.backend.url = url_;
    settings.backend.dataFolder = dataFolder_;
    settings.games.url = url_;
    settings.games.dataFolder = dataFolder_;
    return settings;
}

std::string ServerSettings::StorePage() const
{
    return LogManager::Format(storePageUrl, packageIdentifier);
}

} // namespace mf
