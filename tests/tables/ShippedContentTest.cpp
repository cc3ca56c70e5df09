// The shipped content loads without one logged error and passes the table check.

#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace mf
{
namespace
{

TEST(ShippedContent, EveryTableLoadsWithNoErrorLogged)
{
    // The manager is one shared object for the whole process, so a test that initializes it also
    // uninitializes it at its end, or the next one would start from its tables.
    TableManager& manager = TableManager::instance();
    // The loader asks for paths that begin with TableDatas/, so the source's root is the folder
    // above the content folder.
    manager.Initialize(DirectoryTextSource(std::string(MF_CONTENT_DIR) + "/.."));
    for (const TableLogEntry& entry : manager.loadErrors())
        ADD_FAILURE() << entry.path << ": " << entry.message;
    // This flag only says that the loading run came to its end. It is also true after files that
    // failed, which is why the error list and each table are checked as well.
    EXPECT_TRUE(manager.isCompleteLoadData());
    // NONE serves as the end of the loop, so a kind numbered after it would not be checked here.
    for (int kind = 0; kind < static_cast<int>(TableType::NONE); ++kind)
        EXPECT_NE(manager.GetTable(static_cast<TableType>(kind)), nullptr)
            << fmt::format("{}", static_cast<TableType>(kind));

    ASSERT_NE(manager.constTable(), nullptr);
    EXPECT_EQ(manager.constTable()->tileCollectionSizeX(), 3);
    EXPECT_EQ(manager.constTable()->tileCollectionSizeY(), 3);
    EXPECT_GE(manager.constTable()->tileY(), 4);
    ASSERT_NE(manager.worldMapTable(), nullptr);
    EXPECT_EQ(manager.worldMapTable()->maxChapter(), 3);
    for (int chapter = 1; chapter <= 3; ++chapter)
        EXPECT_EQ(manager.worldMapTable()->GetScenarioMaxStage(chapter), 10);
    EXPECT_NE(manager.worldMapTable()->rankingBattleInfo(), nullptr);
    manager.UnInitialize();
}

// Texts the code formats with a fixed number of values: in every language each placeholder must name
// one of those values, or the line shows its raw braces.
TEST(ShippedContent, FormattedTextsUseOnlyTheValuesTheCodePasses)
{
    // One text that the code formats: the row it comes from and how many values are passed to it.
    struct Case
    {
        // A row ID of the string table, looked up again for each case.
        int stringID;
        // Placeholders count from 0, so 3 values allow {0}, {1} and {2}.
        int valueCount;
    };
    // The battle's message log: damage (attacker, target, amount), buff (name, value), turn number.
    const Case cases[] = {{905101, 3}, {905102, 2}, {905103, 1}};
    TableManager& manager = TableManager::instance();
    manager.Initialize(DirectoryTextSource(std::string(MF_CONTENT_DIR) + "/.."));
    ASSERT_NE(manager.stringTable(), nullptr);
    // Captures the digits between plain braces. A placeholder with anything else inside, such as a
    // format suffix, would not be found.
    const std::regex placeholder(R"(\{(\d+)\})");
    for (const Case& c : cases)
    {
        const StringTableInfo* row = manager.stringTable()->GetInfo(c.stringID);
        ASSERT_NE(row, nullptr) << c.stringID;
        for (const std::string* text : {&row->kor(), &row->eng(), &row->jpn(), &row->esp()})
        {
            // A set, because a language may order the values differently or use one of them twice.
            std::set<int> used;
            for (auto it = std::sregex_iterator(text->begin(), text->end(), placeholder);
                 it != std::sregex_iterator(); ++it)
                used.insert(std::stoi((*it)[1]));
            std::set<int> expected;
            for (int i = 0; i < c.valueCount; ++i)
                expected.insert(i);
            // Equality works in both directions: with 3 values a text that names {3} fails, and so
            // does one that leaves {2} out.
            EXPECT_EQ(used, expected) << c.stringID << ": " << *text;
        }
    }
    manager.UnInitialize();
}

// Runs the table check as a child process and returns everything it printed. arguments_ goes into
// a shell command line as it stands. exitCode_ becomes -1 when the process could not be started or
// did not exit normally.
std::string RunTool(const std::string& arguments_, int& exitCode_)
{
    // The redirect joins the error stream to the output, because popen hands over the standard
    // output alone.
    const std::string command = std::string(MF_TABLECHECK_EXE) + " " + arguments_ + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    // fgets stops at a line end or after 4095 characters, so a longer line arrives in pieces that
    // the appending joins again.
    while (pipe != nullptr && fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        output += buffer.data();
    // pclose waits for the child and returns its wait status, not its exit code; the macros below
    // take the code out of it. The -1 for a pipe that did not open does not count as a normal
    // exit, so it ends up as -1 too.
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

TEST(ShippedContent, TableCheckPassesAndDumpsARow)
{
    int exitCode = -1;
    const std::string report = RunTool(MF_CONTENT_DIR, exitCode);
    EXPECT_EQ(exitCode, 0) << report;
    EXPECT_NE(report.find("problems: 0"), std::string::npos) << report;

    const std::string dump = RunTool(std::string(MF_CONTENT_DIR) + " --dump CHARACTER_CARD 101", exitCode);
    EXPECT_EQ(exitCode, 0) << dump;
    EXPECT_NE(dump.find("\"Type\":\"CHARACTER\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"GroupID\":1"), std::string::npos) << dump;

    // The kind is written in lower case here and in upper case above; the tool accepts both.
    const std::string box = RunTool(std::string(MF_CONTENT_DIR) + " --dump random_box 901", exitCode);
    EXPECT_EQ(exitCode, 0) << box;
    EXPECT_NE(box.find("\"Value1\":[40,1002]"), std::string::npos) << box;
    EXPECT_NE(box.find("\"Value10\":null"), std::string::npos) << box; // a null array

    // The exit codes differ by cause: 1 for an ID without a row, with null as the whole output,
    // and 2 for a table name that does not exist.
    EXPECT_EQ(RunTool(std::string(MF_CONTENT_DIR) + " --dump SHOP 424242", exitCode), "null\n");
    EXPECT_EQ(exitCode, 1);
    RunTool(std::string(MF_CONTENT_DIR) + " --dump NOT_A_TABLE 1", exitCode);
    EXPECT_EQ(exitCode, 2);
}

// Replaces the first occurrence of from_ in a copied file; fails the test when it is not there.
void Break(const std::filesystem::path& file_, const std::string& from_, const std::string& to_)
{
    std::ifstream in(file_);
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    const std::size_t at = content.find(from_);
    // A failed ASSERT leaves only this function, before the file is rewritten. The calling test is
    // marked as failed but runs on.
    ASSERT_NE(at, std::string::npos) << file_ << " has no " << from_;
    content.replace(at, from_.size(), to_);
    // The temporary stream is closed at the end of this statement, so the new text is in the file
    // before the tool is started.
    std::ofstream(file_, std::ios::trunc) << content;
}

TEST(ShippedContent, TableCheckNamesFileRowAndColumnOfEachFault)
{
    // The last folder must be called TableDatas, because the reported lines begin with that name.
    // Removing its parent first clears what an interrupted run may have left.
    const auto copy = std::filesystem::temp_directory_path() / "mf_tablecheck_broken" / "TableDatas";
    std::filesystem::remove_all(copy.parent_path());
    std::filesystem::create_directories(copy);
    std::filesystem::copy(MF_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
    Break(copy / "CharacterCard.json", "\"AiMoveID\": 101", "\"AiMoveID\": 777");
    // One edit, two faults: the new array has 8 cells instead of 9, and the value 9, which marks
    // the start cell, occurs twice.
    Break(copy / "AIMove.json", "[0, 0, 0, 0, 9, 1, 0, 0, 0]", "[0, 0, 0, 0, 9, 1, 0, 9]");
    Break(copy / "String.json", "\"Jpn\": \"はい\"", "\"Jpn\": \"\"");
    // Takes {2} out of the Spanish text, which leaves 2 placeholders against the 3 of the English
    // one.
    Break(copy / "String.json", "y causa {2} de daño!", "y causa daño!");
    // This fault already stops the loading of the file, so its line carries the loader's exception
    // text. The row number in it counts from 0.
    Break(copy / "WorldMap.json", "\"ModeType\": \"RANKING_BATTLE\"", "\"ModeType\": \"RANKING\"");
    // Drops the first turn of Spawn4, which leaves it 4 turns while Spawn1 keeps 5.
    Break(copy / "Respawn.json", "\"Spawn4\": [0, ", "\"Spawn4\": [");

    int exitCode = 0;
    const std::string report = RunTool(copy.string(), exitCode);
    EXPECT_EQ(exitCode, 1) << report;
    const char* expected[] = {
        "TableDatas/CharacterCard.json: row ID 101, column AiMoveID: 777 is not an id of the AI_MOVE table",
        "TableDatas/AIMove.json: row ID 101, column Values: has 8 cells; a 3 x 3 grid has 9",
        "TableDatas/AIMove.json: row ID 101, column Values: has 2 start cells instead of one",
        "TableDatas/String.json: row ID 900021, column Jpn: is empty",
        "TableDatas/String.json: row ID 905101, column Esp: uses 2 placeholders where Eng uses 3",
        "TableDatas/WorldMap.json: Exception : TableDatas/WorldMap row 30 (ID 9001) column ModeType: "
        "\"RANKING\" is "
        "not a value of GameModeType",
        "TableDatas/Respawn.json: row ID 101, column Spawn4: has 4 turns, Spawn1 has 5",
    };
    // Each line is searched for anywhere in the report, so neither the order of the lines nor
    // additional ones matter.
    for (const char* line : expected)
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n---\n" << report;
    std::filesystem::remove_all(copy.parent_path());
}

// Every string, sound, effect and resource id the game's code names has its row: a merge glow the
// board plays but the effect table lacks is reported with the line that names it.
TEST(ShippedContent, TableCheckFindsIDsTheCodeNamesWithoutARow)
{
    int exitCode = -1;
    // With this option the tool also reads the game's source files and looks for the IDs written
    // in them.
    const std::string sources = std::string(" --sources ") + MF_SOURCE_ROOT;
    const std::string report = RunTool(MF_CONTENT_DIR + sources, exitCode);
    EXPECT_EQ(exitCode, 0) << report;
    EXPECT_NE(report.find("problems: 0"), std::string::npos) << report;

    // The process ID in the folder name keeps test runs that overlap from deleting each other's
    // copy.
    const auto copy = std::filesystem::temp_directory_path() /
                      ("mf_tablecheck_sources_" + std::to_string(::getpid())) / "TableDatas";
    std::filesystem::remove_all(copy.parent_path());
    std::filesystem::create_directories(copy);
    std::filesystem::copy(MF_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
    // Renumbering a row keeps the file well formed but leaves the old ID, which the code still
    // names, without a row.
    Break(copy / "Fx.json", "\"ID\": 48042", "\"ID\": 48043");
    Break(copy / "String.json", "\"ID\": 901006", "\"ID\": 991006");
    const std::string broken = RunTool(copy.string() + sources, exitCode);
    EXPECT_EQ(exitCode, 1) << broken;
    // Patterns instead of fixed texts, because the source line number in the report moves with
    // each edit of those headers.
    const std::regex expected[] = {
        std::regex(
            R"(TableDatas/Fx.json: row ID 48042, column ID: battle/view/UIWaitingCardBoardView.h:\d+ names)"),
        std::regex(
            R"(TableDatas/String.json: row ID 901006, column ID: battle/view/UILayerGameUI.h:\d+ names)"),
    };
    for (const std::regex& line : expected)
        EXPECT_TRUE(std::regex_search(broken, line)) << broken;
    // Without the sources the same tables pass: the program's id lists do not name these.
    RunTool(copy.string(), exitCode);
    EXPECT_EQ(exitCode, 0);
    std::filesystem::remove_all(copy.parent_path());
}

} // namespace
} // namespace mf
