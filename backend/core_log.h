#pragma once

#include <fmt/format.h>
#include <string_view>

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

} // namespace backend
