/*
 * Drives the battle message log through its singleton: lines are added, then read back by index,
 * as the last line or as a run from the end. A line keeps only ids, numbers and a time; its text
 * is built when GetMessage is called, through lookups the fixture installs. Initialize must come
 * before lines are added, and UnInitialize empties the log and drops the callback. Because the
 * singleton outlives each test, the fixture has to set up and undo all of this around every one.
 */
#include "app/SystemMessageManager.h"

#include "app/LogFile.h"
#include "app/LogManager.h"
#include "tests/support/ScopedLogCapture.h"

#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace mf
{
namespace
{

class SystemMessageManagerTest : public ::testing::Test
{
protected:
    // What was logged since the test began.
    test::ScopedLogCapture logged;

    void SetUp() override
    {
        LogFile::ClearLog();
        SystemMessageManager& log = SystemMessageManager::instance();
        // The texts hold {0}-style placeholders for messages and plain names for ids 1 and 2. An
        // unknown id gives an empty string, which the unnamed buff case relies on.
        log.SetTextLookup(
            [](int id_)
            {
                static const std::map<int, std::string> texts = {
                    {905101, "{0} hits {1} for {2}"},
                    {905102, "{0} {1}%"},
                    {905103, "Turn {0}"},
                    {1, "Knight"},
                    {2, "Slime"},
                    {900002, "ATK"},
                };
                const auto found = texts.find(id_);
                return found == texts.end() ? std::string() : found->second;
            });
        // Buff type 0 leads to text 900002, "ATK". Any other type gives -1, which has no entry in
        // the texts above and so becomes an empty name.
        log.SetBuffTypeNameLookup([](int buffType_) { return buffType_ == 0 ? 900002 : -1; });
        // The clock reads the fixture's own field, so a test sets the time of the next line by
        // assigning _now.
        log.SetGameClock([this] { return _now; });
        log.Initialize();
    }
    void TearDown() override
    {
        SystemMessageManager& log = SystemMessageManager::instance();
        log.UnInitialize();
        // The clock lambda holds a pointer to this fixture, which is destroyed after the test, so
        // it must not stay in the singleton.
        log.SetTextLookup(nullptr);
        log.SetBuffTypeNameLookup(nullptr);
        log.SetGameClock(nullptr);
        LogFile::ClearLog();
    }

    static SystemMessageManager& Log() { return SystemMessageManager::instance(); }

    float _now = 0.0f;
};

TEST_F(SystemMessageManagerTest, LinesFormatTheirTexts)
{
    _now = 12.5f;
    Log().AddDamageMessage(1, 2, 30);
    Log().AddBuffActionMessage(0, 15);
    Log().AddBuffActionMessage(3, -5); // a type without a name
    Log().AddTurnNumberMessage(4);
    ASSERT_EQ(Log().count(), 4);

    // The third text starts with a space: "{0} {1}%" with an empty name and -5 leaves " -5%".
    const std::string expected[] = {"Knight hits Slime for 30", "ATK 15%", " -5%", "Turn 4"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Log().GetMessageAt(i)->GetMessage(), expected[i]) << i;

    const SystemMessageData* damage = Log().GetMessageAt(0);
    EXPECT_EQ(damage->type, SystemMessageType::DAMAGE);
    // A damage line fills three parameters, here 1, 2 and 30. The fourth keeps its default of -1.
    EXPECT_EQ(damage->paramInt3, -1);
    EXPECT_EQ(damage->eventTime, 12.5f);
    EXPECT_EQ(SystemMessageData{}.GetMessage(), "");
}

TEST_F(SystemMessageManagerTest, FullLogKeepsTheNewestHalf)
{
    for (int turn = 1; turn <= 400; ++turn)
        Log().AddTurnNumberMessage(turn);
    EXPECT_EQ(Log().count(), 400);

    // With 400 lines stored, one more drops the oldest 200 first. Turns 201 to 400 move to indices
    // 0 to 199 and turn 401 lands at index 200, which makes 201 lines.
    Log().AddTurnNumberMessage(401);
    EXPECT_EQ(Log().count(), 201);
    EXPECT_EQ(Log().currentIndex(), 200);
    EXPECT_EQ(Log().GetMessageAt(0)->paramInt0, 201);
    EXPECT_EQ(Log().GetMessageAt(199)->paramInt0, 400);
    EXPECT_EQ(Log().GetMessageAt(200)->paramInt0, 401);
    EXPECT_EQ(Log().GetLastMessage()->paramInt0, 401);
    EXPECT_EQ(Log().GetMessageAt(201), nullptr);
}

TEST_F(SystemMessageManagerTest, ReusedLinesStartFromTheirDefaults)
{
    for (int i = 0; i < 400; ++i)
        Log().AddDamageMessage(1, 2, i);
    // The 401st line reuses one of the dropped damage lines.
    Log().AddTurnNumberMessage(9);
    const SystemMessageData* line = Log().GetLastMessage();
    EXPECT_EQ(line->type, SystemMessageType::TURN_NUMBER);
    EXPECT_EQ(line->paramInt0, 9);
    // The damage line had put the target and the amount in these two, so a 2 or a number here
    // would be left over from its earlier use.
    EXPECT_EQ(line->paramInt1, -1);
    EXPECT_EQ(line->paramInt2, -1);
}

TEST_F(SystemMessageManagerTest, MessagesFromBackAreOldestFirst)
{
    // The queue starts with two entries so that the empty log also shows that old content is
    // cleared, not appended to.
    std::deque<const SystemMessageData*> queue{nullptr, nullptr};
    Log().GetMessageFromBack(3, queue);
    EXPECT_TRUE(queue.empty());

    for (int turn = 1; turn <= 5; ++turn)
        Log().AddTurnNumberMessage(turn);

    struct Case
    {
        int n;
        std::vector<int> turns;
    };
    // Asking for more lines than exist gives all five; zero or a negative number gives none.
    const Case cases[] = {{3, {3, 4, 5}}, {5, {1, 2, 3, 4, 5}}, {9, {1, 2, 3, 4, 5}}, {0, {}}, {-2, {}}};
    for (const Case& c : cases)
    {
        Log().GetMessageFromBack(c.n, queue);
        std::vector<int> turns;
        for (const SystemMessageData* line : queue)
            turns.push_back(line->paramInt0);
        EXPECT_EQ(turns, c.turns) << c.n;
    }
}

TEST_F(SystemMessageManagerTest, EmptyLogHasNoLastMessage)
{
    EXPECT_EQ(Log().GetLastMessage(), nullptr);
    EXPECT_EQ(Log().count(), 0);
    EXPECT_EQ(Log().currentIndex(), -1);
}

TEST_F(SystemMessageManagerTest, CallbackRunsAfterEveryLineUntilUnInitialize)
{
    int calls = 0;
    int countSeen = 0;
    Log().delegateNewMessage = [&]
    {
        ++calls;
        // The count is read inside the callback, so a final value of 2 shows that the line is
        // already stored when the callback runs.
        countSeen = Log().count();
    };
    Log().AddDamageMessage(1, 2, 3);
    Log().AddTurnNumberMessage(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(countSeen, 2);

    Log().UnInitialize();
    EXPECT_FALSE(Log().delegateNewMessage);
    EXPECT_EQ(Log().count(), 0);
    // The log must be open again here. Otherwise the next line would be dropped, and an unchanged
    // call count would say nothing about the callback.
    Log().Initialize();
    Log().AddTurnNumberMessage(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(SystemMessageManagerTest, LinesBeforeInitializeAreDroppedWithAMessage)
{
    Log().UnInitialize();
    int calls = 0;
    // The callback is set after UnInitialize, since UnInitialize would have cleared it.
    Log().delegateNewMessage = [&]
    {
        ++calls;
    };
    Log().AddTurnNumberMessage(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Log().count(), 0);
    EXPECT_EQ(logged.LastError(),
              "[ERROR] SystemMessageManager::_GetCheckMessageList the log is not initialized.");
}

TEST_F(SystemMessageManagerTest, WithoutTheSeamsTextsAreEmptyAndTimeIsZero)
{
    Log().SetTextLookup(nullptr);
    Log().SetGameClock(nullptr);
    Log().AddTurnNumberMessage(3);
    EXPECT_EQ(Log().GetLastMessage()->GetMessage(), "");
    EXPECT_EQ(Log().GetLastMessage()->eventTime, 0.0f);
}

} // namespace
} // namespace mf
