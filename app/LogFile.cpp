/*
 * Keeps logged messages in memory, in one list of everything and in one list per type, and appends
 * each to a file while one is open. The lists and the file sink are function-local statics, built
 * on first use. SetDirectory has to open the file before _Add can write to it; earlier messages
 * stay in memory.
 */
#include "app/LogFile.h"

#include "app/Debug.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <system_error>

namespace mf
{

namespace
{

struct FileSink
{
    std::filesystem::path path;
    std::ofstream stream;
};

FileSink& Sink()
{
    static FileSink sink;
    return sink;
}

} // namespace

LogFile::State& LogFile::_State()
{
    static State state;
    return state;
}

void LogFile::_Add(LogData::LogType logType_, std::string_view message_)
{
    State& state = _State();
    LogData record{logType_, std::string(message_)};
    switch (logType_)
    {
    case LogData::LogType::LOG:
        state.logList.push_back(record);
        break;
    case LogData::LogType::WARNING:
        state.warningLogList.push_back(record);
        break;
    case LogData::LogType::ERROR:
        state.errorLogList.push_back(record);
        break;
    case LogData::LogType::NONE:
        break;
    }
    // A NONE record lands in this list alone. The move has to follow the switch, whose cases copy
    // the record.
    state.allLogList.push_back(std::move(record));

    FileSink& sink = Sink();
    if (sink.stream.is_open())
    {
        // Flushed per line so that a crash keeps everything logged before it.
        sink.stream << message_ << '\n';
        sink.stream.flush();
    }
}

void LogFile::ClearLog()
{
    State& state = _State();
    state.allLogList.clear();
    state.logList.clear();
    state.warningLogList.clear();
    state.errorLogList.clear();
}

std::string LogFile::GetOutputLogString(const LogData* logData_)
{
    return logData_ == nullptr ? std::string() : logData_->message;
}

void LogFile::_WriteFileLog(LogData::LogType /*logType_*/, std::ostream& writer_)
{
    for (const LogData& record : _State().errorLogList)
    {
        if (!record.message.empty())
            writer_ << record.message << '\n';
    }
}

void LogFile::OutputLog(bool isOutputFile_)
{
    if constexpr (!Debug::isDebugBuild)
        return;
    _WriteFileLog(LogData::LogType::ERROR, std::cerr);
    FileSink& sink = Sink();
    if (isOutputFile_ && sink.stream.is_open())
    {
        // Errors logged before the file was opened reach it only through this pass.
        _WriteFileLog(LogData::LogType::ERROR, sink.stream);
        sink.stream.flush();
    }
}

bool LogFile::SetDirectory(const std::filesystem::path& directory_)
{
    FileSink& sink = Sink();
    sink.stream.close();
    // close() on a stream that was not open sets failbit; this drops it before the next open.
    sink.stream.clear();
    // Emptied before the attempt, so GetFilePath returns an empty path after a failed open.
    sink.path.clear();
    if (directory_.empty())
        return true;

    std::error_code error;
    // The error_code overload reports failure without throwing; a missing directory then shows up
    // as a failed open below.
    std::filesystem::create_directories(directory_, error);
    const std::filesystem::path path = directory_ / FILE_NAME;
    sink.stream.open(path, std::ios::out | std::ios::app);
    if (!sink.stream.is_open())
    {
        // Cannot go through the log itself: this is the log failing.
        std::fprintf(stderr, "LogFile::SetDirectory cannot open %s\n", path.string().c_str());
        return false;
    }
    sink.path = path;
    return true;
}

std::filesystem::path LogFile::GetFilePath()
{
    return Sink().path;
}

} // namespace mf
