/*
 * Logs each failure, then moves it into the record.
 */
#include "tables/TableLog.h"

namespace mf
{

void TableLog::_Record(std::string message_)
{
    LogManager::LogError("{0}", message_);
    _entries.push_back({_currentPath, std::move(message_)});
}

} // namespace mf
