/*
 * Writes each message to standard error first and then hands it to LogFile, and can turn the
 * current call stack into text for an error's trace.
 */
#include "app/Debug.h"

#include "app/LogFile.h"

#include <cstdio>
#include <cstdlib>
#include <execinfo.h>

namespace mf
{

namespace
{

// Written by length because a string_view need not end in a null character.
void WriteConsole(std::string_view message_)
{
    std::fwrite(message_.data(), 1, message_.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

void Debug::Log(std::string_view message_, const engine::Object* /*context_*/)
{
    WriteConsole(message_);
    LogFile::Log(message_);
}

void Debug::LogWarning(std::string_view message_, const engine::Object* /*context_*/)
{
    WriteConsole(message_);
    LogFile::LogWarning(message_);
}

void Debug::LogError(std::string_view message_, const engine::Object* /*context_*/,
                     std::string_view stackTrace_)
{
    WriteConsole(message_);
    // No newline is added: a captured trace already ends each of its lines with one.
    if (!stackTrace_.empty())
        std::fwrite(stackTrace_.data(), 1, stackTrace_.size(), stderr);
    LogFile::LogError(message_);
}

// Sees at most 16 frames, skipped ones included. With skipFrames_ 2 and 10 frames found, it prints
// frames 3 to 9; a negative skip counts as 0.
std::string Debug::CaptureStackTrace(int skipFrames_)
{
    constexpr int MAX_FRAMES = 16;
    void* frames[MAX_FRAMES];
    const int count = backtrace(frames, MAX_FRAMES);
    char** symbols = backtrace_symbols(frames, count);
    if (symbols == nullptr)
        return {};

    std::string trace;
    // Frame 0 is this function.
    for (int i = 1 + (skipFrames_ > 0 ? skipFrames_ : 0); i < count; ++i)
    {
        trace += "    at ";
        trace += symbols[i];
        trace += '\n';
    }
    // backtrace_symbols allocates one block for the array and its strings, so this single free
    // releases both.
    std::free(symbols);
    return trace;
}

} // namespace mf
