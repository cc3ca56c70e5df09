/*
 * Drops log lines below a process-wide level and hands the rest to a replaceable sink or, when
 * none is set, prints them to stderr with a UTC stamp. The level is atomic and the sink sits
 * behind a mutex, so threads may log while another changes either. The rate limiter counts lines
 * per kind under its own mutex and passes what it lets through to Log::Write, where the level
 * still applies.
 */
#include "backend/core_log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace backend
{

namespace
{
std::atomic<int> g_level{static_cast<int>(LogLevel::INFO)};
std::mutex g_sinkMutex;
Log::Sink g_sink;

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

void Log::SetSink(Sink sink_)
{
    std::lock_guard lock(g_sinkMutex);
    g_sink = std::move(sink_);
}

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
    {
        // Held while the sink runs, so a sink must not log or call SetSink itself: the mutex is
        // not recursive.
        std::lock_guard lock(g_sinkMutex);
        if (g_sink)
        {
            g_sink(level_, line_);
            return;
        }
    }
    // The line's own stamp is the wall clock: it is for people reading the log, not for the logic.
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

void LogRateLimit::Write(LogLevel level_, const std::string& kind_, int64_t nowMs_, const std::string& line_)
{
    int64_t suppressed = 0;
    {
        std::lock_guard lock(_mutex);
        Kind& kind = _kinds[kind_];
        if (nowMs_ - kind.windowStart >= _windowMs)
        {
            kind.windowStart = nowMs_;
            kind.written = 0;
        }
        if (kind.written >= _burst)
        {
            ++kind.suppressed;
            return;
        }
        ++kind.written;
        suppressed = kind.suppressed;
        kind.suppressed = 0;
    }
    // Written after the lock is released, so a slow sink does not hold up the counting of other
    // kinds.
    Log::Write(level_, suppressed > 0 ? fmt::format("{0} ({1} more like this not logged)", line_, suppressed)
                                      : line_);
}

} // namespace backend
