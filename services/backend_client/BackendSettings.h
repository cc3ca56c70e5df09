#pragma once
// Where the backend is and how the game introduces itself to it. Nothing secret is built in: the
// application key comes from the caller's settings.

#include <string>

namespace services
{

struct BackendSettings
{
    // Base address of the service; paths are appended to it.
    std::string url = "http://127.0.0.1:8080";
    // The application's credentials, sent with every call when set.
    std::string applicationId;
    std::string applicationKey;
    // The user's data folder; the session is kept in a file there. Empty: the session lasts only
    // as long as the client.
    std::string dataFolder;
    long connectTimeoutMs = 5000;
    long requestTimeoutMs = 15000;

    // Empty when the settings can be used, else what is wrong.
    std::string Validate() const;

    static constexpr const char* SESSION_FILE_NAME = "backend_session";
};

} // namespace services
