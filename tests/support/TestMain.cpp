// The main of every test program that runs the engine: each engine a test makes without a clock of
// its own gets a fake one standing on one fixed instant, and so does code that reads the time with no
// engine running. No test depends on today's date; a test that needs another date sets its own clock.

#include "engine/time/UtcClock.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>
#include <memory>

int main(int argc_, char** argv_)
{
    engine::UtcClock::SetDefaultFactory(
        [] { return std::make_unique<engine::FakeUtcClock>(mf::test::kTestNow); });
    ::testing::InitGoogleTest(&argc_, argv_);
    return RUN_ALL_TESTS();
}
