#pragma once
// The instant every test's default clock stands on: a Wednesday in mid-June, at noon UTC, far from
// any midnight, so daily rules only turn over when a test moves the clock itself.

#include <chrono>

namespace mf::test
{

inline constexpr std::chrono::system_clock::time_point TEST_NOW =
    std::chrono::sys_days{std::chrono::year{2026} / std::chrono::June / 17} + std::chrono::hours{12};

} // namespace mf::test
