#pragma once
// A real mergefront-backend on an ephemeral loopback port, with a fresh data folder, the hosted
// games-service issuer switched on and cheap password hashes. Stopped and removed at the end.

#include "services/backend_client/BackendClient.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace testsupport
{

class ServiceProcess
{
public:
    // False (the calling test skips) when the service binary was not built with the tests.
    static bool Available();

    explicit ServiceProcess(bool gamesService_ = true);
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    // Starts the process (again on the same port after Stop); false (with the reason in the test
    // output) when it did not come up.
    bool Start();
    // SIGTERM and wait.
    void Stop();

    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    const std::string& dataDir() const { return _dataDir; }
    // `mergefront-backend admin ARGS` on the same storage; its stdout.
    std::string Admin(const std::vector<std::string>& args_) const;

private:
    std::vector<std::string> StorageArgs() const;

    bool _gamesService;
    std::string _dataDir;
    int _pid = -1;
    int _port = 0;
};

// A fresh folder below the system's temporary folder, removed at the end.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// Calls poll_ once per pass (one frame) until done_ holds or the deadline passes; true when done.
bool PollUntil(const std::function<void()>& poll_, const std::function<bool()>& done_,
               std::chrono::milliseconds deadline_ = std::chrono::seconds(10));

// A settings block for the service at `url_`, keeping the session in `folder_`.
services::BackendSettings SettingsFor(const std::string& url_, const std::string& folder_);

// Runs one call on client_ and polls until it answers.
services::BackendResponse Await(services::BackendClient& client_,
                                const std::function<void(services::BackendClient::Callback)>& call_);

} // namespace testsupport
