#include "BackendTest.h"
#include "RawConnection.h"

namespace backend::test
{

namespace
{

class HttpServerTest : public BackendTest
{
    std::vector<std::string> ExtraArgs() override
    {
        return {"--read-timeout", "200ms", "--idle-timeout", "300ms"};
    }
};

TEST_P(HttpServerTest, MalformedOrMisroutedRequestsGetClearErrors)
{
    struct Case
    {
        const char* what;
        std::string raw;
        int status;
    };
    const std::vector<Case> cases = {
        {"not HTTP", "GARBAGE\r\n\r\n", 400},
        {"unknown path", "GET /v2/everything HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"wrong method", "DELETE /v1/version HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        {"body over the limit announced",
         "POST /v1/auth/signup HTTP/1.1\r\nHost: x\r\nContent-Length: 999999\r\n\r\n", 413},
        {"not JSON", "POST /v1/auth/signup HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello", 400},
        {"JSON but not an object", "POST /v1/auth/signup HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n[]",
         400},
        {"headers over the limit",
         "GET /v1/version HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(20000, 'a') + "\r\n\r\n", 431},
    };
    for (const auto& testCase : cases)
    {
        HttpClient client("127.0.0.1", server->port());
        ClientResponse response = client.SendRaw(testCase.raw);
        EXPECT_EQ(response.status, testCase.status) << testCase.what << ": " << response.body;
    }
    // The server still serves.
    EXPECT_EQ(NewPlayer()->Call("GET", "/v1/version").status, 200);
}

TEST_P(HttpServerTest, SlowAndIdleConnectionsAreClosed)
{
    // A request that never finishes is dropped by the read timeout.
    RawConnection slow(server->port());
    ASSERT_TRUE(slow.connected());
    ASSERT_TRUE(slow.Send("POST /v1/auth/signin HTTP/1.1\r\nHost: x\r\nContent-Length: 50\r\n\r\n{"));
    EXPECT_TRUE(slow.WaitForClose()) << "the half-sent request was not dropped";
    EXPECT_EQ(slow.buffer(), "") << "nothing is answered to a request that never finished";

    // A kept-alive connection is closed by the idle timeout once its answer went out.
    auto player = NewPlayer();
    EXPECT_EQ(player->Call("GET", "/v1/version").status, 200);
    RawConnection idle(server->port());
    ASSERT_TRUE(idle.Send("GET /v1/version HTTP/1.1\r\nHost: x\r\n\r\n"));
    EXPECT_NE(idle.ReadAnswer().find("200 OK"), std::string::npos);
    EXPECT_TRUE(idle.WaitForClose()) << "the idle connection was not closed";
    // The player's connection went idle first and is closed too; its client reconnects by itself.
    EXPECT_EQ(player->Call("GET", "/v1/version").status, 200);
}

TEST_P(HttpServerTest, ExpectContinueIsAnsweredBeforeTheBody)
{
    HttpClient client("127.0.0.1", server->port());
    std::string body = R"({"id":"expecting","password":"pw"})";
    ClientResponse interim =
        client.SendRaw("POST /v1/auth/signup HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n"
                       "Content-Length: " +
                       std::to_string(body.size()) + "\r\n\r\n");
    EXPECT_EQ(interim.status, 100);
    EXPECT_EQ(client.SendRaw(body).status, 201);
}

TEST_P(HttpServerTest, AnHttp10ClientIsAnsweredInHttp10AndKeptOpenOnlyWhenItAsks)
{
    RawConnection kept(server->port());
    ASSERT_TRUE(kept.Send("GET /v1/version HTTP/1.0\r\nConnection: keep-alive\r\n\r\n"));
    std::string answer = kept.ReadAnswer();
    EXPECT_EQ(answer.rfind("HTTP/1.0 200", 0), 0u) << answer;
    EXPECT_NE(answer.find("Connection: keep-alive"), std::string::npos) << answer;
    ASSERT_TRUE(kept.Send("GET /v1/version HTTP/1.0\r\nConnection: keep-alive\r\n\r\n"));
    EXPECT_EQ(kept.ReadAnswer().rfind("HTTP/1.0 200", 0), 0u) << "the second request on the same connection";

    RawConnection closed(server->port());
    ASSERT_TRUE(closed.Send("GET /v1/version HTTP/1.0\r\n\r\n"));
    answer = closed.ReadAnswer();
    EXPECT_EQ(answer.rfind("HTTP/1.0 200", 0), 0u) << answer;
    EXPECT_TRUE(closed.WaitForClose()) << "HTTP/1.0 closes unless asked otherwise";
}

INSTANTIATE_TEST_SUITE_P(Storage, HttpServerTest, ::testing::Values(Storage::SQLITE),
                         [](const auto& info_) { return StorageName(info_.param); });

// A short read timeout and an idle timeout far longer than any test: whatever closes a connection
// within a test is the read timeout.
class RequestTimeoutTest : public BackendTest
{
    std::vector<std::string> ExtraArgs() override
    {
        return {"--read-timeout", "300ms", "--idle-timeout", "1h"};
    }
};

TEST_P(RequestTimeoutTest, TheReadTimeoutBoundsEveryRequestOnAKeptAliveConnection)
{
    for (const std::string& later :
         {std::string("GET /v1/ver"), std::string("POST /v1/auth/signin HTTP/1.1\r\n"
                                                  "Content-Length: 40\r\n\r\n{\"id\"")})
    {
        RawConnection connection(server->port());
        ASSERT_TRUE(connection.Send("GET /v1/version HTTP/1.1\r\nHost: x\r\n\r\n"));
        EXPECT_NE(connection.ReadAnswer().find("200 OK"), std::string::npos);
        // The next request starts and stalls: its header or body never completes.
        ASSERT_TRUE(connection.Send(later));
        EXPECT_TRUE(connection.WaitForClose())
            << "a stalled second request outlived the read timeout: " << later;
    }
}

TEST_P(RequestTimeoutTest, ANewConnectionThatSendsNothingIsClosedByTheReadTimeout)
{
    RawConnection silent(server->port());
    ASSERT_TRUE(silent.connected());
    EXPECT_TRUE(silent.WaitForClose());
    // The service goes on serving.
    EXPECT_EQ(NewPlayer()->Call("GET", "/v1/version").status, 200);
}

INSTANTIATE_TEST_SUITE_P(Storage, RequestTimeoutTest, ::testing::Values(Storage::SQLITE),
                         [](const auto& info_) { return StorageName(info_.param); });

// The first request of a connection: its deadline runs from the connection, and finishing the header
// does not start another one for the body. The test reads no clock of its own: the server's idle
// timeout marks the moments, 1 s apart, and the order in which the server closes connections shows
// which deadline it kept.
class FirstRequestTimeoutTest : public BackendTest
{
    std::vector<std::string> ExtraArgs() override { return {"--read-timeout", "3s", "--idle-timeout", "2s"}; }
};

TEST_P(FirstRequestTimeoutTest, ASlowBodyIsCutOffByTheDeadlineThatStartedWithTheHeader)
{
    // 0 s: a kept-alive connection is answered and goes idle, so the server closes it at 2 s; then
    // the slow request starts its header.
    RawConnection firstMark(server->port());
    ASSERT_TRUE(firstMark.Send("GET /v1/version HTTP/1.1\r\nHost: x\r\n\r\n"));
    EXPECT_NE(firstMark.ReadAnswer().find("200 OK"), std::string::npos);
    RawConnection slow(server->port());
    ASSERT_TRUE(slow.Send("POST /v1/auth/signin HTTP/1.1\r\n"));
    ASSERT_TRUE(firstMark.WaitForClose());

    // 2 s: the header ends and part of the body follows; the next mark closes at 4 s.
    ASSERT_TRUE(slow.IsOpen()) << "the request was dropped before its read timeout";
    ASSERT_TRUE(slow.Send("Host: x\r\nContent-Length: 40\r\n\r\n{\"id\""));
    RawConnection secondMark(server->port());
    ASSERT_TRUE(secondMark.Send("GET /v1/version HTTP/1.1\r\nHost: x\r\n\r\n"));
    EXPECT_NE(secondMark.ReadAnswer().find("200 OK"), std::string::npos);

    // The read timeout ends the slow request at 3 s; a second one armed for the body would at 5 s.
    RawConnection* first = RawConnection::FirstClosed(slow, secondMark);
    ASSERT_NE(first, nullptr) << "neither connection was closed";
    EXPECT_TRUE(first == &slow) << "the body got a read timeout of its own after the header";
    EXPECT_EQ(slow.buffer(), "") << "nothing is answered to a request that never finished";
}

INSTANTIATE_TEST_SUITE_P(Storage, FirstRequestTimeoutTest, ::testing::Values(Storage::SQLITE),
                         [](const auto& info_) { return StorageName(info_.param); });

} // namespace

} // namespace backend::test
