#pragma once
// Checks and builds the addresses of the services the game talks to.

#include <string>
#include <string_view>

namespace services
{

class ServiceAddress
{
public:
    // True for an https address, or an http one on this machine (127.0.0.0/8, ::1, localhost):
    // tokens and passwords must not cross a network in the clear. The reason goes to error_.
    static bool Check(std::string_view url_, std::string& error_);

    // `url_` without the slashes at its end, so paths can be appended.
    static std::string Trim(std::string_view url_);

    // One path segment, percent-encoded: everything but letters, digits and "-_~", so that no
    // segment can read as "." or ".." and move up the path.
    static std::string EncodeSegment(std::string_view segment_);
};

} // namespace services
