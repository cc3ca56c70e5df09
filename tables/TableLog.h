#pragma once
// Every failure of the tables goes to LogManager and is also kept here, with the file being loaded,
// so that the table check and the tests can read what went wrong (the shipped build drops log output).

#include "app/LogManager.h"

#include <string>
#include <vector>

namespace mf
{

struct TableLogEntry
{
    std::string path; // the file being loaded, empty outside loading
    std::string message;
};

class TableLog
{
public:
    template <class... Args> static void Error(std::string_view format_, const Args&... params_)
    {
        _Record(LogManager::Format(format_, params_...));
    }

    static const std::vector<TableLogEntry>& entries() { return _entries; }
    static void Clear() { _entries.clear(); }
    static void SetCurrentPath(std::string path_) { _currentPath = std::move(path_); }

private:
    static void _Record(std::string message_);

    static inline std::vector<TableLogEntry> _entries;
    static inline std::string _currentPath;
};

} // namespace mf
