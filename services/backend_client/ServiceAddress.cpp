/*
 * Decides whether a service address may be used and prepares the pieces from which request
 * addresses are built. Check finds the scheme, cuts the host out of the rest and accepts plain
 * http only when that host is the local machine. Trim and EncodeSegment do not validate: they
 * shape a base address and single path segments so that joining them with slashes keeps the
 * intended path.
 */
#include "services/backend_client/ServiceAddress.h"

#include <cctype>

namespace services
{

namespace
{

bool StartsWith(std::string_view text_, std::string_view prefix_)
{
    if (text_.size() < prefix_.size())
    {
        return false;
    }
    for (size_t i = 0; i < prefix_.size(); ++i)
    {
        // Only text_ is lowered, so prefix_ must be given in lower case.
        if (std::tolower(static_cast<unsigned char>(text_[i])) != prefix_[i])
        {
            return false;
        }
    }
    return true;
}

std::string Lower(std::string_view text_)
{
    std::string out(text_);
    for (char& c : out)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The host part of "scheme://[user@]host[:port][/...]", without brackets for IPv6.
std::string HostOf(std::string_view rest_)
{
    std::string_view authority = rest_.substr(0, rest_.find_first_of("/?#"));
    // User information ends at the last '@'. Without this cut, "localhost:1@other" would yield
    // "localhost" although the host is "other".
    if (auto at = authority.rfind('@'); at != std::string_view::npos)
    {
        authority = authority.substr(at + 1);
    }
    if (!authority.empty() && authority.front() == '[')
    {
        // The colons inside brackets belong to the address, so the port split below must not see
        // them: "[::1]:8080" has its bracket at 4 and gives "::1". An unclosed bracket gives an
        // empty host, which Check rejects.
        auto close = authority.find(']');
        return close == std::string_view::npos ? std::string() : std::string(authority.substr(1, close - 1));
    }
    return Lower(authority.substr(0, authority.find(':')));
}

bool IsLoopback(const std::string& host_)
{
    if (host_ == "localhost" || host_ == "::1")
    {
        return true;
    }
    // 127.x.y.z with four decimal parts.
    if (host_.rfind("127.", 0) != 0)
    {
        return false;
    }
    int parts = 2; // "127" and the part being read
    bool digit = false;
    for (size_t i = 4; i < host_.size(); ++i)
    {
        if (host_[i] == '.')
        {
            if (!digit)
            {
                return false;
            }
            ++parts;
            digit = false;
        }
        else if (std::isdigit(static_cast<unsigned char>(host_[i])))
        {
            digit = true;
        }
        else
        {
            return false;
        }
    }
    return digit && parts == 4;
}

} // namespace

bool ServiceAddress::Check(std::string_view url_, std::string& error_)
{
    std::string_view rest;
    bool secure = false;
    if (StartsWith(url_, "https://"))
    {
        rest = url_.substr(8);
        secure = true;
    }
    else if (StartsWith(url_, "http://"))
    {
        rest = url_.substr(7);
    }
    else
    {
        error_ = "the service address must begin with https:// (or http:// on this machine)";
        return false;
    }
    for (unsigned char c : url_)
    {
        if (c <= 0x20 || c == 0x7F)
        {
            error_ = "the service address holds spaces or control characters";
            return false;
        }
    }
    std::string host = HostOf(rest);
    if (host.empty())
    {
        error_ = "the service address has no host";
        return false;
    }
    if (!secure && !IsLoopback(host))
    {
        error_ = "plain http is only allowed to this machine; use https for " + host;
        return false;
    }
    // Paths are appended to this address; after a '?' or '#' they would no longer be part of the
    // path.
    if (rest.find_first_of("?#") != std::string_view::npos)
    {
        error_ = "the service address must not carry a query or fragment";
        return false;
    }
    return true;
}

std::string ServiceAddress::Trim(std::string_view url_)
{
    while (!url_.empty() && url_.back() == '/')
    {
        url_.remove_suffix(1);
    }
    return std::string(url_);
}

std::string ServiceAddress::EncodeSegment(std::string_view segment_)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(segment_.size());
    // Bytes are taken as unsigned so that those above 0x7F index the hex table correctly; a
    // multi-byte UTF-8 character becomes one escape per byte.
    for (unsigned char c : segment_)
    {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '~')
        {
            out += static_cast<char>(c);
        }
        else
        {
            // '.' is 0x2E: the high half gives '2' and the low half 'E', so "%2E" is written.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

} // namespace services
