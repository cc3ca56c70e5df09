#pragma once
// The game's one entry for diagnostics. Messages use positional placeholders ("{0}", "{1}"); enums
// declared with BOOST_DESCRIBE_ENUM print as their member names. Logging never changes game state and
// never fails the caller. Main thread only.

#include "app/Debug.h"
#include "app/EnumFormat.h"
#include "app/LogFile.h"

#include <array>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <exception>
#include <fmt/format.h>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace mf
{

// Categories of flagged messages; SetLogFlags chooses which ones a development build shows.
enum class LogFlags : uint32_t
{
    NONE = 0,
    AI = 1u << 0,
    AUDIO = 1u << 1,
    AVATAR = 1u << 2,
    DAMAGE = 1u << 3,
    DEBUG = 1u << 4,
    FX = 1u << 5,
    IMPACT = 1u << 6,
    LEVEL = 1u << 7,
    NETWORK = 1u << 8,
    PRELOAD = 1u << 9,
    PROJECTILE = 1u << 10,
    RECORD = 1u << 11,
    RESOURCE = 1u << 12,
    SERVICE = 1u << 13,
    STATUS_EFFECT = 1u << 14,
    SWIFT_PROFILE = 1u << 15,
    SWIFT_READ = 1u << 16,
    SWIFT_WRITE = 1u << 17,
    TABLE = 1u << 18,
    TARGET_SEARCH = 1u << 19,
    UI = 1u << 20,
    SYSTEM = 1u << 21,
    ALL = 0xFFFFFFFFu,
};
BOOST_DESCRIBE_ENUM(LogFlags, NONE, AI, AUDIO, AVATAR, DAMAGE, DEBUG, FX, IMPACT, LEVEL, NETWORK, PRELOAD,
                    PROJECTILE, RECORD, RESOURCE, SERVICE, STATUS_EFFECT, SWIFT_PROFILE, SWIFT_READ,
                    SWIFT_WRITE, TABLE, TARGET_SEARCH, UI, SYSTEM, ALL)

constexpr LogFlags operator|(LogFlags a_, LogFlags b_)
{
    return static_cast<LogFlags>(static_cast<uint32_t>(a_) | static_cast<uint32_t>(b_));
}
constexpr LogFlags operator&(LogFlags a_, LogFlags b_)
{
    return static_cast<LogFlags>(static_cast<uint32_t>(a_) & static_cast<uint32_t>(b_));
}
constexpr LogFlags operator~(LogFlags a_)
{
    return static_cast<LogFlags>(~static_cast<uint32_t>(a_));
}

class LogManager
{
public:
    using LogType = LogFile::LogData::LogType;

    // Names of the console commands.
    struct CommandID
    {
        static constexpr std::string_view LOG_FLAGS = "LogFlags";
        static constexpr std::string_view REPORT_RESOURCE = "ReportRes";
        static constexpr std::string_view UNLOAD_RESOURCE = "UnloadRes";
        static constexpr std::string_view TEST_FLAGS = "TestFlags";
    };
    // Separators of console commands, and of a command's key and value.
    static constexpr std::array<char, 1> COMMAND_TOKENS = {';'};
    static constexpr std::array<char, 1> KEY_VALUE_TOKENS = {' '};

    template <class... Args> static void LogError(std::string_view format_, const Args&... params_)
    {
        Deliver(LogType::ERROR, MakeLine("ERROR", Format(format_, params_...)), Debug::isDebugBuild);
    }
    template <class... Args>
    static void LogError(const engine::Object* sceneObject_, std::string_view format_, const Args&... params_)
    {
        Deliver(LogType::ERROR, MakeLine("ERROR", Format(format_, params_...)), Debug::isDebugBuild,
                sceneObject_);
    }
    template <class... Args> static void LogCriticalError(std::string_view format_, const Args&... params_)
    {
        LogError(format_, params_...);
    }

    // The condition names the failure: a true condition is logged as an error.
    template <class... Args>
    static void LogAssert(bool condition_, std::string_view format_, const Args&... params_)
    {
        if (condition_)
            LogError(format_, params_...);
    }
    template <class... Args>
    static void LogAssert(bool condition_, const engine::Object* sceneObject_, std::string_view format_,
                          const Args&... params_)
    {
        if (condition_)
            LogError(sceneObject_, format_, params_...);
    }

    // Flagged messages: shown when every bit of flags_ is on; the shipped build formats them only for
    // an observer.
    template <class... Args>
    static void Log(LogFlags flags_, std::string_view format_, const Args&... params_)
    {
        _Flagged(flags_, nullptr, format_, params_...);
    }
    template <class... Args>
    static void Log(LogFlags flags_, const engine::Object* sceneObject_, std::string_view format_,
                    const Args&... params_)
    {
        _Flagged(flags_, sceneObject_, format_, params_...);
    }
    template <class... Args> static void LogWarning(std::string_view format_, const Args&... params_)
    {
        _Warning(nullptr, format_, params_...);
    }
    template <class... Args>
    static void LogWarning(const engine::Object* sceneObject_, std::string_view format_,
                           const Args&... params_)
    {
        _Warning(sceneObject_, format_, params_...);
    }

    // Exceptions are caught and reported by their catchers; here the trace is taken and dropped.
    static void LogException(const std::exception& exception_, const engine::Object* object_ = nullptr);

    // Every bit set in masks_ takes its value from flags_; the other bits keep theirs.
    static void SetLogFlags(LogFlags flags_, LogFlags masks_);
    static LogFlags GetLogFlags() { return _logFlags; }
    // True when every bit of flags_ is on (so always for NONE).
    static bool _IsFlagOn(LogFlags flags_) { return (_logFlags & flags_) == flags_; }

    // The console has no commands in this build, and objects are not dumped.
    static void HandleOnReceiveCommand(std::string_view /*command_*/) {}
    static void Initialize() {}
    template <class T> static std::string ObjectToString(const T& /*object_*/) { return {}; }
    template <class... Args> static void ObjectToStringRecursive(const Args&... /*params_*/) {}
    // Lines of the battle report; nothing in this build writes them, so it stays empty.
    static inline std::vector<std::string> _battleStringBuilder;

    // Every byte of the whole stream, from its start, as "[decimal]"; the read position is kept.
    static std::string BinaryReaderToString(std::istream& reader_);

    // Fills the placeholders; a broken format never fails the caller: the raw text is kept.
    template <class... Args> static std::string Format(std::string_view format_, const Args&... params_)
    {
        try
        {
            return fmt::format(fmt::runtime(format_), params_...);
        }
        catch (...)
        {
            return std::string(format_);
        }
    }

    // "[tag] text".
    static std::string MakeLine(std::string_view tag_, std::string_view text_);

    // Sees every error and warning, and every flagged line whose flags are on, in every build: the
    // shipped build writes nothing, but what it would have logged can still be observed (tests do).
    // Null detaches.
    using Observer = std::function<void(LogType logType_, const std::string& line_)>;
    static void SetObserver(Observer observer_);
    static bool HasObserver() { return static_cast<bool>(_Observer()); }

    // The one place that decides whether a formatted line reaches the debug output or is dropped (the
    // shipped build). An error also carries the stack where it was logged.
    static void Deliver(LogType logType_, const std::string& line_, bool debugOutputBuiltIn_,
                        const engine::Object* sceneObject_ = nullptr);

private:
    template <class... Args>
    static void _Flagged(LogFlags flags_, const engine::Object* sceneObject_, std::string_view format_,
                         const Args&... params_)
    {
        if ((Debug::isDebugBuild || HasObserver()) && _IsFlagOn(flags_))
            Deliver(LogType::LOG, MakeLine(FlagTag(flags_), Format(format_, params_...)), Debug::isDebugBuild,
                    sceneObject_);
    }
    template <class... Args>
    static void _Warning(const engine::Object* sceneObject_, std::string_view format_, const Args&... params_)
    {
        if (Debug::isDebugBuild || HasObserver())
            Deliver(LogType::WARNING, MakeLine("WARNING", Format(format_, params_...)), Debug::isDebugBuild,
                    sceneObject_);
    }

    // The flag's name when it has one, otherwise "LOG" (a combination of flags).
    static std::string_view FlagTag(LogFlags flags_);

    static Observer& _Observer();
    // Whether this error's stack is printed: once per distinct message, and never with
    // MF_LOG_STACKS=0 in the environment (test programs set it).
    static bool _PrintsStackOf(const std::string& line_);

    static inline LogFlags _logFlags = LogFlags::NONE;
};

} // namespace mf
