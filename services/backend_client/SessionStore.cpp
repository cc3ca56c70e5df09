/*
 * Keeps one signed-in session as a JSON object of four strings in a private file. Save writes the
 * object whole; Load reads it back and hands it out only if it has a token, names the requested
 * service and is not known to have expired. Content that fails one of these tests is deleted, so
 * the next Load finds no file. With an empty path the store does nothing, and Save still reports
 * success.
 */
#include "services/backend_client/SessionStore.h"

#include "services/backend_client/PrivateFile.h"

#include <boost/json.hpp>
#include <cstdio>
#include <ctime>

namespace json = boost::json;

namespace services
{

SessionStore::SessionStore(std::string folder_, std::string fileName_)
{
    if (!folder_.empty())
    {
        _path = folder_ + "/" + fileName_;
    }
}

bool SessionStore::Save(const StoredSession& session_, std::string& error_) const
{
    if (_path.empty())
    {
        return true;
    }
    std::string text = json::serialize(json::object{{"token", session_.token},
                                                    {"expiresAt", session_.expiresAt},
                                                    {"gamerId", session_.gamerId},
                                                    {"url", session_.url}});
    return PrivateFile::Write(_path, text, error_);
}

std::optional<StoredSession> SessionStore::Load(const std::string& url_, int64_t nowSeconds_,
                                                std::string& error_) const
{
    error_.clear();
    if (_path.empty())
    {
        return std::nullopt;
    }
    auto text = PrivateFile::Read(_path, error_);
    // Covers both a missing file and a failed read, which error_ tells apart. Neither reaches
    // Clear, so a file that could not be read stays where it is.
    if (!text)
    {
        return std::nullopt;
    }
    boost::system::error_code ec;
    json::value parsed = json::parse(*text, ec);
    StoredSession session;
    if (!ec && parsed.is_object())
    {
        const json::object& object = parsed.as_object();
        auto field = [&object](const char* key_)
        {
            // A missing or non-string field reads as empty, so a damaged file ends in one of the
            // rejections below instead of an exception.
            const json::value* value = object.if_contains(key_);
            return value != nullptr && value->is_string() ? std::string(value->as_string()) : std::string();
        };
        session = StoredSession{field("token"), field("expiresAt"), field("gamerId"), field("url")};
    }
    if (session.token.empty())
    {
        error_ = "the stored session is unreadable";
    }
    else if (session.url != url_)
    {
        error_ = "the stored session belongs to another service";
    }
    else if (auto expires = ParseUtc(session.expiresAt); expires && *expires <= nowSeconds_)
    {
        // Expiry is inclusive: a session ending at second 100 is already refused when nowSeconds_
        // is 100.
        error_ = "the stored session has expired";
    }
    else
    {
        return session;
    }
    Clear();
    return std::nullopt;
}

void SessionStore::Clear() const
{
    if (!_path.empty())
    {
        PrivateFile::Remove(_path);
    }
}

std::optional<int64_t> SessionStore::ParseUtc(const std::string& text_)
{
    std::tm tm{};
    int used = 0;
    // %n stores the characters consumed and is not counted among the 6 fields.
    // "2026-01-31T12:00:00.000Z" stops at 19, before the fraction, which is ignored.
    if (std::sscanf(text_.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                    &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &used) != 6 ||
        used < 19 || text_.back() != 'Z')
    {
        return std::nullopt;
    }
    if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
        tm.tm_min > 59 || tm.tm_sec > 60)
    {
        return std::nullopt;
    }
    // tm counts years from 1900 and months from 0, so 2026-01 becomes 126 and 0. timegm reads the
    // fields as UTC, whatever the local time zone.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    return static_cast<int64_t>(timegm(&tm));
}

} // namespace services
