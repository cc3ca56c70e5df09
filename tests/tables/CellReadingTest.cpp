// How a JSON value becomes a cell of each column type.

#include "TableFixture.h"
#include "tables/AITables.h"
#include "tables/GameEnums.h"
#include "tables/ResourceTables.h"
#include "tables/TableCells.h"
#include "tables/WorldMapTables.h"

#include <boost/json/parse.hpp>
#include <gmock/gmock.h>

namespace mf::test
{
namespace
{

using ::testing::ElementsAre;

// Parsing throws on malformed JSON, so each case must be a valid document. A text cell therefore
// carries its own escaped quotes.
boost::json::value Json(const char* text_)
{
    return boost::json::parse(text_);
}

// Whatever cannot be read as a whole int gives 0, with no exception and no rounding. A maintainer
// can't tell a bad cell from a real 0 by the result alone.
TEST(CellReading, IntegersFromNumbersAndDecimalText)
{
    // Text may have spaces around it and one sign, so " -1 " gives -1 but "+-3" gives 0. A
    // fraction or exponent spoils the value even when it is whole: 3.0 and 1e2 both give 0. One
    // past the largest int also gives 0, not a clamped or wrapped number.
    const std::pair<const char*, int> cases[] = {
        {"12", 12},
        {"\"12\"", 12},
        {"\" -1 \"", -1},
        {"\"+7\"", 7},
        {"3.0", 0},
        {"\"3.0\"", 0},
        {"\"1.5\"", 0},
        {"1e2", 0},
        {"\"abc\"", 0},
        {"\"\"", 0},
        {"true", 0},
        {"null", 0},
        {"[1]", 0},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"\"-2147483648\"", -2147483648},
        {"\"99999999999\"", 0},
        {"\"+-3\"", 0},
        {"\"12abc\"", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ReadIntCell(Json(text)), expected) << text;
}

TEST(CellReading, RealsBoolsAndOtherWidths)
{
    EXPECT_FLOAT_EQ(ReadFloatCell(Json("1.5")), 1.5f);
    EXPECT_FLOAT_EQ(ReadFloatCell(Json("\" 2.25 \"")), 2.25f);
    EXPECT_FLOAT_EQ(ReadFloatCell(Json("3")), 3.0f);
    // The decimal mark is a point only. "1,5" gives 0 rather than stopping at the comma with 1,
    // and the word for infinity is refused too.
    EXPECT_FLOAT_EQ(ReadFloatCell(Json("\"1,5\"")), 0.0f);
    EXPECT_FLOAT_EQ(ReadFloatCell(Json("\"inf\"")), 0.0f);
    EXPECT_DOUBLE_EQ(ReadDoubleCell(Json("\"0.125\"")), 0.125);
    // Nine billion does not fit in 32 bits, so this passes only if the text is read at full 64-bit
    // width.
    EXPECT_EQ(ReadInt64Cell(Json("\"9000000000\"")), 9000000000LL);
    EXPECT_EQ(ReadByteCell(Json("255")), 255);
    EXPECT_EQ(ReadByteCell(Json("256")), 0);

    // Truth here is not numeric: both 0 and "0" read as true, and so does any other word such as
    // "yes". Among these cases only false, its text in any case, the empty text and null are
    // false.
    const std::pair<const char*, bool> bools[] = {{"true", true},   {"\"TRUE\"", true}, {"\"False\"", false},
                                                  {"false", false}, {"\"0\"", true},    {"0", true},
                                                  {"\"\"", false},  {"\"yes\"", true},  {"null", false}};
    for (const auto& [text, expected] : bools)
        EXPECT_EQ(ReadBoolCell(Json(text)), expected) << text;
}

TEST(CellReading, EnumsByNameIgnoringCaseOrByNumber)
{
    const char* cases[] = {"\"SCENARIO\"", "\"scenario\"", "\"0\"", "0", "\" Scenario \""};
    for (const char* text : cases)
    {
        // The target starts on another member, so a read that left it untouched would fail the
        // check.
        GameModeType mode = GameModeType::NONE;
        CellCodec<GameModeType>::Read(mode, Json(text));
        EXPECT_EQ(mode, GameModeType::SCENARIO) << text;
    }
    // Empty text counts as no value and leaves the target as it was. The member chosen here is one
    // a reset would not be likely to produce.
    GameModeType kept = GameModeType::RANKING_BATTLE;
    CellCodec<GameModeType>::Read(kept, Json("\"\""));
    EXPECT_EQ(kept, GameModeType::RANKING_BATTLE);
    // Unlike numbers, a misspelt name or a number with no member raises an error instead of
    // falling back to a default.
    EXPECT_THROW(CellCodec<GameModeType>::Read(kept, Json("\"SCENARO\"")), TableReadError);
    EXPECT_THROW(CellCodec<GameModeType>::Read(kept, Json("9")), TableReadError);

    AIJobType job = AIJobType::NONE;
    CellCodec<AIJobType>::Read(job, Json("\"healer\""));
    EXPECT_EQ(job, AIJobType::HEALER);
}

TEST(CellReading, ArraysNeedAtLeastOneElement)
{
    // The optional stays without a value for an empty array and for a lone number, so a single 5
    // is not taken as a list of one.
    std::optional<std::vector<int>> cells;
    CellCodec<std::optional<std::vector<int>>>::Read(cells, Json("[]"));
    EXPECT_FALSE(cells.has_value());
    CellCodec<std::optional<std::vector<int>>>::Read(cells, Json("5"));
    EXPECT_FALSE(cells.has_value());
    // Elements follow the integer cell rules one by one. 3.5 and "x" become 0 but keep their
    // places, so the indexes of later elements do not shift.
    CellCodec<std::optional<std::vector<int>>>::Read(cells, Json("[1, \"2\", 3.5, \"x\"]"));
    ASSERT_TRUE(cells.has_value());
    EXPECT_THAT(*cells, ElementsAre(1, 2, 0, 0));
}

using RowReading = TableFixture;

TEST_F(RowReading, MissingColumnsKeepTheirDefaultsAndUnknownKeysAreIgnored)
{
    // One sound row has an unknown key and the other has no ID, while the world map has one empty
    // and one filled array. Together they cover each way a column can be absent.
    TableManager& manager =
        Load({{"TableInfo", Catalogue({{"SOUND", "Sound"}, {"FX", "Fx"}, {"WORLD_MAP", "WorldMap"}})},
              {"Sound", R"([{"ID":1,"Colour":"red"},{"Type":"bgm"}])"},
              {"Fx", R"([{"ID":2,"ResourceID":"20"}])"},
              {"WorldMap", R"([{"ID":3,"WinRewardIDs":[],"LoseRewardIDs":[7,8]}])"}});
    ASSERT_NE(manager.soundTable(), nullptr);
    const SoundTableInfo* sound = manager.soundTable()->GetInfo(1);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->resourceID(), -1);
    EXPECT_EQ(sound->type(), SoundType::NONE);
    EXPECT_FLOAT_EQ(sound->volume(), 1.0f);
    // A row without an ID is not dropped: it is stored under the default id -1 and can be found
    // there.
    const SoundTableInfo* noID = manager.soundTable()->GetInfo(-1);
    ASSERT_NE(noID, nullptr);
    EXPECT_EQ(noID->type(), SoundType::BGM);

