// The loading sequence, the root forms, the failure messages and the table interface.

#include "TableFixture.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/ResourceTables.h"
#include "tables/StringTable.h"
#include "tables/TableInfoTable.h"
#include "tables/ValidatorTable.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace mf::test
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

using TableLoader = TableFixture;

// One broken input: the files to load, the messages it must log and which of the two tables must
// exist afterwards.
struct FailureCase
{
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::map<std::string, std::string> files;
    // The complete log in its order; one message more or less fails the case.
    std::vector<std::string> messages;
    bool constLoaded;
    // True by default, so only a case that breaks the Sound file has to set it. It is not looked
    // at when the catalogue itself failed to load.
    bool soundLoaded = true;
};

// GoogleTest finds this function through the namespace of FailureCase and prints the case's name
// instead of its raw bytes.
void PrintTo(const FailureCase& case_, std::ostream* out_)
{
    *out_ << case_.name;
}

// TableFixture already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class TableLoaderFailure : public TableFixture, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(TableLoaderFailure, LogsTheExactMessageAndGoesOn)
{
    TableManager& manager = Load(GetParam().files);
    EXPECT_EQ(Messages(), GetParam().messages);
    // Holds in each case, even without a catalogue: the flag means that loading has ended, not
    // that it succeeded.
    EXPECT_TRUE(manager.isCompleteLoadData());
    EXPECT_EQ(manager.constTable() != nullptr, GetParam().constLoaded);
    // One bad file never stops the others.
    if (manager.tableInfoTable() != nullptr)
    {
        // Sound is listed after Const, so its presence shows that the loader went on past the file
        // that failed.
        EXPECT_EQ(manager.soundTable() != nullptr, GetParam().soundLoaded);
    }
}

// A valid file with one row, for the cases in which Sound is not the broken one.
const std::string GOOD_SOUND = R"([{"ID":1,"ResourceID":2,"Type":"SFX"}])";
const std::string WITH_CONST = TableFixture::Catalogue({{"CONST", "Const"}, {"SOUND", "Sound"}});

// An empty file and a null root share one message, while a missing file raises an exception. In
// the malformed text the second line starts with a space, then come "Value" in quotes, a colon and
// a space, which fill columns 2 to 10, so the stray brace is at column 11. Rows in messages count
// from 0: the second row, with ID 2, is row 1. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableLoaderFailure,
    ::testing::Values(
        FailureCase{"CatalogueMissing",
                    {},
                    {"Exception : TableDatas/TableInfo the text resource was not found",
                     "tableAddressTable is null."},
                    false},
        FailureCase{"CatalogueEmpty",
                    {{"TableInfo", "  \n"}},
                    {"Fail Load Table Path : TableDatas/TableInfo", "tableAddressTable is null."},
                    false},
        FailureCase{"FileEmpty",
                    {{"TableInfo", WITH_CONST}, {"Const", ""}, {"Sound", GOOD_SOUND}},
                    {"Fail Load Table Path : TableDatas/Const"},
                    false},
        FailureCase{"FileNullRoot",
                    {{"TableInfo", WITH_CONST}, {"Const", "null"}, {"Sound", GOOD_SOUND}},
                    {"Fail Load Table Path : TableDatas/Const"},
                    false},
        FailureCase{"FileMissing",
                    {{"TableInfo", WITH_CONST}, {"Sound", GOOD_SOUND}},
                    {"Exception : TableDatas/Const the text resource was not found"},
                    false},
        FailureCase{
            "MalformedJson",
            {{"TableInfo", WITH_CONST}, {"Const", "[{\"ID\":1,\n \"Value\": }]"}, {"Sound", GOOD_SOUND}},
            {"Exception : TableDatas/Const malformed JSON at line 2, column 11: syntax error"},
            false},
        FailureCase{"KindWithoutClass",
                    {{"TableInfo", TableFixture::Catalogue({{"NONE", "Const"}, {"SOUND", "Sound"}})},
                     {"Const", "[]"},
                     {"Sound", GOOD_SOUND}},
                    {"Not Register Table Type!!! Path : TableDatas/Const"},
                    false},
        FailureCase{
            "BadEnumText",
            {{"TableInfo", WITH_CONST},
             {"Const", "[]"},
             {"Sound", R"([{"ID":1,"Type":"SFX"},{"ID":2,"Type":"LOUD"}])"}},
            {"Exception : TableDatas/Sound row 1 (ID 2) column Type: \"LOUD\" is not a value of SoundType"},
            true,
            false},
        FailureCase{
            "UndefinedEnumNumber",
            {{"TableInfo", WITH_CONST}, {"Const", "[]"}, {"Sound", R"([{"ID":1,"Type":"7"}])"}},
            {"Exception : TableDatas/Sound row 0 (ID 1) column Type: \"7\" is not a value of SoundType"},
            true,
            false}),
    [](const auto& info_) { return std::string(info_.param.name); });

