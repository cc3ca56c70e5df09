/*
 * Tests the path of a message: its placeholders are filled, its flags are checked, a level prefix
 * is added, and the line goes to an observer and to the LogFile lists. The observer gets lines in
 * every build, the lists only in a development build, so several tests branch on
 * Debug::isDebugBuild. Flags and lists are static, and the fixture resets both before and after
 * each test.
 */
#include "app/LogManager.h"

#include "tests/support/ScopedLogCapture.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace mf
{
namespace
{

// NONE is deliberately not 0 here, so printing it by name cannot be confused with a zero value.
enum class Fruit : int32_t
{
    APPLE = 0,
    PEAR = 1,
    NONE = 2,
};
// Gives the formatter the member names. It has to stand in the enum's own namespace, and a member
// left out of it would print as a number.
BOOST_DESCRIBE_ENUM(Fruit, APPLE, PEAR, NONE)

class LogManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LogFile::ClearLog();
        // The ALL mask makes every bit replaceable, so NONE really clears them all.
        LogManager::SetLogFlags(LogFlags::NONE, LogFlags::ALL);
    }
    void TearDown() override
    {
        LogFile::ClearLog();
        LogManager::SetLogFlags(LogFlags::NONE, LogFlags::ALL);
    }
};

struct FormatCase
{
    const char* name;
    std::string format;
    std::string expected;
};

