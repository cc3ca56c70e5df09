#pragma once
// The engine's diagnostics. By default they go to stderr; the application may route them elsewhere.

#include <cstdint>
#include <fmt/format.h>
#include <functional>
#include <string>
#include <utility>

namespace engine
{

enum class LogLevel : uint8_t
{
    INFO,
    WARNING,
    ERROR,
};

class Log
{
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    // A null sink restores the stderr output.
    static void SetSink(Sink sink_);

    template <class... Args> static void Info(fmt::format_string<Args...> format_, Args&&... args_)
    {
        Emit(LogLevel::INFO, fmt::format(format_, std::forward<Args>(args_)...));
    }
    template <class... Args> static void Warning(fmt::format_string<Args...> format_, Args&&... args_)
    {
        Emit(LogLevel::WARNING, fmt::format(format_, std::forward<Args>(args_)...));
    }
    template <class... Args> static void Error(fmt::format_string<Args...> format_, Args&&... args_)
    {
        Emit(LogLevel::ERROR, fmt::format(format_, std::forward<Args>(args_)...));
    }

    static void Emit(LogLevel level_, const std::string& text_);
};

} // namespace engine
