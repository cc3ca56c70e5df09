// What depends on "now", on a clock the test moves: sessions expire at their lifetime, the sign-in
// throttle's window slides, stamps and the server time come from the service's clock.
#include "ClockedBackend.h"

#include <gtest/gtest.h>

namespace json = boost::json;

namespace backend::test
{

namespace
{

// Gives a null value when the body is not JSON, so the parse itself does not throw; a field lookup
// with at() on that null then fails the test.
json::value Body(const HttpResponse& response_)
{
    boost::system::error_code ec;
    json::value parsed = json::parse(response_.body, ec);
    return ec ? json::value() : parsed;
}

TEST(TimeTest, ASessionIsValidUntilItsLifetimeEndsAndThenIs401)
{
    ClockedBackend service({"--session-ttl", "5m"});
    json::object credentials{{"id", "timed"}, {"password", "pw"}};
    ASSERT_EQ(service.Call("POST", "/v1/auth/signup", credentials).status, 201);
    HttpResponse signIn = service.Call("POST", "/v1/auth/signin", credentials);
    ASSERT_EQ(signIn.status, 200);
    // The clock starts at 23:59:00 on 30 June, so five minutes more also crosses a day and a
    // month.
    EXPECT_EQ(Body(signIn).at("expiresAt").as_string(), "2026-07-01T00:04:00.000Z");
    std::string token(Body(signIn).at("token").as_string());

    service.clock.Advance(5 * 60 * 1000 - 1);
    EXPECT_EQ(service.Call("GET", "/v1/user", nullptr, token).status, 200) << "one millisecond left";
    // The end is exclusive: at exactly 300000 ms after sign-in the session is already invalid.
    service.clock.Advance(1);
    HttpResponse expired = service.Call("GET", "/v1/user", nullptr, token);
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(Body(expired).at("error").as_string(), "bad_session");
    EXPECT_EQ(service.Call("POST", "/v1/tables/money", json::object{{"gold", 1}}, token).status, 401)
        << "an expired session writes nothing";
}

TEST(TimeTest, TheThrottleWindowSlidesWithTheClock)
{
    ClockedBackend service({"--throttle-account-failures", "3", "--throttle-window-seconds", "60"});
    service.SignUpAndIn("guessed", "right");
    json::object wrong{{"id", "guessed"}, {"password", "wrong"}};
    for (int i = 0; i < 3; ++i)
    {
        // A 401 means the password was checked and found wrong; a throttled try would answer 429.
        // Moving the clock after each try spaces the failures one second apart.
        EXPECT_EQ(service.Call("POST", "/v1/auth/signin", wrong, "", "203.0.113.5").status, 401);
        service.clock.Advance(1000);
    }
    // Three failures at 0 s, 1 s and 2 s; now is 3 s: the first leaves the window at 60 s.
    HttpResponse locked = service.Call("POST", "/v1/auth/signin", wrong, "", "203.0.113.5");
    ASSERT_EQ(locked.status, 429);
    ASSERT_EQ(locked.headers.size(), 1u);
    // The header holds whole seconds: 60 - 3 = 57.
    EXPECT_EQ(locked.headers[0], (std::pair<std::string, std::string>("Retry-After", "57")));

    // Now at 59 s, one second before the first failure leaves.
    service.clock.Advance(56 * 1000);
    EXPECT_EQ(service.Call("POST", "/v1/auth/signin", wrong, "", "203.0.113.5").status, 429);
    // At 60 s only the failures at 1 s and 2 s remain. The tries refused at 3 s and 59 s must not
    // have counted, or the account would still be locked.
    service.clock.Advance(1000);
    EXPECT_EQ(service.Call("POST", "/v1/auth/signin", wrong, "", "203.0.113.5").status, 401)
        << "the oldest failure left the window";
}

TEST(TimeTest, StampsAndTheServerTimeComeFromTheServicesClock)
{
    ClockedBackend service;
    json::value time = Body(service.Call("GET", "/v1/time", nullptr));
    EXPECT_EQ(time.at("unixMs").as_int64(), ClockedBackend::startMs);
    // The same instant as startMs in text form, so both fields must come from one clock.
    EXPECT_EQ(time.at("utcTime").as_string(), "2026-06-30T23:59:00.000Z");

    std::string token = service.SignUpAndIn("stamped");
    service.clock.Advance(90 * 1000);
    json::value inserted = Body(service.Call("POST", "/v1/tables/money", json::object{{"gold", 1}}, token));
    std::string inDate(inserted.at("inDate").as_string());
    // The time in milliseconds has 13 digits, and the dash after it makes 14 characters.
    EXPECT_EQ(inDate.substr(0, 14), std::to_string(ClockedBackend::startMs + 90 * 1000) + "-")
        << "row ids start with the time of their insert";
}

} // namespace

} // namespace backend::test
