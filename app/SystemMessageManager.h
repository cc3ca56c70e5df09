#pragma once
// The battle's message log: 400 preallocated lines; when all are in use the newest 200 are kept.
// Texts come from the string table and the event time from the game clock through two seams that the
// application connects at start-up (they stay connected across UnInitialize).

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mf
{

enum class SystemMessageType : int32_t
{
    DAMAGE = 0,
    BUFF_ACTION = 1,
    TURN_NUMBER = 2,
    NONE = 3,
};
BOOST_DESCRIBE_ENUM(SystemMessageType, DAMAGE, BUFF_ACTION, TURN_NUMBER, NONE)

// One log line.
struct SystemMessageData
{
    SystemMessageType type = SystemMessageType::NONE;
    std::string paramStr0;
    std::string paramStr1;
    std::string paramStr2;
    std::string paramStr3;
    int paramInt0 = -1;
    int paramInt1 = -1;
    int paramInt2 = -1;
    int paramInt3 = -1;
    float eventTime = 0.0f;

    // The display text in the current language; empty for NONE.
    std::string GetMessage() const;
};

class SystemMessageManager
{
public:
    static constexpr int MESSAGE_CAPACITY = 400;
    static constexpr int STRING_DAMAGE = 905101;
    static constexpr int STRING_BUFF_ACTION = 905102;
    static constexpr int STRING_TURN_NUMBER = 905103;

    using TextLookup = std::function<std::string(int stringID_)>;
    using BuffTypeNameLookup = std::function<int(int buffType_)>;
    using GameClock = std::function<float()>;

    static SystemMessageManager& instance();

    // The string table's text of an id (empty when unknown).
    void SetTextLookup(TextLookup lookup_) { _textLookup = std::move(lookup_); }
    // The string id naming a buff type (-1 when none).
    void SetBuffTypeNameLookup(BuffTypeNameLookup lookup_) { _buffTypeNameLookup = std::move(lookup_); }
    // Scaled game time now.
    void SetGameClock(GameClock clock_) { _gameClock = std::move(clock_); }

    void Initialize();
    void UnInitialize();

    void AddDamageMessage(int casterNameID_, int targetNameID_, int damage_);
    // The buff row's Type and Value.
    void AddBuffActionMessage(int buffType_, int buffValue_);
    void AddTurnNumberMessage(int turnNumber_);

    // The newest line, or nullptr when the log is empty.
    const SystemMessageData* GetLastMessage() const;
    // Empties the queue, then appends the newest n lines (all if fewer), oldest first.
    void GetMessageFromBack(int n_, std::deque<const SystemMessageData*>& queue_) const;

    int count() const { return _count; }
    int currentIndex() const { return _count - 1; }
    // Line i, oldest first; nullptr outside [0, count).
    const SystemMessageData* GetMessageAt(int index_) const;

    std::string Text(int stringID_) const { return _textLookup ? _textLookup(stringID_) : std::string(); }
    int BuffTypeNameID(int buffType_) const
    {
        return _buffTypeNameLookup ? _buffTypeNameLookup(buffType_) : -1;
    }

    // Called after every added line.
    std::function<void()> delegateNewMessage;

private:
    SystemMessageManager() = default;

    // The next free line, reset to its defaults; nullptr before Initialize.
    SystemMessageData* _GetCheckMessageList();
    void _Notify();

    std::vector<std::unique_ptr<SystemMessageData>> _messageList;
    int _count = 0;
    TextLookup _textLookup;
    BuffTypeNameLookup _buffTypeNameLookup;
    GameClock _gameClock;
};

} // namespace mf
