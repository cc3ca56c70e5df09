/*
 * Tests the log's in-memory lists and the file that mirrors them while a folder is set. Lists and
 * folder are static and shared by the whole process, so the fixture clears them around each test
 * and gives each its own folder. Unsetting the folder ends the file output but not the lists.
 */
#include "app/LogFile.h"

#include "app/LogManager.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace mf
{
namespace
{

// A file that cannot be opened also reads as "", so an empty result does not prove that the file
// exists.
std::string ReadFile(const std::filesystem::path& path_)
{
    std::ifstream in(path_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LogFile::ClearLog();
        // Process id and test name keep runs side by side out of each other's folder.
        _directory = std::filesystem::temp_directory_path() /
                     ("mf-logfile-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The log file is appended to, so leftovers from an earlier run would end up in the
        // compared text.
        std::filesystem::remove_all(_directory);
    }
    void TearDown() override
    {
        // Unset before the folder is removed, so that nothing is logged into it afterwards.
        LogFile::SetDirectory({});
        LogFile::ClearLog();
        std::filesystem::remove_all(_directory);
    }

    std::filesystem::path _directory;
};

TEST_F(LogFileTest, ListsKeepRecordsByLevelUntilCleared)
{
    LogFile::Log("l");
    LogFile::LogWarning("w");
    EXPECT_FALSE(LogFile::IsError());
    LogFile::LogError("e");
    EXPECT_TRUE(LogFile::IsError());
    EXPECT_EQ(LogFile::GetAllLogList().size(), 3u);
    EXPECT_EQ(LogFile::GetWarningLogList().at(0).logType, LogFile::LogData::LogType::WARNING);

    LogFile::ClearLog();
    EXPECT_TRUE(LogFile::GetAllLogList().empty());
    EXPECT_TRUE(LogFile::GetLogList().empty());
    EXPECT_TRUE(LogFile::GetWarningLogList().empty());
    EXPECT_FALSE(LogFile::IsError());
}

TEST_F(LogFileTest, WriteFileLogWritesNonEmptyErrorsOnly)
{
    LogFile::Log("not an error");
    LogFile::LogError("first");
    LogFile::LogError("");
    LogFile::LogError("second");
    std::ostringstream out;
    // The output holds the errors although LOG is passed; the plain line is absent and the empty
    // error leaves no blank line.
    LogFile::_WriteFileLog(LogFile::LogData::LogType::LOG, out);
    EXPECT_EQ(out.str(), "first\nsecond\n");
}

TEST_F(LogFileTest, OutputLogString)
{
    // A stored message is final text: its braces are not filled in again.
    const LogFile::LogData record{LogFile::LogData::LogType::ERROR, "{0} stays as is"};
    EXPECT_EQ(LogFile::GetOutputLogString(&record), "{0} stays as is");
    EXPECT_EQ(LogFile::GetOutputLogString(nullptr), "");
}

TEST_F(LogFileTest, FileGetsLinesOnlyWhileItsFolderIsSet)
{
    LogFile::Log("before the folder is set");
    ASSERT_TRUE(LogFile::SetDirectory(_directory));
    EXPECT_EQ(LogFile::GetFilePath(), _directory / "log.txt");
    LogFile::LogError("[ERROR] one");
    LogFile::LogWarning("[WARNING] two");
    LogFile::SetDirectory({});
    LogFile::Log("after it is unset");
    EXPECT_EQ(ReadFile(_directory / LogFile::FILE_NAME), "[ERROR] one\n[WARNING] two\n");

    // A second run appends rather than replaces.
    ASSERT_TRUE(LogFile::SetDirectory(_directory));
    LogFile::Log("three");
    LogFile::SetDirectory({});
    EXPECT_EQ(ReadFile(_directory / LogFile::FILE_NAME), "[ERROR] one\n[WARNING] two\nthree\n");
}

TEST_F(LogFileTest, UnwritableFolderIsReportedAndNothingIsWritten)
{
    // A plain file where the folder should be.
    std::filesystem::create_directories(_directory);
    const std::filesystem::path blocker = _directory / "blocker";
    // With a file in the way the folder cannot be created, which fails for every user, unlike a
    // permission setting.
    std::ofstream(blocker) << "x";
    EXPECT_FALSE(LogFile::SetDirectory(blocker));
    EXPECT_TRUE(LogFile::GetFilePath().empty());
    LogFile::LogError("kept in memory");
    EXPECT_EQ(LogFile::GetErrorLogList().size(), 1u);
}

TEST_F(LogFileTest, ErrorsThroughLogManagerReachTheFileOfADevelopmentBuildOnly)
{
    ASSERT_TRUE(LogFile::SetDirectory(_directory));
    LogManager::LogError("Shop::Buy price {0}", -1);
    LogFile::SetDirectory({});
    // In a build without isDebugBuild the error does not get as far as the file, so the text is
    // empty.
    EXPECT_EQ(ReadFile(_directory / LogFile::FILE_NAME),
              Debug::isDebugBuild ? "[ERROR] Shop::Buy price -1\n" : "");
}

} // namespace
} // namespace mf
