// The sign-in throttle counts failures, not tries: in memory, in Redis, and across two nodes that
// share one Redis.
#include "Player.h"
#include "backend/core_failure.h"
#include "backend/core_throttle.h"
#include "backend/store_redis_pool.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace backend::test
{

namespace
{

using Verdict = ThrottleCounts::Verdict;
using Outcome = ThrottleCounts::Outcome;

// The test parameter: it picks which ThrottleCounts implementation Counts() builds, so one test
// body checks both against the same expectations.
enum class Where : uint8_t
{
    MEMORY,
    REDIS,
};

class SignInThrottleTest : public ::testing::TestWithParam<Where>
{
protected:
    void SetUp() override
    {
        // For MEMORY the pool stays null, which is fine because Counts() reads it only for REDIS.
        if (GetParam() == Where::REDIS)
        {
            const char* address = std::getenv("MF_TEST_REDIS_ADDR");
            if (address == nullptr || *address == '\0')
            {
                // A skip in SetUp returns at once and keeps the test body from running, so
                // Counts() is never reached with a null pool.
                GTEST_SKIP() << "MF_TEST_REDIS_ADDR is not set: no Redis on this machine";
            }
            _pool = std::make_unique<RedisPool>(address, "", 4);
            // Made once per test, so all counts built by that test use the same keys and see each
            // other's entries.
            _prefix = UniqueName("mf_throttle_test") + ":";
        }
    }

    // Counts as one node keeps them; on Redis every call gives another node's view of the same counts.
    std::unique_ptr<ThrottleCounts> Counts(int accountFailures_, int addressFailures_, int64_t windowMs_)
    {
        ThrottleCounts::Limits limits{accountFailures_, addressFailures_, windowMs_};
        if (GetParam() == Where::REDIS)
        {
            // The counts use the fixture's pool. It outlives them, because the test body's locals
            // are destroyed before the fixture.
            return std::make_unique<RedisThrottleCounts>(limits, *_pool, _prefix);
        }
        return std::make_unique<MemoryThrottleCounts>(limits);
    }

    std::unique_ptr<RedisPool> _pool;
    std::string _prefix;
};

TEST_P(SignInThrottleTest, FailuresSlideOutOfTheWindowAndASuccessClearsTheAccount)
{
    auto counts = Counts(3, 5, 1000);
    // The try's id is built from its time, 100 giving "t100", so TryBegin and End name the same
    // try and calls at different times do not collide.
    auto fail = [&](const std::string& account_, const std::string& address_, int64_t at_)
    {
        ASSERT_EQ(counts->TryBegin(account_, address_, "t" + std::to_string(at_), at_).verdict,
                  Verdict::ADMITTED)
            << account_ << " at " << at_;
        counts->End(account_, address_, "t" + std::to_string(at_), Outcome::FAILED, at_);
    };
    fail("a", "ip1", 100);
    fail("a", "ip1", 200);
    fail("a", "ip1", 300);
    ThrottleCounts::Answer locked = counts->TryBegin("a", "ip1", "x", 350);
    // Three failures reach the account limit of 3. The oldest, at 100, leaves at 100 + 1000 =
    // 1100, which is 750 ms after 350.
    EXPECT_EQ(locked.verdict, Verdict::LOCKED);
    EXPECT_EQ(locked.waitMs, 750) << "until the failure at 100 leaves the window";

    // The same account is admitted from ip2 while it is locked from ip1, so the account's failures
    // are counted per address. ABANDONED ends the try with neither a failure nor a success.
    ASSERT_EQ(counts->TryBegin("a", "ip2", "other", 350).verdict, Verdict::ADMITTED) << "another address";
    counts->End("a", "ip2", "other", Outcome::ABANDONED, 350);

    // At 1101 the failure at 100 is older than the 1000 ms window. Two are left, 200 and 300, so
    // one place is free.
    ASSERT_EQ(counts->TryBegin("a", "ip1", "owner", 1101).verdict, Verdict::ADMITTED);
    counts->End("a", "ip1", "owner", Outcome::SUCCEEDED, 1101);
    fail("a", "ip1", 1150); // one failure after the success: the account's count starts again

    // The address keeps every account's failures: 200, 300, 1150 and the two below reach 5.
    fail("b", "ip1", 1160);
    fail("c", "ip1", 1165);
    // Account d has no failures of its own, so only the address limit can lock it. This also shows
    // that the success at 1101 cleared the account but not the address.
    EXPECT_EQ(counts->TryBegin("d", "ip1", "d", 1170).verdict, Verdict::LOCKED);
}

TEST_P(SignInThrottleTest, ChecksInFlightHoldPlacesButNeverCountAsFailures)
{
    // The address limit of 100 is far out of reach, so only the account limit of 3 decides here.
    auto counts = Counts(3, 100, 1000);
    std::vector<Verdict> verdicts;
    for (int i = 0; i < 5; ++i)
    {
        verdicts.push_back(counts->TryBegin("a", "ip1", "c" + std::to_string(i), 100).verdict);
    }
    EXPECT_EQ(verdicts, (std::vector<Verdict>{Verdict::ADMITTED, Verdict::ADMITTED, Verdict::ADMITTED,
                                              Verdict::BUSY, Verdict::BUSY}))
        << "three checks at once, the others wait: not refused";
    // Ending a check gives its place back. Without these three calls the tries below would still
    // find the account full.
    counts->End("a", "ip1", "c0", Outcome::SUCCEEDED, 110);
    counts->End("a", "ip1", "c1", Outcome::SUCCEEDED, 110);
    counts->End("a", "ip1", "c2", Outcome::SUCCEEDED, 110);
    for (int i = 3; i < 6; ++i)
    {
        // These three are not ended, so they fill all three places at once. A single leftover from
        // the earlier checks would turn the last one away.
        EXPECT_EQ(counts->TryBegin("a", "ip1", "c" + std::to_string(i), 120).verdict, Verdict::ADMITTED)
            << "successes leave no failure behind";
    }
}

// Runs `tries_` sign-in checks at once on `throttles_` (taken in turn); returns how many were admitted
// and how many refused.
std::pair<int, int> Parallel(std::vector<SignInThrottle*> throttles_, int tries_, bool correct_,
                             const std::function<std::string(int)>& account_)
{
    std::atomic<int> admitted{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < tries_; ++i)
    {
        // The index is captured by value because the loop goes on changing it. The rest may be
        // captured by reference, since every thread is joined before the function returns.
        threads.emplace_back(
            [&, i]
            {
                try
                {
                    // Begin throws a Failure when it refuses, so the lines after it run only for
                    // an admitted check.
                    auto check =
                        throttles_[static_cast<size_t>(i) % throttles_.size()]->Begin(account_(i), "ip");
                    ++admitted;
                    correct_ ? check->Succeeded() : check->Failed();
                }
                catch (const Failure& failure)
                {
                    EXPECT_EQ(failure.status, 429);
                    ++refused;
                }
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    return {admitted.load(), refused.load()};
}

TEST_P(SignInThrottleTest, ParallelCorrectSignInsAreAllAdmittedAndParallelGuessesGetTheLimit)
{
    ManualClock clock(1000000);
    SignInThrottle throttle(Counts(10, 10, 60000), clock);
    // Each try has its own account, so only the address limit of 10 could stop anyone. Correct
    // passwords leave no failures, so all 20 must get through in the end.
    EXPECT_EQ(Parallel({&throttle}, 20, true, [](int i_) { return "player" + std::to_string(i_); }),
              std::pair(20, 0))
        << "twenty players behind one address with an address limit of ten";

    SignInThrottle guessed(Counts(10, 100, 60000), clock);
    // The address limit of 100 is above the 50 tries, so the account limit alone gives 10 and 40.
    // The clock stands still, so no failure leaves the window during the run.
    EXPECT_EQ(Parallel({&guessed}, 50, false, [](int) { return std::string("victim"); }), std::pair(10, 40))
        << "fifty parallel guesses on one account get ten password checks";
}

// Memory counts are per node by design: only Redis shares them.
class SharedThrottleTest : public SignInThrottleTest
{
};

// The tries alternate between the two throttles, 25 each. With separate counts each node would
// admit 10, 20 in total; sharing them keeps the sum at 10.
TEST_P(SharedThrottleTest, TwoNodesOnOneRedisShareTheLimit)
{
    ManualClock clock(1000000);
    SignInThrottle first(Counts(10, 100, 60000), clock);
    SignInThrottle second(Counts(10, 100, 60000), clock);
    EXPECT_EQ(Parallel({&first, &second}, 50, false, [](int) { return std::string("victim"); }),
              std::pair(10, 40));
}

INSTANTIATE_TEST_SUITE_P(Counts, SignInThrottleTest, ::testing::Values(Where::MEMORY, Where::REDIS),
                         [](const auto& info_) { return info_.param == Where::MEMORY ? "Memory" : "Redis"; });
INSTANTIATE_TEST_SUITE_P(Counts, SharedThrottleTest, ::testing::Values(Where::REDIS),
                         [](const auto&) { return "Redis"; });

} // namespace

} // namespace backend::test
