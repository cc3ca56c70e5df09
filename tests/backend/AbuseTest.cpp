// What anyone can send costs a bounded log, and odd but valid input is read as the game means it.
#include "ClockedBackend.h"
#include "backend/core_log.h"

#include <gtest/gtest.h>
#include <mutex>

namespace json = boost::json;

namespace backend::test
{

namespace
{

// Every log line of the test, by level, instead of stderr.
class LogLines
{
public:
    // The sink keeps a pointer to this object, so the destructor has to take it out again. The
    // lock lets lines arrive from another thread while a test reads them.
    LogLines()
    {
        Log::SetSink(
            [this](LogLevel level_, std::string_view line_)
            {
                std::lock_guard lock(_mutex);
                _lines.emplace_back(level_, std::string(line_));
            });
    }
    ~LogLines() { Log::SetSink(nullptr); }

    // Returns copies of the matching lines, oldest first. An empty search text matches every line
    // of the level.
    std::vector<std::string> At(LogLevel level_, const std::string& containing_)
    {
        std::lock_guard lock(_mutex);
        std::vector<std::string> found;
        for (const auto& [level, line] : _lines)
        {
            if (level == level_ && line.find(containing_) != std::string::npos)
            {
                found.push_back(line);
            }
        }
        return found;
    }

private:
    std::mutex _mutex;
    std::vector<std::pair<LogLevel, std::string>> _lines;
};

TEST(AbuseTest, AFloodOfDocumentedRefusalsLogsAtInfoAndOnlyAShareOfIt)
{
    ClockedBackend service; // no games-service key: federated sign-in is off (503)
    LogLines log;
    for (int i = 0; i < 200; ++i)
    {
        ASSERT_EQ(service.Call("POST", "/v1/auth/federated", json::object{{"token", "x"}}).status, 503);
    }
    EXPECT_TRUE(log.At(LogLevel::ERROR, "").empty()) << "a documented refusal is no error";
    // Of the 200 equal refusals only the first ten are written; the others are merely counted.
    EXPECT_EQ(log.At(LogLevel::INFO, "/v1/auth/federated 503").size(), 10u);

    // A minute later on the test's clock the next refusal is logged again, and its line carries
    // the number held back: 200 - 10 = 190.
    service.clock.Advance(60 * 1000);
    service.Call("POST", "/v1/auth/federated", json::object{{"token", "x"}});
    auto lines = log.At(LogLevel::INFO, "/v1/auth/federated 503");
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_NE(lines.back().find("(190 more like this not logged)"), std::string::npos) << lines.back();
}

TEST(AbuseTest, UnexpectedErrorsAreLoggedAsErrorsWithABoundedShare)
{
    ClockedBackend service;
    std::string token = service.SignUpAndIn("broken");
    // A storage fault the service does not expect: the logs table is gone.
    service.backend().database().Write([](SqlConnection& connection_)
                                       { connection_.Exec("DROP TABLE event_logs"); });
    LogLines log;
    for (int i = 0; i < 50; ++i)
    {
        HttpResponse answer = service.Call("POST", "/v1/logs", json::object{{"name", "Mail"}}, token);
        ASSERT_EQ(answer.status, 500);
        EXPECT_EQ(answer.body, R"({"error":"internal","message":"internal error"})")
            << "no detail leaves the service";
    }
    // Errors are held to the same share as refusals: ten lines for fifty failures.
    auto errors = log.At(LogLevel::ERROR, "POST /v1/logs 500");
    EXPECT_EQ(errors.size(), 10u);
    EXPECT_EQ(service.Call("GET", "/v1/user", nullptr, token).status, 200) << "other calls go on";
}

TEST(AbuseTest, AForwardedAddressCountsOnlyWhenTheTrustedProxySentIt)
{
    ClockedBackend service({"--trust-forwarded-for", "true", "--trusted-proxies", "127.0.0.2, 127.0.0.3",
                            "--throttle-account-failures", "2"});
    service.SignUpAndIn("target", "right");
    json::object wrong{{"id", "target"}, {"password", "wrong"}};
    // Sends the same wrong password each time. Only the connecting peer and the forwarded address
    // change, so the status shows which address was counted.
    auto signIn = [&](const std::string& peer_, const std::string& forwarded_)
    {
        return service.Call("POST", "/v1/auth/signin", wrong, "", peer_, forwarded_).status;
    };
    // A client that reaches the node itself cannot pick its address: both guesses count for 127.0.0.1.
    EXPECT_EQ(signIn("127.0.0.1", "198.51.100.1"), 401);
    EXPECT_EQ(signIn("127.0.0.1", "198.51.100.2"), 401);
    EXPECT_EQ(signIn("127.0.0.1", "198.51.100.3"), 429);
    // Through the proxies, the address each one vouches for counts.
    EXPECT_EQ(signIn("127.0.0.2", "198.51.100.1"), 401);
    EXPECT_EQ(signIn("127.0.0.3", "10.0.0.1, 198.51.100.2"), 401);
    EXPECT_EQ(signIn("127.0.0.3", "198.51.100.1"), 401);
    EXPECT_EQ(signIn("127.0.0.2", "198.51.100.1"), 429);
}

TEST(AbuseTest, NamesCountCharactersNumbersMayBeWrittenAnyWayAndLongCodesAreUnknown)
{
    ClockedBackend service;
    std::string token = service.SignUpAndIn("odd");
    // Each syllable takes three bytes in UTF-8, so 64 of them are 192 bytes. A limit counted in
    // bytes would refuse a name that is allowed.
    std::string hangul64;
    for (int i = 0; i < 64; ++i)
    {
        hangul64 += "가";
    }
    struct Case
    {
        const char* what;
        std::string method;
        std::string target;
        std::string body;
        int status;
    };
    // 1e17 would fit in 64 bits but lies past 2^53, about 9.007e15, from where a double no longer
    // holds every whole number. Such a value is refused so that it is not stored rounded. The odd
    // coupon codes answer 404, like any unknown code, and not 400.
    const std::vector<Case> cases = {
        {"a column name of 64 Hangul characters", "POST", "/v1/tables/quest", "{\"" + hangul64 + "\": 1}",
         201},
        {"a column name of 65 characters", "POST", "/v1/tables/quest", "{\"" + hangul64 + "x\": 1}", 400},
        {"a whole number written 1e2", "POST", "/v1/tables/money", R"({"gold": 1e2})", 201},
        {"a whole number written 7.0 in a map", "POST", "/v1/tables/deck", R"({"d": {"n": 7.0}})", 201},
        {"a fraction", "POST", "/v1/tables/money", R"({"gold": 1.5})", 400},
        {"a number past what 64 bits hold", "POST", "/v1/tables/money", R"({"gold": 1e300})", 400},
        {"a number past 2^53 written as a fraction", "POST", "/v1/tables/money", R"({"gold": 1e17})", 400},
        {"an empty coupon code", "POST", "/v1/coupons/use", R"({"code": ""})", 404},
        {"a coupon code longer than any", "POST", "/v1/coupons/use",
         "{\"code\": \"" + std::string(129, 'C') + "\"}", 404},
    };
    for (const auto& testCase : cases)
    {
        EXPECT_EQ(service.Call(testCase.method, testCase.target, json::parse(testCase.body), token).status,
                  testCase.status)
            << testCase.what;
    }
    // Reading the rows back shows that the numbers were stored as plain whole numbers: 1e2 as 100
    // and 7.0 as 7.
    HttpResponse money = service.Call("GET", "/v1/tables/money", nullptr, token);
    EXPECT_NE(money.body.find(R"("gold":{"N":"100"})"), std::string::npos) << money.body;
    HttpResponse deck = service.Call("GET", "/v1/tables/deck", nullptr, token);
    EXPECT_NE(deck.body.find(R"("n":{"N":"7"})"), std::string::npos) << deck.body;
}

} // namespace

} // namespace backend::test
