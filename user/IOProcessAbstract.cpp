/*
 * Carries one record's save or load from request to callback. WriteData and ReadData show the
 * waiting screen, note the time and call the derived _WriteData or _ReadData, which must end each
 * request with CompleteWriteData or CompleteLoadData, at once or from a backend answer. Completion
 * runs the derived hook, clears the waiting flag, hides the waiting screen if nothing is queued
 * and calls the stored callback last. _SaveRow and _LoadRow are the shared backend path, and their
 * answers are ignored once UnInitialize has dropped _alive.
 */
#include "user/IOProcessAbstract.h"

#include "app/LogManager.h"
#include "app/ScreenHooks.h"
#include "engine/time/UtcClock.h"
#include "user/GameData.h"
#include "user/GameDataBackend.h"
#include "user/IOProcessManager.h"
#include "user/ServerRow.h"
#include "user/UserManager.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

namespace mf
{

IOProcessAbstract::TimePoint IOProcessAbstract::NowUtc()
{
    return engine::UtcClock::Current().Now();
}

// Without a local user this is false, so processes that do not check for a user themselves, such
// as IOPQuest, take the local path.
bool IOProcessAbstract::IsLogin()
{
    const UserLocal* user = UserManager::instance().localUser();
    return user != nullptr && user->isLogin();
}

void IOProcessAbstract::Initialize()
{
    _isWaitingForResponse = false;
    _writeUtcTime = TimePoint::min();
    _readUtcTime = TimePoint::min();
    // A new token on each start: answers to requests made before an UnInitialize stay expired even
    // if the process has been initialized again since.
    _alive = std::make_shared<bool>(true);
    _Initialize();
}

void IOProcessAbstract::UnInitialize()
{
    _UnInitialize();
    _alive.reset();
    _isWaitingForResponse = false;
    _delegateOnWrite = nullptr;
    _delegateOnRead = nullptr;
}

void IOProcessAbstract::WriteData()
{
    ScreenHooks::instance().ShowWaiting();
    _writeUtcTime = NowUtc();
    // Must be set before _WriteData, which may complete within the call. Set afterwards, it would
    // overwrite the reset done by the completion and leave the process waiting.
    _isWaitingForResponse = true;
    _WriteData();
}

void IOProcessAbstract::ReadData()
{
    ScreenHooks::instance().ShowWaiting();
    _readUtcTime = NowUtc();
    _isWaitingForResponse = true;
    _ReadData();
}

void IOProcessAbstract::CompleteWriteData(bool success_)
{
    // The derived hook runs first, so its changes are in place before the manager and the callback
    // learn of the result.
    _CompleteWriteData(success_);
    _isWaitingForResponse = false;
    IOProcessManager& manager = IOProcessManager::instance();
    manager.OnWriteComplete(GetIOProcessType(), success_);
    if (manager.GetWaitingQueCount() == 0 && manager.isActive())
        ScreenHooks::instance().HideWaiting();
    // A copy: the callback may request this record again and replace the stored one.
    const SaveCallback callback = _delegateOnWrite;
    callback(success_);
}

// Follows the same order as CompleteWriteData, except that the manager is not told about finished
// reads.
void IOProcessAbstract::CompleteLoadData(bool success_)
{
    _CompleteLoadData(success_);
    _isWaitingForResponse = false;
    IOProcessManager& manager = IOProcessManager::instance();
    if (manager.GetWaitingQueCount() == 0 && manager.isActive())
        ScreenHooks::instance().HideWaiting();
    const SaveCallback callback = _delegateOnRead;
    callback(success_);
}

bool IOProcessAbstract::IsConditionWriteByTime(float seconds_) const
{
    // The minimum marks a process that has not written since Initialize, so its first write need
    // not wait.
    if (_writeUtcTime == TimePoint::min())
        return true;
    const auto span =
        std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds_));
    // Time counts from the start of the last write, whether or not it succeeded. With 30 seconds
    // and a write at 12:00:00, the answer is still false at exactly 12:00:30 and true just after.
    return _writeUtcTime + span < NowUtc();
}

bool IOProcessAbstract::IsConditionReadByTime(float seconds_) const
{
    if (_readUtcTime == TimePoint::min())
        return true;
    const auto span =
        std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds_));
    return _readUtcTime + span < NowUtc();
}

bool IOProcessAbstract::_RequireBackend(const char* method_)
{
    if (GameDataBackend::Get() != nullptr)
        return true;
    LogManager::LogError("{0}::{1} the backend command layer is not available. ioProcessType : {2}",
                         EnumName(GetIOProcessType()), method_, GetIOProcessType());
    return false;
}

void IOProcessAbstract::_SaveRow(DataTableType table_, GameData* data_)
{
    if (!_RequireBackend("_WriteData") || data_ == nullptr)
    {
        CompleteWriteData(false);
        return;
    }
    std::weak_ptr<bool> alive = _AliveToken();
    // Row id and columns are taken now, so changes made while the request is under way are not
    // part of this save.
    GameDataBackend::Get()->SaveRow(table_, data_->inDate(), data_->GetParam(),
                                    [this, alive, data_](bool success_, std::string inDate_)
                                    {
                                        if (alive.expired())
                                            return;
                                        // Storing the returned id turns the next save into an
                                        // update. An empty id in a successful answer does not
                                        // overwrite the known one.
                                        if (success_ && !inDate_.empty())
                                            data_->inDate(std::move(inDate_));
                                        CompleteWriteData(success_);
                                    });
}

void IOProcessAbstract::_LoadRow(DataTableType table_, GameData* data_,
                                 std::function<void(const boost::json::object* row_)> apply_)
{
    if (!_RequireBackend("_ReadData"))
    {
        CompleteLoadData(false);
        return;
    }
    std::weak_ptr<bool> alive = _AliveToken();
    GameDataBackend::Get()->LoadRows(
        table_,
        [this, alive, data_, apply = std::move(apply_)](bool success_, boost::json::array rows_)
        {
            if (alive.expired())
                return;
            if (success_)
            {
                // Only the first row is used. No rows, or a first row that is not an object, gives
                // null, and apply is still called with it so that the process can react to a
                // missing record. After a failed load apply is not called.
                const boost::json::object* row = !rows_.empty() ? rows_.front().if_object() : nullptr;
                if (row != nullptr && data_ != nullptr)
                    data_->inDate(ServerRow::InDate(*row));
                if (apply)
                    apply(row);
            }
            CompleteLoadData(success_);
        });
}

} // namespace mf
