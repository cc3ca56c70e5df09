/*
 * Sends each log message to one process-wide sink, or to stderr while none is set. Setting an
 * empty sink brings stderr back.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine
{

namespace
{

Log::Sink& CurrentSink()
{
    // Built on first use, so logging also works while other static objects are being initialised.
    static Log::Sink sink;
    return sink;
}

const char* LevelName(LogLevel level_)
{
    switch (level_)
    {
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
    CurrentSink() = std::move(sink_);
}

void Log::Emit(LogLevel level_, const std::string& text_)
{
    if (const Sink& sink = CurrentSink())
    {
        sink(level_, text_);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", LevelName(level_), text_.c_str());
}

} // namespace engine
