/*
 * Lets a test use the asynchronous backend client as if its calls returned directly. Await starts
 * one call, and PollUntil drives the client until the callback has stored the answer. The other
 * helpers give such a client its settings and a folder name of its own.
 */
#include "tests/support/ServiceCalls.h"

#include "tests/support/Deadlines.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace testsupport
{

std::string UniqueFolder(const std::string& prefix_)
{
    // The process id separates processes and the counter separates calls within one; the random
    // part covers a reused process id.
    static std::atomic<int> counter{0};
    std::random_device random;
    return (std::filesystem::temp_directory_path() /
            (prefix_ + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" +
             std::to_string(random() % 100000)))
        .string();
}

TempFolder::TempFolder() : _path(UniqueFolder("mf_svc_user")) {}

TempFolder::~TempFolder()
{
    // With an error code, a failed removal cannot throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

bool PollUntil(const std::function<void()>& poll_, const std::function<bool()>& done_)
{
    // done_ is tested before the first pass, so a condition that already holds returns true
    // without a poll.
    for (int pass = 0; !done_(); ++pass)
    {
        if (pass == mf::test::FRAME_LIMIT ||
            !services::HttpWorker::WaitForTransfers(std::chrono::milliseconds(mf::test::ANSWER_DEADLINE_MS)))
        {
            return false;
        }
        poll_();
    }
    return true;
}

services::BackendResponse Await(services::BackendClient& client_,
                                const std::function<void(services::BackendClient::Callback)>& call_)
{
    services::BackendResponse answer;
    bool done = false;
    call_(
        [&](const services::BackendResponse& response_)
        {
            answer = response_;
            done = true;
        });
    // A timeout fails the test without ending it, and the default answer is returned.
    EXPECT_TRUE(PollUntil([&] { client_.Poll(); }, [&] { return done; })) << "no answer in time";
    return answer;
}

services::BackendSettings SettingsFor(const std::string& url_, const std::string& folder_)
{
    services::BackendSettings settings;
    settings.url = url_;
    settings.dataFolder = folder_;
    // The service answers in real time on a machine that may be busy: only a hang may end a call.
    settings.connectTimeoutMs = mf::test::ANSWER_DEADLINE_MS;
    settings.requestTimeoutMs = mf::test::ANSWER_DEADLINE_MS;
    return settings;
}

} // namespace testsupport
