#pragma once
// The game's debug output: each line goes to standard error and into the LogFile lists (and the log
// file once its folder is set). Only LogManager calls it; LogManager decides whether a line gets here.

#include <string>
#include <string_view>

namespace engine
{
class Object;
}

namespace mf
{

class Debug
{
public:
#if MF_DEBUG_LOG
    static constexpr bool isDebugBuild = true;
#else
    static constexpr bool isDebugBuild = false;
#endif

    // The context object only points at where a message came from; it is not printed.
    static void Log(std::string_view message_, const engine::Object* context_ = nullptr);
    static void LogWarning(std::string_view message_, const engine::Object* context_ = nullptr);
    // The stack trace goes to the console only; the lists and the file keep the message.
    static void LogError(std::string_view message_, const engine::Object* context_ = nullptr,
                         std::string_view stackTrace_ = {});

    // Assertions are not checked by the debug output.
    static void Assert(bool /*condition_*/) {}
    static void Assert(bool /*condition_*/, const engine::Object* /*context_*/) {}
    static void Assert(bool /*condition_*/, std::string_view /*message_*/) {}
    static void Assert(bool /*condition_*/, std::string_view /*message_*/, const engine::Object* /*context_*/)
    {
    }

    // The calling thread's stack, one frame per line, without the frames of the capture itself.
    static std::string CaptureStackTrace(int skipFrames_ = 0);
};

} // namespace mf