TEST_F(TableLoader, RepeatedKeyUnderRuleAStopsIndexingButKeepsTheTable)
{
    TableManager& manager = Load({{"TableInfo", Catalogue({{"CONST", "Const"}})},
                                  {"Const", R"([{"ID":1,"Value":1},{"ID":2,"Value":2},{"ID":1,"Value":3},
                                                {"ID":4,"Value":4}])"}});
    EXPECT_THAT(Messages(),
                ElementsAre("Exception : TableDatas/Const row ID 1 is already in the table (column ID)"));
    ASSERT_NE(manager.constTable(), nullptr);
    // The value of the first row with ID 1 stays; the repeat's 3 is not taken over.
    EXPECT_EQ(manager.constTable()->GetValue(1), 1);
    EXPECT_EQ(manager.constTable()->GetValue(2), 2);
    EXPECT_FALSE(manager.constTable()->HasInfo(4)); // rows after the repeat are not indexed
}

TEST_F(TableLoader, BothRootFormsLoadTheSameRows)
{
    const std::string rows = R"([{"ID":7,"Path":"A/B"},{"ID":8,"Path":"C"}])";
    // The same rows as a bare array and wrapped in an object under the key Infos. Each pass loads
    // into a new world, so nothing is left over from the first form.
    for (const std::string& text : {rows, "{\"Infos\":" + rows + "}"})
    {
        TableManager& manager =
            Load({{"TableInfo", Catalogue({{"RESOURCE", "Resource"}})}, {"Resource", text}});
        ASSERT_NE(manager.resourceTable(), nullptr) << text;
        EXPECT_EQ(manager.resourceTable()->GetFullRelativePath(7), "A/B");
        EXPECT_EQ(manager.resourceTable()->GetFullRelativePath(8), "C");
        // An unknown ID gives an empty path, not an error.
        EXPECT_EQ(manager.resourceTable()->GetFullRelativePath(9), "");
        EXPECT_THAT(Messages(), IsEmpty());
    }
}

TEST_F(TableLoader, CatalogueUsesLowerCaseInfosAndAnObjectWithoutTheKeyHasNoRows)
{
    // The catalogue spells its key infos in lower case, unlike the other tables, and the spelling
    // must match exactly.
    TableManager& manager = Load({{"TableInfo", R"({"Infos":[{"TableType":"CONST","Path":"Const"}]})"},
                                  {"Const", R"([{"ID":1,"Value":1}])"}});
    ASSERT_NE(manager.tableInfoTable(), nullptr);
    // The wrong key is no failure: the catalogue exists but has no rows, so the Const file
    // supplied with it is not loaded.
    EXPECT_THAT(manager.tableInfoTable()->GetInfoEnumerator(), IsEmpty());
    EXPECT_EQ(manager.constTable(), nullptr);

    // Now the catalogue's key is right and its kind is in lower case, which is accepted. The Const
    // object has no Infos key and therefore yields a table without rows.
    Load({{"TableInfo", R"({"infos":[{"TableType":"const","Path":"Const"}]})"}, {"Const", R"({"Rows":[]})"}});
    ASSERT_NE(TableManager::instance().constTable(), nullptr);
    EXPECT_TRUE(TableManager::instance().constTable()->GetInfos().empty());
    // The catalogue row was used for loading, yet it cannot be looked up by its kind: these rows
    // are reached by going through them all.
    EXPECT_FALSE(TableManager::instance().tableInfoTable()->HasInfo(static_cast<int>(TableType::CONST)));
}

TEST_F(TableLoader, AKindListedTwiceIndexesTheSecondFileIntoTheFirstTable)
{
    // Three files for CONST with another kind between them, so the later ones meet a table that
    // already exists.
    TableManager& manager = Load(
        {{"TableInfo",
          Catalogue({{"CONST", "ConstA"}, {"STRING", "Text"}, {"CONST", "ConstB"}, {"CONST", "ConstC"}})},
         {"ConstA", R"([{"ID":1,"Value":10}])"},
         {"Text", R"([{"ID":5,"Eng":"five"}])"},
         {"ConstB", R"([{"ID":2,"Value":20},{"ID":3,"Value":30}])"},
         {"ConstC", R"([{"ID":4,"Value":40},{"ID":1,"Value":99},{"ID":6,"Value":60}])"}});
    const ConstTable* table = manager.constTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(manager.GetTable(TableType::CONST), table);
    // 10 from ConstA, not the 99 that ConstC gives for the same ID.
    EXPECT_EQ(table->GetValue(1), 10);
    EXPECT_EQ(table->GetValue(2), 20);
    EXPECT_EQ(table->GetValue(3), 30);
    // ID 4 stands before the repeat in ConstC, so it was already indexed when the indexing
    // stopped.
    EXPECT_EQ(table->GetValue(4), 40);
    EXPECT_FALSE(table->HasInfo(6)); // the repeat of ID 1 ended ConstC's indexing
    ASSERT_TRUE(table->infos().has_value());
    EXPECT_EQ(table->infos()->size(), 1u); // the row array is the first file's
    EXPECT_THAT(Messages(),
                ElementsAre("Exception : TableDatas/ConstC row ID 1 is already in the table (column ID)"));
    std::vector<int> order;
    // Unlike the row array, this listing covers the indexed rows of all three files.
    for (const ITableInfo* row : table->GetInfos())
        order.push_back(row->GetID());
    EXPECT_THAT(order, ElementsAre(1, 2, 3, 4));
}

TEST_F(TableLoader, GroupIsTheCharacterCardTableAndUnlistedKindsStayNull)
{
    TableManager& manager = Load({{"TableInfo", Catalogue({{"CHARACTER_CARD", "Cards"}})},
                                  {"Cards", R"([{"ID":101,"GroupID":1,"Type":"CHARACTER"}])"}});
    ASSERT_NE(manager.characterCardTable(), nullptr);
    // GROUP has no table of its own; asking for it gives the very same object as the character
    // cards.
    EXPECT_EQ(manager.GetTable(TableType::GROUP), manager.characterCardTable());
    EXPECT_EQ(manager.GetTable(TableType::NONE), nullptr);
    EXPECT_EQ(manager.validatorTable(), nullptr);
    EXPECT_EQ(manager.stringTable(), nullptr);
    // Kinds that the catalogue does not list are null without a message.
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(TableLoader, UnInitializeReturnsToTheConstructedState)
{
    TableManager& manager = Load({{"TableInfo", Catalogue({{"CONST", "Const"}})}, {"Const", "[{\"ID\":1}]"}});
    ASSERT_NE(manager.constTable(), nullptr);
    // The shared manager outlives its tables, so the reference stays usable, but table pointers
    // fetched before this call must not be used after it.
    manager.UnInitialize();
    EXPECT_FALSE(manager.isCompleteLoadData());
    EXPECT_EQ(manager.constTable(), nullptr);
    EXPECT_EQ(manager.tableInfoTable(), nullptr);
    EXPECT_EQ(manager.GetTable(TableType::CONST), nullptr);
}

TEST(TableManagerStatics, IsValidIDAndTheTypeMappers)
{
    // 0 and -1 both stand for no ID. Other negative numbers pass, so a test for a positive number
    // is not the same check.
    EXPECT_FALSE(TableManager::IsValidID(0));
    EXPECT_FALSE(TableManager::IsValidID(-1));
    EXPECT_TRUE(TableManager::IsValidID(5));
    EXPECT_TRUE(TableManager::IsValidID(-2));

    const TableKind* kind = TableManager::TableTypeToTableTypeName(TableType::WORLD_MAP);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->tableClassName, "WorldMapTable");
    ASSERT_NE(TableManager::TableTypeToTableTypeInfo(TableType::VALIDATOR), nullptr);
    EXPECT_NE(FindColumn(TableManager::TableTypeToTableTypeInfo(TableType::VALIDATOR)->rowColumns(),
                         "IndexInArray"),
              nullptr);

    // The log is shared by the whole process; without this the count of 3 below would include
    // entries left by earlier tests.
    TableLog::Clear();
    EXPECT_EQ(TableManager::TableTypeToTableTypeName(TableType::NONE), nullptr);
    // GROUP can be asked for as a table but has no class of its own, so the mapper refuses it just
    // like NONE.
    EXPECT_EQ(TableManager::TableTypeToTableTypeName(TableType::GROUP), nullptr);
    EXPECT_EQ(TableManager::TableTypeToTableTypeInfo(static_cast<TableType>(77)), nullptr);
    ASSERT_EQ(TableLog::entries().size(), 3u);
    EXPECT_EQ(TableLog::entries()[0].message, "TableTypeToTableTypeName invalie type NONE");
    EXPECT_EQ(TableLog::entries()[1].message, "TableTypeToTableTypeName invalie type GROUP");
    // The message names the other mapper, since the type info is looked up through it. A number
    // without an enumerator is printed as it is. The spelling is part of the expected text.
    EXPECT_EQ(TableLog::entries()[2].message, "TableTypeToTableTypeName invalie type 77");
}

TEST(DirectoryTextSource, ReadsBelowItsRootOnly)
{
    // Outside.json lies next to the source's root, so "../Outside" names a file that does exist
    // and a nullopt for it means that the path was refused.
    const auto root = std::filesystem::temp_directory_path() / "mf_table_source_test";
    std::filesystem::create_directories(root / "TableDatas");
    std::ofstream(root / "TableDatas" / "Const.json") << "[1]";
    std::ofstream(root / "Outside.json") << "[2]";
    const TextSource source = DirectoryTextSource(root / "TableDatas");
    // The source adds the .json extension itself; callers pass the bare name.
    EXPECT_EQ(source("Const"), "[1]");
    // A step upwards, an absolute path, an empty or dot segment, an empty path and a drive path
    // all give the same answer as a missing file, without an exception.
    for (const char* path : {"../Outside", "/etc/passwd", "a//b", "./Const", "", "C:\\x", "Missing"})
        EXPECT_EQ(source(path), std::nullopt) << path;
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace mf::test
