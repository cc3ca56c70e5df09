/*
 * Takes finished lines from the header's templates and routes them. Deliver calls the observer
 * first, then passes the line to Debug by severity if debug output is built in. Flags, observer
 * and the set of remembered errors are static state shared by all callers.
 */
#include "app/LogManager.h"

#include <cstdlib>
#include <istream>
#include <unordered_set>

namespace mf
{

void LogManager::LogException(const std::exception& /*exception_*/, const engine::Object* /*object_*/)
{
    (void)Debug::CaptureStackTrace();
}

void LogManager::SetLogFlags(LogFlags flags_, LogFlags masks_)
{
    // With _logFlags 3, flags_ 4 and masks_ 6, the kept part is 1 and the new part 4, giving 5.
    _logFlags = (_logFlags & ~masks_) | (flags_ & masks_);
}

std::string LogManager::BinaryReaderToString(std::istream& reader_)
{
    // A stream that failed earlier still has bytes to show; its state is put back afterwards.
    const std::ios::iostate state = reader_.rdstate();
    // tellg returns -1 on a failed stream, so the old state must be cleared before asking for the
    // position.
    reader_.clear();
    const std::istream::pos_type position = reader_.tellg();
    if (position == std::istream::pos_type(-1))
    {
        reader_.setstate(state);
        LogError("LogManager::BinaryReaderToString the stream cannot seek.");
        return {};
    }

    std::string text;
    reader_.seekg(0, std::ios::beg);
    char byte = 0;
    while (reader_.get(byte))
    {
        text += '[';
        // Where char is signed, byte 0xFF would print as -1 without the cast; with it the text is
        // [255].
        text += std::to_string(static_cast<unsigned char>(byte));
        text += ']';
    }
    // Reading to the end leaves failbit set, which would make seekg fail. The saved state goes
    // back last for the same reason.
    reader_.clear();
    reader_.seekg(position);
    reader_.setstate(state);
    return text;
}

std::string LogManager::MakeLine(std::string_view tag_, std::string_view text_)
{
    return fmt::format("[{0}] {1}", tag_, text_);
}

void LogManager::SetObserver(Observer observer_)
{
    _Observer() = std::move(observer_);
}

LogManager::Observer& LogManager::_Observer()
{
    static Observer observer;
    return observer;
}

bool LogManager::_PrintsStackOf(const std::string& line_)
{
    // Read once, on the first call; later changes to the environment have no effect.
    static const bool isOff = []
    {
        const char* setting = std::getenv("MF_LOG_STACKS");
        return setting != nullptr && std::string_view(setting) == "0";
    }();
    if (isOff)
        return false;
    // Bounded: a flood of distinct errors stops printing stacks rather than growing without end.
    constexpr std::size_t MAX_REMEMBERED = 4096;
    static std::unordered_set<std::string> seen;
    if (seen.size() >= MAX_REMEMBERED)
        return false;
    // The whole line is the key, so the same format with different parameters counts as a new
    // error.
    return seen.insert(line_).second;
}

void LogManager::Deliver(LogType logType_, const std::string& line_, bool debugOutputBuiltIn_,
                         const engine::Object* sceneObject_)
{
    if (const Observer& observer = _Observer())
        observer(logType_, line_);
    // Returning here also keeps lines that only an observer sees out of the remembered set.
    if (!debugOutputBuiltIn_)
        return;
    switch (logType_)
    {
    case LogType::LOG:
        Debug::Log(line_, sceneObject_);
        break;
    case LogType::WARNING:
        Debug::LogWarning(line_, sceneObject_);
        break;
    case LogType::ERROR:
        // Skip the frames of Deliver and the capture. A repeated error's stack says nothing new.
        Debug::LogError(line_, sceneObject_,
                        _PrintsStackOf(line_) ? Debug::CaptureStackTrace(1) : std::string());
        break;
    case LogType::NONE:
        break;
    }
}

std::string_view LogManager::FlagTag(LogFlags flags_)
{
    const char* name = EnumName(flags_);
    return name != nullptr ? std::string_view(name) : std::string_view("LOG");
}

} // namespace mf
