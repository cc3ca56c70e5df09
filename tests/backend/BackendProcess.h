#pragma once

#include "backend/api_client.h"

#include <boost/json.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace backend::test
{

// Where the server under test keeps its data.
enum class Storage : uint8_t
{
    SQLITE,
    SQLITE_REDIS,
    POSTGRES,
};

std::string StorageName(Storage storage_);
inline void PrintTo(Storage storage_, std::ostream* out_)
{
    *out_ << StorageName(storage_);
}

// A real mergefront-backend process on an ephemeral loopback port. Its stderr goes to a file the
// test can read; the data folder (or PostgreSQL schema) is fresh per instance and dropped at the end.
class BackendProcess
{
public:
    // Skips the calling test (returns false) when the storage is not available here.
    static bool Available(Storage storage_);

    explicit BackendProcess(Storage storage_, std::vector<std::string> extraArgs_ = {});
    ~BackendProcess();

    void Start();
    // SIGTERM and wait.
    void Stop();
    void Kill();

    uint16_t port() const { return _port; }
    const std::string& dataDir() const { return _dataDir; }
    std::string StderrText() const;
    // Runs `mergefront-backend admin ARGS` on the same storage; returns its stdout.
    std::string Admin(const std::vector<std::string>& args_) const;
    std::vector<std::string> StorageArgs() const;

    static std::string gamesSigningKey();

private:
    Storage _storage;
    std::vector<std::string> _extraArgs;
    std::string _dataDir;
    std::string _schema;
    int _pid = -1;
    uint16_t _port = 0;
};

// A player's view: a client, a session token and JSON helpers.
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
