#pragma once
// In-memory log lists kept by the debug output, and the "log.txt" file a development build appends to.
// Tests read the lists to see what was logged. Main thread only.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace mf
{

class LogFile
{
public:
    struct LogData
    {
        enum class LogType : int32_t
        {
            NONE = 0,
            LOG = 1,
            WARNING = 2,
            ERROR = 3,
        };

        LogType logType = LogType::NONE;
        std::string message;
    };

    static constexpr const char* FILE_NAME = "log.txt";

    static void Log(std::string_view message_) { _Add(LogData::LogType::LOG, message_); }
    static void LogWarning(std::string_view message_) { _Add(LogData::LogType::WARNING, message_); }
    static void LogError(std::string_view message_) { _Add(LogData::LogType::ERROR, message_); }

    static void ClearLog();
    static bool IsError() { return !_State().errorLogList.empty(); }

    // The record's message, or empty text for no record.
    static std::string GetOutputLogString(const LogData* logData_);

    // Writes every non-empty error message as one line, whatever the type asked for.
    static void _WriteFileLog(LogData::LogType logType_, std::ostream& writer_);

    // Dumps the errors so far to standard error, and to the log file too when asked; nothing in the
    // shipped build.
    static void OutputLog(bool isOutputFile_);

    // The user's data folder; until it is set nothing is written to disk. An empty path stops writing.
    // Returns false when the file cannot be opened there.
    static bool SetDirectory(const std::filesystem::path& directory_);
    static std::filesystem::path GetFilePath();

    static const std::vector<LogData>& GetAllLogList() { return _State().allLogList; }
    static const std::vector<LogData>& GetLogList() { return _State().logList; }
    static const std::vector<LogData>& GetWarningLogList() { return _State().warningLogList; }
    static const std::vector<LogData>& GetErrorLogList() { return _State().errorLogList; }

private:
    struct State
    {
        std::vector<LogData> allLogList;
        std::vector<LogData> logList;
        std::vector<LogData> warningLogList;
        std::vector<LogData> errorLogList;
    };

    // Function-local so that logging from another static's constructor finds the lists ready.
    static State& _State();
    static void _Add(LogData::LogType logType_, std::string_view message_);
};

} // namespace mf
