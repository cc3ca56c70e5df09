// When and how answers reach the game: never inside the call, never in the frame of the call, once.
#include "services/backend_client/BackendClient.h"
#include "tests/support/Deadlines.h"
#include "tests/support/ServiceCalls.h"
#include "tests/support/ServiceProcess.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace services::test
{

using namespace testsupport;

namespace
{

// A loopback port that takes connections and never answers them.
class SilentListener
{
public:
    SilentListener()
    {
        // The result goes unchecked here; a port that could not be set up would show as a failure
        // in the tests that use it.
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The address leaves the port at zero, so the kernel picks a free one and tests running
        // side by side do not collide. getsockname below reads back which port it was.
        bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        // Nothing calls accept. The kernel completes the handshake for connections waiting in the
        // backlog, so a client connects normally and then waits for bytes that do not come: a
        // timeout, not a refused connection.
        listen(_fd, 8);
        socklen_t size = sizeof(address);
        getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &size);
        _port = ntohs(address.sin_port);
    }
    ~SilentListener() { close(_fd); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    int _fd = -1;
    int _port = 0;
};

// A loopback port nobody listens on.
std::string ClosedUrl()
{
    // The port is bound just long enough to learn a free number and is closed without ever
    // listening, so a later connect to it is refused at once instead of running into a timeout.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t size = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

} // namespace

TEST(BackendDeliveryTest, AnImmediateAnswerWaitsForALaterFrameAndArrivesOnce)
{
    BackendClient client(BackendSettings{});
    int calls = 0;
    BackendResponse answer;
    // Not initialised: the refusal is known at once, and still comes later.
    client.GetServerTime(
        [&](const BackendResponse& response_)
        {
            ++calls;
            answer = response_;
        });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client.pendingCount(), 1u);
    // A call can be made before or after the Poll of its own frame and the client cannot tell
    // which, so the first Poll after the call holds the answer back and the second hands it over.
    client.Poll(); // may be the frame of the call
    EXPECT_EQ(calls, 0);
    client.Poll();
    EXPECT_EQ(calls, 1);
    // More polls show that the answer left the queue when it was delivered.
    for (int i = 0; i < 3; ++i)
    {
        client.Poll();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.pendingCount(), 0u);
    EXPECT_FALSE(answer.IsSuccess());
    EXPECT_EQ(answer.failure(), BackendFailure::REFUSED);
    EXPECT_EQ(answer.GetErrorCode(), "not_initialized");
}

// Each call needs two polls: one that may belong to its own frame and one that delivers. The first
// answer arrives in the second poll, which also queues the second call; the third poll only ages
// that call and the fourth delivers it.
TEST(BackendDeliveryTest, CallsMadeInsideACallbackAnswerInLaterPollsAndPollDoesNotReenter)
{
    BackendClient client(BackendSettings{});
    std::vector<std::string> order;
    client.GetServerTime(
        [&](const BackendResponse&)
        {
            order.push_back("first");
            client.Poll(); // ignored: already delivering
            client.GetServerTime([&](const BackendResponse&) { order.push_back("second"); });
        });
    client.Poll();
    client.Poll();
    // Had the Poll inside the callback been carried out, it could have counted as a frame for the
    // queue and moved the second answer forward.
    ASSERT_EQ(order, std::vector<std::string>{"first"});
    client.Poll();
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    client.Poll();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST(BackendDeliveryTest, InitializeRefusesBadSettingsAndThenEveryCall)
{
    BackendSettings settings;
    // Plain http is accepted for loopback hosts alone, so this address makes Initialize fail
    // before anything is sent.
    settings.url = "http://example.com";
    BackendClient client(settings);
    // Await hands the lambda a callback to pass on as done_ and returns the response that callback
    // receives, which lets the test read like straight code.
    BackendResponse init = Await(client, [&](auto done_) { client.Initialize(done_); });
    EXPECT_FALSE(init.IsSuccess());
    EXPECT_EQ(init.GetErrorCode(), "bad_settings");
    EXPECT_FALSE(client.isInitialized());
    BackendResponse call = Await(client, [&](auto done_) { client.GetLatestVersion(done_); });
    EXPECT_EQ(call.GetErrorCode(), "not_initialized");
    // A later call fails with its own code, but its message still carries the reason Initialize
    // gave, so the cause can be found from any refused call.
    EXPECT_NE(call.GetMessage().find("https"), std::string::npos) << call.GetMessage();
}

TEST(BackendDeliveryTest, SessionCallsWithoutASignInAreRefusedWithoutTraffic)
{
    // The address is closed: a request that went out would fail as unreachable instead.
    BackendClient client(SettingsFor(ClosedUrl(), ""));
    // Initialize succeeds although nobody listens at the address: it checks the settings and does
    // not need the service to be reachable.
    ASSERT_TRUE(Await(client, [&](auto done_) { client.Initialize(done_); }).IsSuccess());
    BackendResponse answer = Await(client, [&](auto done_) { client.GetMyRows("money", 1, done_); });
    // The client makes up this 401 itself, in the form a service would use, so callers handle a
    // missing session and a rejected one alike.
    EXPECT_EQ(answer.GetStatusCode(), "401");
    EXPECT_EQ(answer.GetErrorCode(), "no_session");
}

TEST(BackendDeliveryTest, TransportFailuresAreToldApart)
{
    SilentListener silent;
    struct Case
    {
        std::string url;
        long timeoutMs;
        BackendFailure failure;
    };
    // The closed port refuses immediately, so its 2000 ms limit is room to spare and cannot turn
    // the result into a timeout. The silent port has to use up its whole limit, so 150 ms keeps
    // the test short.
    for (const Case& c : {Case{ClosedUrl(), 2000, BackendFailure::UNREACHABLE},
                          Case{silent.url(), 150, BackendFailure::TIMEOUT}})
    {
        BackendSettings settings = SettingsFor(c.url, "");
        settings.requestTimeoutMs = c.timeoutMs;
        BackendClient client(settings);
        ASSERT_TRUE(Await(client, [&](auto done_) { client.Initialize(done_); }).IsSuccess());
        BackendResponse answer = Await(client, [&](auto done_) { client.GetLatestVersion(done_); });
        EXPECT_FALSE(answer.IsSuccess()) << c.url;
        EXPECT_EQ(answer.failure(), c.failure) << c.url;
        // No HTTP status was received, which is reported as "0". The return value is still an
        // object, so code that looks into it does not meet another JSON type.
        EXPECT_EQ(answer.GetStatusCode(), "0");
        EXPECT_TRUE(answer.GetReturnValue().is_object());
    }
}

TEST(BackendDeliveryTest, DestroyingTheClientDropsOutstandingAnswersPromptly)
{
    // A listener that never answers and a request that would wait ten minutes for it: the client goes
    // on another thread, and should it wait for the answer, the guard fails the test.
    auto silent = std::make_shared<SilentListener>();
    BackendSettings settings = SettingsFor(silent->url(), "");
    settings.requestTimeoutMs = 600'000;
    auto client = std::make_shared<BackendClient>(settings);
    ASSERT_TRUE(Await(*client, [&](auto done_) { client->Initialize(done_); }).IsSuccess());
    // On the heap and captured by value, so a callback that did run late would not write to a
    // stack frame that is gone.
    auto calls = std::make_shared<std::atomic<int>>(0);
    client->GetLatestVersion([calls](const BackendResponse&) { ++*calls; });
    client->Poll();

    auto gone = std::make_shared<std::promise<void>>();
    std::future<void> destroyed = gone->get_future();
    // The client is moved into the thread, which then holds the last reference, so reset runs the
    // destructor there. The promise is set only after the destructor has returned.
    std::thread destroyer(
        [client = std::move(client), silent, gone]() mutable
        {
            client.reset();
            gone->set_value();
        });
    // This future comes from a promise, so unlike one from std::async its own destructor does not
    // block, and the test can give up at the deadline.
    if (destroyed.wait_for(std::chrono::milliseconds(mf::test::ANSWER_DEADLINE_MS)) !=
        std::future_status::ready)
    {
        // Destroying a joinable std::thread ends the whole process, so the stuck thread must be
        // detached before FAIL returns from the test.
        destroyer.detach();
        FAIL() << "the client waited for an answer that never comes";
    }
    // The count is read after the join, when the destructor is finished and no callback can still
    // be on its way.
    destroyer.join();
    EXPECT_EQ(*calls, 0);
}

TEST(BackendSettingsTest, OnlyHttpsOrLoopbackHttpIsAccepted)
{
    struct Case
    {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080", true},
        {"http://localhost", true},
        {"HTTP://LOCALHOST:1/", true},
        {"http://[::1]:9000", true},
        {"http://127.1.2.3", true},
        {"https://backend.example.com", true},
        {"https://backend.example.com/base/", true},
        {"http://backend.example.com", false},
        {"http://127.0.0.1.example.com", false},
        {"http://user@evil.example.com", false},
        {"http://localhost.example.com", false},
        {"ftp://127.0.0.1", false},
        {"127.0.0.1:8080", false},
        {"https://", false},
        {"https://host/a b", false},
        {"https://host/?q=1", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        BackendSettings settings;
        settings.url = c.url;
        // Validate returns the reason for a refusal, so an empty text means the settings are
        // accepted.
        EXPECT_EQ(settings.Validate().empty(), c.ok) << c.url << ": " << settings.Validate();
    }
    BackendSettings settings;
    settings.applicationKey = "key\r\nX-Other: 1";
    EXPECT_FALSE(settings.Validate().empty());
}

} // namespace services::test
