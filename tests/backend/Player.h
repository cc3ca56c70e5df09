#pragma once

#include "tests/support/ServiceProcess.h"
#include "tools/backend_load/BlockingHttpClient.h"

#include <boost/json.hpp>
#include <ostream>
#include <string>

namespace backend::test
{

using testsupport::ServiceProcess;
using testsupport::Storage;
using testsupport::StorageName;

// The games-service seed the backend tests' processes host (32 bytes of 0x07).
std::string GamesSigningKey();

// A player's view of a service on loopback: a client, a session token and JSON helpers.
class Player
{
public:
    explicit Player(uint16_t port_) : _client("127.0.0.1", port_) {}

    ClientResponse Call(const std::string& method_, const std::string& path_,
                        const boost::json::value& body_);
    ClientResponse Call(const std::string& method_, const std::string& path_);
    boost::json::value Json(const std::string& method_, const std::string& path_,
                            const boost::json::value& body_, int expectedStatus_);
    boost::json::value Json(const std::string& method_, const std::string& path_, int expectedStatus_);

    // Sends a request with extra header lines (each ending in \r\n).
    ClientResponse CallWithHeaders(const std::string& method_, const std::string& path_,
                                   const std::string& body_, const std::string& headers_);
    // Signs up and in with a fresh id; keeps the token.
    void SignUpAndIn(const std::string& id_, const std::string& password_ = "pw");
    std::string token;
    HttpClient& client() { return _client; }

private:
    HttpClient _client;
};

std::string UniqueName(const std::string& prefix_);

} // namespace backend::test

namespace testsupport
{
inline void PrintTo(Storage storage_, std::ostream* out_)
{
    *out_ << StorageName(storage_);
}
} // namespace testsupport
