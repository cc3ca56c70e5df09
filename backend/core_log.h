#pragma once

#include <cstdint>
#include <fmt/format.h>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace backend
{

enum class LogLevel : int
{
    DEBUG = 0,
    INFO = 1,
    WARNING = 2,
    ERROR = 3,
};

// One line per event on stderr. Callers pass only values that are safe to show: never a password,
// a token, a coupon code or a request body.
class Log
{
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    // Lines at or above the level go to the sink instead of stderr (tests watch the log this way); a
    // null sink restores stderr.
    static void SetSink(Sink sink_);
    static void SetLevel(LogLevel level_);
    static LogLevel Level();
    static void Write(LogLevel level_, std::string_view line_);

    template <typename... Args> static void Info(fmt::format_string<Args...> format_, Args&&... args_)
    {
        if (Level() <= LogLevel::INFO)
        {
            Write(LogLevel::INFO, fmt::format(format_, std::forward<Args>(args_)...));
        }
    }

    template <typename... Args> static void Warn(fmt::format_string<Args...> format_, Args&&... args_)
    {
        Write(LogLevel::WARNING, fmt::format(format_, std::forward<Args>(args_)...));
    }

    template <typename... Args> static void Error(fmt::format_string<Args...> format_, Args&&... args_)
    {
        Write(LogLevel::ERROR, fmt::format(format_, std::forward<Args>(args_)...));
    }
};

// Lines of one kind (a route and an outcome) that anyone may cause: the first `burst_` of a window go
// out, the rest only as a count with the next line of that kind, so a flood costs a bounded log.
class LogRateLimit
{
public:
    LogRateLimit(int burst_, int64_t windowMs_) : _burst(burst_), _windowMs(windowMs_) {}

    // Writes `line_` unless this kind is over its burst in the window at `nowMs_`.
    void Write(LogLevel level_, const std::string& kind_, int64_t nowMs_, const std::string& line_);

private:
    struct Kind
    {
        int64_t windowStart = 0;
        int written = 0;
        int64_t suppressed = 0;
    };
    int _burst;
    int64_t _windowMs;
    std::mutex _mutex;
    std::unordered_map<std::string, Kind> _kinds;
};

} // namespace backend
