#pragma once
// The signed-in session kept on the device, so the player stays signed in across starts. The file
// is private to the user (see PrivateFile) and names the service it belongs to: a session of one
// service is never sent to another.

#include <cstdint>
#include <optional>
#include <string>

namespace services
{

struct StoredSession
{
    std::string token;
    std::string expiresAt; // UTC, "2026-01-31T12:00:00.000Z"
    std::string gamerId;
    std::string url; // the service that issued it
};

class SessionStore
{
public:
    // No folder: nothing is kept.
    explicit SessionStore(std::string folder_, std::string fileName_);

    bool Save(const StoredSession& session_, std::string& error_) const;
    // The stored session for `url_` that has not expired at `nowSeconds_`. A session of another
    // service, an expired one or an unreadable file is removed and reads as nothing; error_ says
    // why when it was not simply missing.
    std::optional<StoredSession> Load(const std::string& url_, int64_t nowSeconds_,
                                      std::string& error_) const;
    void Clear() const;

    const std::string& path() const { return _path; }

    // Seconds since 1970 of a "YYYY-MM-DDTHH:MM:SS[.mmm]Z" text; nullopt when it is not one.
    static std::optional<int64_t> ParseUtc(const std::string& text_);

private:
    std::string _path;
};

} // namespace services
