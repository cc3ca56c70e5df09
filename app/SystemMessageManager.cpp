/*
 * Keeps battle events as a type with raw numbers and turns them into text only when GetMessage is
 * called. Each Add method takes a free line, fills it in, stamps it with the game time and then
 * calls the listener. The lines live in one fixed pool whose first _count entries are in use,
 * oldest first. Initialize has to run before anything is added; until then a new message is logged
 * as an error and dropped.
 */
#include "app/SystemMessageManager.h"

#include "app/LogManager.h"

#include <algorithm>

namespace mf
{

std::string SystemMessageData::GetMessage() const
{
    const SystemMessageManager& manager = SystemMessageManager::instance();
    // The Add methods decide what the numbers mean for each type, so both sides must change
    // together. For BUFF_ACTION the buff type is first mapped to a string id and only then to
    // text.
    switch (type)
    {
    case SystemMessageType::DAMAGE:
        return LogManager::Format(manager.Text(SystemMessageManager::STRING_DAMAGE), manager.Text(paramInt0),
                                  manager.Text(paramInt1), paramInt2);
    case SystemMessageType::BUFF_ACTION:
        return LogManager::Format(manager.Text(SystemMessageManager::STRING_BUFF_ACTION),
                                  manager.Text(manager.BuffTypeNameID(paramInt0)), paramInt1);
    case SystemMessageType::TURN_NUMBER:
        return LogManager::Format(manager.Text(SystemMessageManager::STRING_TURN_NUMBER), paramInt0);
    case SystemMessageType::NONE:
        break;
    }
    return {};
}

SystemMessageManager& SystemMessageManager::instance()
{
    static SystemMessageManager manager;
    return manager;
}

void SystemMessageManager::Initialize()
{
    _count = 0;
    _messageList.clear();
    _messageList.reserve(MESSAGE_CAPACITY);
    for (int i = 0; i < MESSAGE_CAPACITY; ++i)
        _messageList.push_back(std::make_unique<SystemMessageData>());
}

void SystemMessageManager::UnInitialize()
{
    _messageList.clear();
    _messageList.shrink_to_fit();
    _count = 0;
    delegateNewMessage = nullptr;
}

SystemMessageData* SystemMessageManager::_GetCheckMessageList()
{
    const int size = static_cast<int>(_messageList.size());
    if (size == 0)
    {
        LogManager::LogError("SystemMessageManager::_GetCheckMessageList the log is not initialized.");
        return nullptr;
    }
    if (_count >= size)
    {
        // Keep the newer half at the front; the older half's lines are reused from here on.
        const int kept = _count / 2;
        std::rotate(_messageList.begin(), _messageList.begin() + (_count - kept), _messageList.end());
        _count = kept;
    }
    SystemMessageData* line = _messageList[static_cast<size_t>(_count)].get();
    *line = SystemMessageData{};
    ++_count;
    return line;
}

void SystemMessageManager::_Notify()
{
    if (delegateNewMessage)
        delegateNewMessage();
}

void SystemMessageManager::AddDamageMessage(int casterNameID_, int targetNameID_, int damage_)
{
    SystemMessageData* line = _GetCheckMessageList();
    if (line == nullptr)
        return;
    line->type = SystemMessageType::DAMAGE;
    line->paramInt0 = casterNameID_;
    line->paramInt1 = targetNameID_;
    line->paramInt2 = damage_;
    line->eventTime = _gameClock ? _gameClock() : 0.0f;
    _Notify();
}

void SystemMessageManager::AddBuffActionMessage(int buffType_, int buffValue_)
{
    SystemMessageData* line = _GetCheckMessageList();
    if (line == nullptr)
        return;
    line->type = SystemMessageType::BUFF_ACTION;
    line->paramInt0 = buffType_;
    line->paramInt1 = buffValue_;
    line->eventTime = _gameClock ? _gameClock() : 0.0f;
    _Notify();
}

void SystemMessageManager::AddTurnNumberMessage(int turnNumber_)
{
    SystemMessageData* line = _GetCheckMessageList();
    if (line == nullptr)
        return;
    line->type = SystemMessageType::TURN_NUMBER;
    line->paramInt0 = turnNumber_;
    line->eventTime = _gameClock ? _gameClock() : 0.0f;
    _Notify();
}

const SystemMessageData* SystemMessageManager::GetLastMessage() const
{
    // An empty log asks for index -1, which GetMessageAt answers with nullptr.
    return GetMessageAt(_count - 1);
}

const SystemMessageData* SystemMessageManager::GetMessageAt(int index_) const
{
    if (index_ < 0 || index_ >= _count)
        return nullptr;
    return _messageList[static_cast<size_t>(index_)].get();
}

void SystemMessageManager::GetMessageFromBack(int n_, std::deque<const SystemMessageData*>& queue_) const
{
    queue_.clear();
    // With 3 lines in use, n_ = 5 takes all 3 and a negative n_ takes none. The queue only borrows
    // the lines, so its pointers must not be used after UnInitialize.
    const int taken = std::clamp(n_, 0, _count);
    for (int i = _count - taken; i < _count; ++i)
        queue_.push_back(_messageList[static_cast<size_t>(i)].get());
}

} // namespace mf
