#include "backend/core_log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace backend
{

namespace
{
std::atomic<int> g_level{static_cast<int>(LogLevel::INFO)};

const char* LevelName(LogLevel level_)
{
    switch (level_)
    {
    case LogLevel::DEBUG:
        return "debug";
    case LogLevel::INFO:
        return "info";
    case LogLevel::WARNING:
        return "warning";
    case LogLevel::ERROR:
        return "error";
    }
    return "?";
}
} // namespace

void Log::SetLevel(LogLevel level_)
{
    g_level = static_cast<int>(level_);
}

LogLevel Log::Level()
{
    return static_cast<LogLevel>(g_level.load());
}

void Log::Write(LogLevel level_, std::string_view line_)
{
    if (static_cast<int>(level_) < g_level.load())
    {
        return;
    }
    auto now = std::chrono::system_clock::now();
    auto seconds = std::chrono::system_clock::to_time_t(now);
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%dT%H:%M:%S", &tm);
    // One fprintf per line keeps lines whole when several threads log at once.
    std::fprintf(stderr, "%s.%03dZ %s %.*s\n", stamp, static_cast<int>(millis), LevelName(level_),
                 static_cast<int>(line_.size()), line_.data());
}

} // namespace backend
