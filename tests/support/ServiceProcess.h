#pragma once
// The one launcher of a real mergefront-backend process for tests and benchmarks: an ephemeral
// loopback port held for the launcher's lifetime (a restart gets the same port by construction, not
// by luck), a fresh data folder (or PostgreSQL schema), stderr kept in a file. Stopped and removed
// at the end.

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport
{

// Where the process keeps its data.
enum class Storage : uint8_t
{
    SQLITE,
    SQLITE_REDIS,
    POSTGRES,
};

std::string StorageName(Storage storage_);

// Base64 of bytes the service takes as a replay (its header, game version "test-1", and a body only a
// verifier reads): for tests of what happens to a ranked score, not of the replay.
inline constexpr const char* testReplay = "TUZSUAEGdGVzdC0xAAECIHRoZSBiYXR0bGU=";
// The same bytes, for the game's side.
inline std::vector<std::uint8_t> TestReplayBytes()
{
    static constexpr char raw[] = "MFRP\x01\x06test-1\x00\x01\x02 the battle";
    return std::vector<std::uint8_t>(raw, raw + sizeof(raw) - 1);
}

struct ServiceOptions
{
    Storage storage = Storage::SQLITE;
    // Base64 Ed25519 seed of the hosted games-service issuer; empty leaves the issuer off.
    std::string gamesSigningKey = "KioqKioqKioqKioqKioqKioqKioqKioqKioqKioqKio="; // 32 bytes of 0x2A
    // Cheap password hashes keep suites fast; benchmarks of sign-in turn this off.
    bool cheapHashes = true;
    // The bearer token of the operator calls (the replay verifiers), handed over in the environment.
    std::string operatorToken = "test-operator-token-0123456789abcdef";
    int workers = 4;
    std::string logLevel = "warning";
    std::vector<std::string> extraArgs;
};

class ServiceProcess
{
public:
    // False when the service binary was not built with the tests.
    static bool Available();
    // The service binary's path ("" when not built).
    static std::string Binary();
    // False when the storage's server is not configured here (MF_TEST_POSTGRES_URL, MF_TEST_REDIS_ADDR).
    static bool Available(Storage storage_);

    explicit ServiceProcess(ServiceOptions options_);
    explicit ServiceProcess(bool gamesService_ = true);
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    // Starts the process (again on the same port after Stop or Kill); false, with the reason in the
    // test output and in error(), when it did not come up.
    bool Start();
    // SIGTERM and wait; true when the process exited cleanly (no crash, no sanitizer report).
    bool Stop();
    // SIGKILL and wait.
    void Kill();
    bool running() const { return _pid > 0; }

    uint16_t port() const { return _port; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    const std::string& dataDir() const { return _dataDir; }
    const std::string& error() const { return _error; }
    const ServiceOptions& options() const { return _options; }
    std::string StderrText() const;
    // `mergefront-backend admin ARGS` on the same storage; its stdout. A failure is a test failure.
    std::string Admin(const std::vector<std::string>& args_) const;
    // Verifies every pending ranked score by hand, as a verifier would; how many there were.
    int VerifyAllPending() const;
    std::vector<std::string> StorageArgs() const;

private:
    // Why a start that said nothing ended: the spawn's error, the exit status or the signal.
    std::string HowItEnded(int spawnError_);

    ServiceOptions _options;
    std::string _dataDir;
    std::string _schema;
    std::string _redisPrefix;
    std::string _error;
    int _reservation = -1;
    int _pid = -1;
    uint16_t _port = 0;
};

} // namespace testsupport
