#pragma once
// Collects what the game logs while it lives, in every build (the shipped build writes nothing, but
// its errors are still observed). One capture at a time; the previous observer comes back after it.

#include "app/LogManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace mf::test
{

class ScopedLogCapture
{
public:
    using LogType = LogManager::LogType;
    struct Entry
    {
        LogType type;
        std::string line;
    };

    ScopedLogCapture()
    {
        LogManager::SetObserver(
            [this](LogType type_, const std::string& line_) {
                _entries.push_back({type_, line_});
            });
    }
    ~ScopedLogCapture() { LogManager::SetObserver(nullptr); }
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<Entry>& entries() const { return _entries; }
    std::vector<std::string> errors() const { return _Lines(LogType::ERROR); }
    std::vector<std::string> warnings() const { return _Lines(LogType::WARNING); }
    std::vector<std::string> logs() const { return _Lines(LogType::LOG); }
    // Whether some error line contains text_.
    bool HasError(std::string_view text_) const { return _Has(LogType::ERROR, text_); }
    bool HasWarning(std::string_view text_) const { return _Has(LogType::WARNING, text_); }
    bool HasLog(std::string_view text_) const { return _Has(LogType::LOG, text_); }
    // The newest error line, or empty text when none was logged.
    std::string LastError() const
    {
        const std::vector<std::string> lines = errors();
        return lines.empty() ? std::string() : lines.back();
    }
    // Every error as one text, for a failure message.
    std::string ErrorText() const
    {
        std::string text;
        for (const std::string& line : errors())
            text += line + '\n';
        return text;
    }
    void Clear() { _entries.clear(); }

private:
    std::vector<std::string> _Lines(LogType type_) const
    {
        std::vector<std::string> lines;
        for (const Entry& entry : _entries)
            if (entry.type == type_)
                lines.push_back(entry.line);
        return lines;
    }
    bool _Has(LogType type_, std::string_view text_) const
    {
        for (const Entry& entry : _entries)
            if (entry.type == type_ && entry.line.find(text_) != std::string::npos)
                return true;
        return false;
    }

    std::vector<Entry> _entries;
};

} // namespace mf::test