TEST_F(LogManagerTest, FormatFillsPositionalPlaceholdersAndKeepsBrokenFormats)
{
    // All cases get the same two arguments, "Fruit.json" and 7. A broken format comes back whole:
    // in "{0} {5}" even the valid {0} stays unfilled.
    const FormatCase cases[] = {
        {"in order", "Table::Load {0} row {1}", "Table::Load Fruit.json row 7"},
        {"reordered and repeated", "{1}/{0}/{1}", "7/Fruit.json/7"},
        {"no placeholders", "plain", "plain"},
        {"unclosed brace", "bad {0", "bad {0"},
        {"index past the arguments", "{0} {5}", "{0} {5}"},
        {"stray closing brace", "x } y", "x } y"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(LogManager::Format(c.format, "Fruit.json", 7), c.expected) << c.name;
}

TEST_F(LogManagerTest, DescribedEnumsPrintTheirMemberNames)
{
    EXPECT_EQ(LogManager::Format("{0} {1}", Fruit::PEAR, Fruit::NONE), "PEAR NONE");
    // A value that names no member falls back to its number.
    EXPECT_EQ(LogManager::Format("{0}", static_cast<Fruit>(9)), "9");
    // ALL is a described member, so it prints by name.
    EXPECT_EQ(LogManager::Format("{0}", LogFlags::ALL), "ALL");
    // A combination has no member name and prints as its number: 1048577 is 1048576 + 1, the two
    // flags' bits added together.
    EXPECT_EQ(LogManager::Format("{0}", LogFlags::AI | LogFlags::UI), "1048577");
}

TEST_F(LogManagerTest, ErrorReachesTheObserverInEveryBuildAndTheListsInADevelopmentBuild)
{
    // Observes the lines from here on, which is how the test can check errors in a build that
    // leaves the lists empty.
    test::ScopedLogCapture log;
    LogManager::LogError("CardTable::GetInfo id not found. id : {0}", 42);
    LogManager::LogCriticalError("Save::Write {0}", Fruit::APPLE);

    EXPECT_EQ(log.errors(), (std::vector<std::string>{"[ERROR] CardTable::GetInfo id not found. id : 42",
                                                      "[ERROR] Save::Write APPLE"}));
    // The list checks below would fail in a shipped build, so it stops here.
    if (!Debug::isDebugBuild)
    {
        EXPECT_TRUE(LogFile::GetAllLogList().empty()) << "the shipped build writes nothing";
        return;
    }
    ASSERT_EQ(LogFile::GetErrorLogList().size(), 2u);
    EXPECT_EQ(LogFile::GetErrorLogList()[0].message, "[ERROR] CardTable::GetInfo id not found. id : 42");
    EXPECT_EQ(LogFile::GetErrorLogList()[1].message, "[ERROR] Save::Write APPLE");
    EXPECT_EQ(LogFile::GetErrorLogList()[0].logType, LogFile::LogData::LogType::ERROR);
    EXPECT_EQ(LogFile::GetAllLogList().size(), 2u);
    EXPECT_TRUE(LogFile::IsError());
}

TEST_F(LogManagerTest, ShippedBuildDropsEveryLine)
{
    // The last argument stands for the build kind. Passing false lets a development build test the
    // shipped behaviour too.
    for (auto type : {LogManager::LogType::LOG, LogManager::LogType::WARNING, LogManager::LogType::ERROR})
        LogManager::Deliver(type, "[ERROR] dropped", false);
    if (!Debug::isDebugBuild)
    {
        LogManager::LogError("dropped {0}", 1);
        LogManager::LogWarning("dropped");
        LogManager::Log(LogFlags::NONE, "dropped");
    }
    EXPECT_TRUE(LogFile::GetAllLogList().empty());
    EXPECT_FALSE(LogFile::IsError());
}

TEST_F(LogManagerTest, AnObserverSeesWhatWasLoggedUntilItIsDetached)
{
    std::vector<std::string> seen;
    // The observer captures a local by reference, so it has to be detached before this test ends.
    LogManager::SetObserver([&](LogManager::LogType, const std::string& line_) { seen.push_back(line_); });
    EXPECT_TRUE(LogManager::HasObserver());
    LogManager::LogWarning("careful {0}", 1);
    // Reaches the observer although the lists are switched off for this line.
    LogManager::Deliver(LogManager::LogType::ERROR, "[ERROR] shipped", false);
    LogManager::SetObserver(nullptr);
    EXPECT_FALSE(LogManager::HasObserver());
    // Logged with no observer attached, so it must be missing from the expected lines.
    LogManager::LogError("after");
    EXPECT_EQ(seen, (std::vector<std::string>{"[WARNING] careful 1", "[ERROR] shipped"}));
}

TEST_F(LogManagerTest, DeliverSortsLinesByLevel)
{
    LogManager::Deliver(LogManager::LogType::LOG, "a", true);
    LogManager::Deliver(LogManager::LogType::WARNING, "b", true);
    LogManager::Deliver(LogManager::LogType::ERROR, "c", true);

    // The combined list keeps the order of arrival across levels, while each level's own list
    // holds just its line.
    ASSERT_EQ(LogFile::GetAllLogList().size(), 3u);
    EXPECT_EQ(LogFile::GetAllLogList()[0].message, "a");
    EXPECT_EQ(LogFile::GetAllLogList()[2].message, "c");
    ASSERT_EQ(LogFile::GetLogList().size(), 1u);
    EXPECT_EQ(LogFile::GetLogList()[0].message, "a");
    ASSERT_EQ(LogFile::GetWarningLogList().size(), 1u);
    EXPECT_EQ(LogFile::GetWarningLogList()[0].message, "b");
    ASSERT_EQ(LogFile::GetErrorLogList().size(), 1u);
    EXPECT_EQ(LogFile::GetErrorLogList()[0].message, "c");
}

TEST_F(LogManagerTest, AssertLogsWhenTheConditionHolds)
{
    test::ScopedLogCapture log;
    // The reverse of the standard assert: a true condition is the one that logs.
    LogManager::LogAssert(false, "not logged");
    LogManager::LogAssert(true, "UIManager::Show layer {0} missing", 210);
    EXPECT_EQ(log.errors(), std::vector<std::string>{"[ERROR] UIManager::Show layer 210 missing"});
}

// One call on a known state. The result is the start bits outside the mask plus the flag bits
// inside it: (start & ~masks) | (flags & masks).
struct FlagCase
{
    LogFlags start;
    LogFlags flags;
    LogFlags masks;
    LogFlags expected;
};

TEST_F(LogManagerTest, TheConsoleAndObjectDumpsOfThisBuildDoNothing)
{
    test::ScopedLogCapture log;
    LogManager::SetLogFlags(LogFlags::NONE, LogFlags::ALL);
    // 4294967295 has all 32 bits set, so if the command were obeyed the flags could not still be
    // NONE below.
    LogManager::HandleOnReceiveCommand("LogFlags 4294967295");
    LogManager::ObjectToStringRecursive(1, "two", 3.0);
    EXPECT_EQ(LogManager::ObjectToString(42), "");
    EXPECT_EQ(LogManager::GetLogFlags(), LogFlags::NONE);
    EXPECT_TRUE(LogManager::_battleStringBuilder.empty());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(LogManagerTest, SetLogFlagsChangesOnlyMaskedBits)
{
    const FlagCase cases[] = {
        // AI set from the flags, AUDIO cleared by the mask, UI outside the mask stays unset.
        {LogFlags::AUDIO, LogFlags::AI | LogFlags::UI, LogFlags::AI | LogFlags::AUDIO, LogFlags::AI},
        {LogFlags::UI, LogFlags::ALL, LogFlags::NONE, LogFlags::UI},
        {LogFlags::ALL, LogFlags::NONE, LogFlags::AI, ~LogFlags::AI},
        {LogFlags::NONE, LogFlags::ALL, LogFlags::ALL, LogFlags::ALL},
    };
    // In the second row an empty mask lets nothing through even with ALL as flags; in the third,
    // NONE under the AI mask clears AI alone.
    for (const FlagCase& c : cases)
    {
        // The full mask sets the start state exactly, whatever the previous case left.
        LogManager::SetLogFlags(c.start, LogFlags::ALL);
        LogManager::SetLogFlags(c.flags, c.masks);
        EXPECT_EQ(LogManager::GetLogFlags(), c.expected) << static_cast<uint32_t>(c.start);
    }
}

TEST_F(LogManagerTest, IsFlagOnNeedsEveryBit)
{
    // NONE asks for no bit, so it counts as on in any state, even when no flag is set.
    for (LogFlags on : {LogFlags::NONE, LogFlags::AI, LogFlags::ALL})
    {
        LogManager::SetLogFlags(on, LogFlags::ALL);
        EXPECT_TRUE(LogManager::_IsFlagOn(LogFlags::NONE));
    }
    LogManager::SetLogFlags(LogFlags::AI, LogFlags::ALL);
    EXPECT_TRUE(LogManager::_IsFlagOn(LogFlags::AI));
    // One of the two bits is on. A test for any common bit would pass here; this one needs both.
    EXPECT_FALSE(LogManager::_IsFlagOn(LogFlags::AI | LogFlags::UI));
    EXPECT_FALSE(LogManager::_IsFlagOn(LogFlags::UI));
}

TEST_F(LogManagerTest, FlaggedMessagesShowOnlyWhenTheirFlagsAreOn)
{
    test::ScopedLogCapture log;
    LogManager::SetLogFlags(LogFlags::AI | LogFlags::UI, LogFlags::ALL);
    // AUDIO is not among the flags set above, so this line reaches neither observer nor lists.
    LogManager::Log(LogFlags::AUDIO, "hidden");
    LogManager::Log(LogFlags::AI, "move {0}", 3);
    // A single flag gives the line its own name as prefix; a combination has none and falls back
    // to [LOG].
    LogManager::Log(LogFlags::AI | LogFlags::UI, "both");
    // Warnings take no flags, so the filter does not apply to them.
    LogManager::LogWarning("careful {0}", Fruit::PEAR);

    EXPECT_EQ(log.logs(), (std::vector<std::string>{"[AI] move 3", "[LOG] both"}));
    EXPECT_EQ(log.warnings(), std::vector<std::string>{"[WARNING] careful PEAR"});
    if (!Debug::isDebugBuild)
    {
        EXPECT_TRUE(LogFile::GetAllLogList().empty()) << "the shipped build writes nothing";
        return;
    }
    ASSERT_EQ(LogFile::GetLogList().size(), 2u);
    EXPECT_EQ(LogFile::GetLogList()[0].message, "[AI] move 3");
    EXPECT_EQ(LogFile::GetLogList()[1].message, "[LOG] both");
    ASSERT_EQ(LogFile::GetWarningLogList().size(), 1u);
    EXPECT_EQ(LogFile::GetWarningLogList()[0].message, "[WARNING] careful PEAR");
    EXPECT_FALSE(LogFile::IsError());
}

TEST_F(LogManagerTest, BinaryReaderToStringShowsTheWholeStreamAndKeepsThePosition)
{
    // Built from a character list because a string literal would end at the zero byte. The \xff
    // must print as 255, not as the -1 that a signed char would give.
    const std::string bytes{'\0', '\xff', '\n', 'A'};
    std::istringstream reader(bytes);
    // Starts in the middle: the output must still begin with byte 0, and the next read must give
    // the byte at index 2.
    reader.seekg(2);
    EXPECT_EQ(LogManager::BinaryReaderToString(reader), "[0][255][10][65]");
    EXPECT_EQ(reader.tellg(), 2);
    EXPECT_EQ(reader.get(), '\n');

    // A stream already read to its end still shows everything and stays at its end.
    std::istringstream drained("xy");
    std::string sink;
    // Reading the word runs into the end and sets the eof state, which has to be there again after
    // the dump.
    drained >> sink;
    EXPECT_EQ(LogManager::BinaryReaderToString(drained), "[120][121]");
    EXPECT_TRUE(drained.eof());

    std::istringstream empty;
    EXPECT_EQ(LogManager::BinaryReaderToString(empty), "");
}

} // namespace
} // namespace mf
