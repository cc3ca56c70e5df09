#pragma once
// Helpers for tests that drive the game's backend client against a ServiceProcess.

#include "services/backend_client/BackendClient.h"

#include <functional>
#include <string>

namespace testsupport
{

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

// Calls poll_ once per pass (one frame) until done_ holds; true when done. Before each pass it waits
// until no request is on the wire, so it never spins while an answer is on its way. False when an
// answer did not come within ANSWER_DEADLINE_MS, or done_ still fails after FRAME_LIMIT passes.
bool PollUntil(const std::function<void()>& poll_, const std::function<bool()>& done_);

// A settings block for the service at `url_`, keeping the session in `folder_`.
services::BackendSettings SettingsFor(const std::string& url_, const std::string& folder_);

// Runs one call on client_ and polls until it answers.
services::BackendResponse Await(services::BackendClient& client_,
                                const std::function<void(services::BackendClient::Callback)>& call_);

// A folder name below the system's temporary folder that no other test of any process uses.
std::string UniqueFolder(const std::string& prefix_);

} // namespace testsupport
