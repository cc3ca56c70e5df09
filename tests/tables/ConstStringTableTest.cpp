// Constants (truncation, the missing value) and texts (language choice without fall-back).

#include "TableFixture.h"
#include "tables/ConstTable.h"
#include "tables/StringTable.h"

namespace mf::test
{
namespace
{

// The language source is static, so it outlives a single test, and this fixture has to clear it as
// well as the tables.
class ConstStringTables : public TableFixture
{
public:
    // The source is cleared first, then the base does its own clean-up. Without this, the last
    // language a test set would still be in force for the next one.
    void TearDown() override
    {
        StringTable::SetLanguageSource(nullptr);
        TableFixture::TearDown();
    }

    // The constants mix numbers, numeric text and a value beyond the int range. The texts sit
    // under a root object instead of a bare array.
    void LoadBoth()
    {
        Load({{"TableInfo", Catalogue({{"CONST", "Const"}, {"STRING", "String"}})},
              {"Const", R"([{"ID":10001,"Value":2.9},{"ID":10002,"Value":-2.9},{"ID":10017,"Value":"1.5"},
                           {"ID":10003,"Value":1e12}])"},
              {"String", R"({"Infos":[{"ID":5,"Kor":"가","Eng":"A","Jpn":"","Esp":"Á"}]})"}});
    }
};

TEST_F(ConstStringTables, IntegerConstantsTruncateAndMissingOnesRead99999)
{
    LoadBoth();
    const ConstTable* constants = TableManager::instance().constTable();
    ASSERT_NE(constants, nullptr);
    // The cut is toward zero, so -2.9 gives -2 and not -3.
    EXPECT_EQ(constants->tileX(), 2);
    EXPECT_EQ(constants->tileY(), -2);
    EXPECT_FLOAT_EQ(constants->criticalValue(), 1.5f);
    // A raw read of an unknown id gives a negative marker as a float, whereas the int getters
    // below answer with INVALID_VALUE.
    EXPECT_FLOAT_EQ(constants->GetValue(424242), -99999.0f);
    EXPECT_EQ(constants->maxMp(), ConstTable::INVALID_VALUE);
    EXPECT_EQ(constants->tileWidth(), ConstTable::INVALID_VALUE); // too large for an int: read as missing
    EXPECT_EQ(constants->maxTileSize(), 2);
}

TEST_F(ConstStringTables, TextsFollowTheLanguageWithNoFallBack)
{
    EXPECT_EQ(StringTable::Get(5), ""); // nothing loaded yet
    LoadBoth();
    // As before the option manager has connected its setting: no language, so no text.
    StringTable::SetLanguageSource(nullptr);
    EXPECT_EQ(StringTable::Get(5), "");
    // The Japanese text is present but empty, and French has no column. Both give an empty string,
    // although Korean and English texts exist for the same id.
    const std::pair<const char*, const char*> cases[] = {{"ko", "가"}, {"en", "A"}, {"ja", ""},
                                                         {"es", "Á"},  {"fr", ""},  {"", ""}};
    for (const auto& [language, expected] : cases)
    {
        // The function keeps its own copy of the language, so it does not depend on the loop
        // variable.
        StringTable::SetLanguageSource([language = std::string(language)] { return language; });
        EXPECT_EQ(StringTable::Get(5), expected) << language;
    }
    EXPECT_EQ(StringTable::Get(6), "");
}

TEST_F(ConstStringTables, AMissingStringFileGivesEmptyTexts)
{
    // The catalogue names a file that is not supplied, so the table pointer stays null, yet the
    // static getter still answers.
    Load({{"TableInfo", Catalogue({{"STRING", "String"}})}});
    EXPECT_EQ(TableManager::instance().stringTable(), nullptr);
    EXPECT_EQ(StringTable::Get(900021), "");
}

} // namespace
} // namespace mf::test
