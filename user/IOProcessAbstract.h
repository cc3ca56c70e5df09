#pragma once
// One saved record's process: where the record lives (the backend's data table when the player is
// signed in, local preferences otherwise), and the write and read of it. A started process always
// ends in CompleteWriteData or CompleteLoadData, on every path, or the save pipeline would wait forever.

#include "user/IOProcessType.h"
#include "user/SaveCallback.h"

#include <boost/json/fwd.hpp>
#include <chrono>
#include <functional>
#include <memory>

namespace mf
{

class GameData;

class IOProcessAbstract
{
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~IOProcessAbstract() = default;

    virtual IOProcessType GetIOProcessType() const = 0;

    void Initialize();
    void UnInitialize();
    void WriteData();
    void ReadData();
    void CompleteWriteData(bool success_);
    void CompleteLoadData(bool success_);
    bool IsConditionWriteByTime(float seconds_) const;
    bool IsConditionReadByTime(float seconds_) const;
    void SetDelegateOnWrite(SaveCallback callback_) { _delegateOnWrite = callback_; }
    void SetDelegateOnRead(SaveCallback callback_) { _delegateOnRead = callback_; }

    bool isWaitingForResponse() const { return _isWaitingForResponse; }
    TimePoint writeUtcTime() const { return _writeUtcTime; }
    TimePoint readUtcTime() const { return _readUtcTime; }

    // The engine's UTC clock when an engine runs, else the system clock.
    static TimePoint NowUtc();
    // Whether the local user is signed in: the record then lives on the backend.
    static bool IsLogin();

protected:
    virtual void _WriteData() = 0;
    virtual void _ReadData() = 0;
    virtual void _CompleteWriteData(bool success_) = 0;
    virtual void _CompleteLoadData(bool success_) = 0;
    virtual void _Initialize() {}
    virtual void _UnInitialize() {}

    // Guards the backend's answers: once the process is un-initialised, a late answer is dropped.
    std::weak_ptr<bool> _AliveToken() const { return _alive; }
    // False, logged, when no backend command layer is registered: the caller then completes with a
    // failure.
    bool _RequireBackend(const char* method_);
    // Signed in: inserts or updates the record's row and completes the write with the answer; a new
    // row's id is kept in data_.
    void _SaveRow(DataTableType table_, GameData* data_);
    // Signed in: loads the player's rows and, on success, hands apply_ the first row (null when there
    // is none) and keeps its row id in data_; then completes the read with the answer.
    void _LoadRow(DataTableType table_, GameData* data_,
                  std::function<void(const boost::json::object* row_)> apply_);

    SaveCallback _delegateOnWrite;
    SaveCallback _delegateOnRead;

private:
    bool _isWaitingForResponse = false;
    TimePoint _writeUtcTime = TimePoint::min();
    TimePoint _readUtcTime = TimePoint::min();
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace mf
