#pragma once
// Runs the reads and writes of the saved records strictly one at a time from the main loop. A request
// that cannot start at once waits in a FIFO queue where equal requests merge; switching the pipeline
// off collects the writes of a batch of changes, which then go out one per frame. A record whose write
// failed (the backend could not be reached) is written again after the next write that goes through,
// so what the player earned meanwhile reaches the backend once it answers again.

#include "app/IPoolObject.h"
#include "user/IOProcessAbstract.h"
#include "user/IOProcessType.h"
#include "user/SaveCallback.h"

#include <array>
#include <bitset>
#include <deque>
#include <memory>

namespace mf
{

class IOProcessManager
{
public:
    using IOType = mf::IOType;

    // One queued request (a pooled record).
    class WaitingData final : public IPoolObject
    {
    public:
        IOProcessType processType = IOProcessType::NONE;
        IOType ioType = IOType::NONE;
        SaveCallback callBack;

        void SetData(IOProcessType processType_, IOType ioType_, SaveCallback callBack_);
        void Clear();

        void OnWarmUp() override {}
        void OnEnterPool() override {}
        void OnRemove() override {}
        void OnClear() override { Clear(); }

        bool operator==(const WaitingData& other_) const
        {
            return processType == other_.processType && ioType == other_.ioType &&
                   callBack == other_.callBack;
        }
    };

    static constexpr int WAITING_DATA_POOL_SIZE = 32;

    static IOProcessManager& instance();

    void Initialize();
    void UnInitialize();
    // Once per frame: starts at most one queued request, only when none is in progress.
    void Update();

    void WriteData(IOProcessType type_, SaveCallback callBack_);
    void ReadData(IOProcessType type_, SaveCallback callBack_);
    void WriteDataAll();
    void ReadDataAll();
    void SetActive(bool isActive_) { _isActive = isActive_; }

    bool IsWaitingForResponse() const;
    bool IsConditionWriteByTime(IOProcessType type_, float seconds_) const;
    bool IsConditionReadByTime(IOProcessType type_, float seconds_) const;
    int GetWaitingQueCount() const { return static_cast<int>(_waitingQueue.size()); }
    int waitingDataCount() const { return GetWaitingQueCount(); }
    bool isActive() const { return _isActive; }
    bool isInitialize() const { return _isInitialize; }

    // The process of a record; null for a type without one.
    IOProcessAbstract* GetProcess(IOProcessType type_) const;

    // A record's write has ended: a failure marks it to be written again, a success sends every
    // record so marked.
    void OnWriteComplete(IOProcessType type_, bool success_);
    bool IsUnsaved(IOProcessType type_) const;

private:
    IOProcessManager() = default;

    static std::unique_ptr<IOProcessAbstract> _CreateIOProcess(IOProcessType type_);
    void _Request(IOProcessType type_, IOType ioType_, SaveCallback callBack_);
    void _RequestAll(IOType ioType_);
    void _Enqueue(IOProcessType type_, IOType ioType_, SaveCallback callBack_);
    void _Release(WaitingData* data_);

    std::array<std::unique_ptr<IOProcessAbstract>, static_cast<std::size_t>(IOProcessType::MAX)> _dataDic;
    std::deque<WaitingData*> _waitingQueue;
    std::bitset<static_cast<std::size_t>(IOProcessType::MAX)> _unsaved;
    bool _isActive = false;
    bool _isInitialize = false;
};

} // namespace mf
