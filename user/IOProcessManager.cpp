/*
 * Takes requests to read or write the saved records and lets one of them run at a time. _Request
 * is the gate: it starts a process or hands the request to _Enqueue, and Update later passes the
 * oldest entry back through the same gate. A finished write comes back through OnWriteComplete,
 * which may queue failed records again. Initialize must run first, since until then requests are
 * logged and dropped.
 */
#include "user/IOProcessManager.h"

#include "app/LogManager.h"
#include "app/ObjectPoolManager.h"
#include "user/IOPCardGroup.h"
#include "user/IOPListRecords.h"
#include "user/IOPMail.h"
#include "user/IOPSingleRecords.h"

#include <algorithm>

namespace mf
{

void IOProcessManager::WaitingData::SetData(IOProcessType processType_, IOType ioType_,
                                            SaveCallback callBack_)
{
    processType = processType_;
    ioType = ioType_;
    callBack = callBack_;
}

void IOProcessManager::WaitingData::Clear()
{
    // NONE matches no branch of Update, and dropping the callback keeps an idle pool entry from
    // pointing at its object.
    processType = IOProcessType::NONE;
    ioType = IOType::NONE;
    callBack = nullptr;
}

IOProcessManager& IOProcessManager::instance()
{
    static IOProcessManager manager;
    return manager;
}

std::unique_ptr<IOProcessAbstract> IOProcessManager::_CreateIOProcess(IOProcessType type_)
{
    switch (type_)
    {
    case IOProcessType::CARD_GROUP:
        return std::make_unique<IOPCardGroup>();
    case IOProcessType::MISSION:
        return std::make_unique<IOPMission>();
    case IOProcessType::MONEY:
        return std::make_unique<IOPMoney>();
    case IOProcessType::QUEST:
        return std::make_unique<IOPQuest>();
    case IOProcessType::MAIL:
        return std::make_unique<IOPMail>();
    case IOProcessType::SHOP:
        return std::make_unique<IOPShop>();
    case IOProcessType::ADS:
        return std::make_unique<IOPAds>();
    case IOProcessType::RANK:
        return std::make_unique<IOPRank>();
    case IOProcessType::NONE:
        break;
    }
    return nullptr;
}

void IOProcessManager::Initialize()
{
    if (_isInitialize)
        UnInitialize();
    // The start-up registers the pool; a run without it (a tool, a test) must not lose requests.
    ObjectPoolManager::RegistObjectPool<WaitingData>(WAITING_DATA_POOL_SIZE);
    _isActive = true;
    // START is 0 and MAX is 8, the same value as NONE, so the loop covers CARD_GROUP to RANK and
    // leaves NONE out.
    for (int i = static_cast<int>(IOProcessType::START); i < static_cast<int>(IOProcessType::MAX); ++i)
    {
        const auto type = static_cast<IOProcessType>(i);
        std::unique_ptr<IOProcessAbstract> process = _CreateIOProcess(type);
        if (process == nullptr)
        {
            LogManager::LogError("IOProcessManager::_CreateIOProcess data is null. ioProcessType : {0}",
                                 type);
            continue;
        }
        process->Initialize();
        // The slot number is the enum value, which GetProcess relies on; a type that got no
        // process leaves its slot null.
        _dataDic[static_cast<std::size_t>(i)] = std::move(process);
    }
    _isInitialize = true;
}

void IOProcessManager::UnInitialize()
{
    for (std::unique_ptr<IOProcessAbstract>& process : _dataDic)
    {
        if (process)
            process->UnInitialize();
        process.reset();
    }
    while (!_waitingQueue.empty())
    {
        WaitingData* data = _waitingQueue.front();
        _waitingQueue.pop_front();
        _Release(data);
    }
    _unsaved.reset();
    _isActive = false;
    _isInitialize = false;
}

// A negative value turns into a huge index in the cast, so one comparison rejects both ends; NONE
// (8) fails it too, as there are 8 slots.
IOProcessAbstract* IOProcessManager::GetProcess(IOProcessType type_) const
{
    const auto index = static_cast<std::size_t>(type_);
    return index < _dataDic.size() ? _dataDic[index].get() : nullptr;
}

bool IOProcessManager::IsWaitingForResponse() const
{
    return std::any_of(_dataDic.begin(), _dataDic.end(),
                       [](const auto& process_) { return process_ && process_->isWaitingForResponse(); });
}

void IOProcessManager::WriteData(IOProcessType type_, SaveCallback callBack_)
{
    _Request(type_, IOType::WRITE, callBack_);
}

void IOProcessManager::ReadData(IOProcessType type_, SaveCallback callBack_)
{
    _Request(type_, IOType::READ, callBack_);
}

// The first record starts at once when it can; the others always wait in the queue, so they go out one
// per frame even when the first one completes at once.
void IOProcessManager::_RequestAll(IOType ioType_)
{
    _Request(IOProcessType::START, ioType_, nullptr);
    // _Request has logged the refusal already; going on would queue seven requests that no process
    // could serve.
    if (!_isInitialize)
        return;
    for (int i = static_cast<int>(IOProcessType::START) + 1; i < static_cast<int>(IOProcessType::MAX); ++i)
        _Enqueue(static_cast<IOProcessType>(i), ioType_, nullptr);
}

void IOProcessManager::WriteDataAll()
{
    _RequestAll(IOType::WRITE);
}

void IOProcessManager::ReadDataAll()
{
    _RequestAll(IOType::READ);
}

void IOProcessManager::_Request(IOProcessType type_, IOType ioType_, SaveCallback callBack_)
{
    if (!_isInitialize)
    {
        LogManager::LogError(
            "IOProcessManager::{0}Data the save pipeline is not initialized. ioProcessType : {1}",
            ioType_ == IOType::WRITE ? "Write" : "Read", type_);
        return;
    }
    // Only a running operation or a switched-off pipeline makes a request wait, not a non-empty
    // queue. Update depends on this: it takes an entry out while others still wait, and a check of
    // the queue here would send that entry to the back instead of starting it.
    if (!_isActive || IsWaitingForResponse())
    {
        _Enqueue(type_, ioType_, callBack_);
        return;
    }
    IOProcessAbstract* process = GetProcess(type_);
    if (process == nullptr)
        return;
    if (ioType_ == IOType::WRITE)
    {
        // The callback is set before the start because an operation may complete within the call.
        // A null one is set as well, replacing that of an earlier request.
        process->SetDelegateOnWrite(callBack_);
        process->WriteData();
    }
    else
    {
        process->SetDelegateOnRead(callBack_);
        process->ReadData();
    }
}

void IOProcessManager::_Enqueue(IOProcessType type_, IOType ioType_, SaveCallback callBack_)
{
    WaitingData* data = ObjectPoolManager::Get<WaitingData>();
    if (data == nullptr)
    {
        // Only after the pools are gone (shutdown): nothing runs any more.
        LogManager::LogError("IOProcessManager::_Enqueue no queue entry is available. ioProcessType : {0}",
                             type_);
        return;
    }
    data->SetData(type_, ioType_, callBack_);
    // Compares the records, not the pointers. An equal request keeps the earlier place in the
    // queue and one run serves both; the same record with another callback stays a separate entry.
    const bool merged = std::any_of(_waitingQueue.begin(), _waitingQueue.end(),
                                    [data](const WaitingData* queued_) { return *queued_ == *data; });
    if (merged)
    {
        _Release(data);
        return;
    }
    _waitingQueue.push_back(data);
}

void IOProcessManager::_Release(WaitingData* data_)
{
    data_->Clear();
    ObjectPoolManager::Restore(data_);
}

void IOProcessManager::Update()
{
    if (!_isActive || _waitingQueue.empty() || IsWaitingForResponse())
        return;
    WaitingData* data = _waitingQueue.front();
    _waitingQueue.pop_front();
    // Copied out first because _Release clears the entry. It is back in the pool before the
    // operation starts, so a request made from a callback can use it.
    const IOProcessType type = data->processType;
    const IOType ioType = data->ioType;
    const SaveCallback callBack = data->callBack;
    _Release(data);
    if (ioType == IOType::WRITE)
        WriteData(type, callBack);
    else if (ioType == IOType::READ)
        ReadData(type, callBack);
}

void IOProcessManager::OnWriteComplete(IOProcessType type_, bool success_)
{
    const auto index = static_cast<std::size_t>(type_);
    if (index >= _unsaved.size())
        return;
    if (!success_)
    {
        _unsaved.set(index);
        return;
    }
    // Another record's success queues a marked record but leaves its mark set. Example: MONEY (2)
    // and QUEST (3) are marked and SHOP succeeds, so writes of 2 and 3 are queued. When 2 succeeds
    // its mark is cleared, and the new request for 3 merges with the one still waiting.
    _unsaved.reset(index);
    // Only after a success: while the backend stays away nothing is sent over and over.
    for (std::size_t i = 0; i < _unsaved.size(); ++i)
        if (_unsaved.test(i))
            _Enqueue(static_cast<IOProcessType>(i), IOType::WRITE, nullptr);
}

bool IOProcessManager::IsUnsaved(IOProcessType type_) const
{
    const auto index = static_cast<std::size_t>(type_);
    return index < _unsaved.size() && _unsaved.test(index);
}

bool IOProcessManager::IsConditionWriteByTime(IOProcessType type_, float seconds_) const
{
    const IOProcessAbstract* process = GetProcess(type_);
    return process != nullptr && process->IsConditionWriteByTime(seconds_);
}

bool IOProcessManager::IsConditionReadByTime(IOProcessType type_, float seconds_) const
{
    const IOProcessAbstract* process = GetProcess(type_);
    return process != nullptr && process->IsConditionReadByTime(seconds_);
}

} // namespace mf