    const FxTableInfo* fx = manager.fxTable()->GetInfo(2);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->resourceID(), 20);
    EXPECT_FLOAT_EQ(fx->duration(), 0.0f);
    EXPECT_FLOAT_EQ(fx->scale(), 1.0f);

    const WorldMapTableInfo* stage = manager.worldMapTable()->GetInfo(3);
    ASSERT_NE(stage, nullptr);
    // The empty array leaves no value, and the length call then gives 0, so callers can ask for
    // the length without checking first.
    EXPECT_FALSE(stage->winRewardIDs().has_value());
    EXPECT_EQ(stage->GetWinRewardIDsLength(), 0);
    EXPECT_EQ(stage->GetLoseRewardIDsLength(), 2);
    // Valid indexes are 0 and 1 for the two rewards. One below and one above both give -1 instead
    // of reading outside the array.
    EXPECT_EQ(stage->GetLoseRewardID(1), 8);
    EXPECT_EQ(stage->GetLoseRewardID(-1), -1);
    EXPECT_EQ(stage->GetLoseRewardID(2), -1);
    EXPECT_EQ(stage->myBaseHP(), 100);
    EXPECT_EQ(stage->totalWave(), 5);
    // The default mode of a stage is SCENARIO, not NONE, so a row that omits it still has a
    // playable mode.
    EXPECT_EQ(stage->modeType(), GameModeType::SCENARIO);
}

TEST_F(RowReading, ARowThatIsAnArrayFillsEveryArrayColumnWithItself)
{
    // The same rule that lets a bare root array fill the row array.
    TableManager& manager = Load({{"TableInfo", Catalogue({{"AI_MOVE", "Move"}})}, {"Move", R"([[0,9,1]])"}});
    // The outer array is the list of rows and the inner one is the single row. Having no named
    // columns, that row takes the default id -1, and its array column receives all three numbers.
    ASSERT_NE(manager.aiMoveTable(), nullptr);
    const AIMoveTableInfo* row = manager.aiMoveTable()->GetInfo(-1);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->values().has_value());
    EXPECT_THAT(*row->values(), ElementsAre(0, 9, 1));
}

} // namespace
} // namespace mf::test
