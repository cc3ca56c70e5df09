// Card rows by id and by (group, grade); level-up rows by (group, grade, level); the three duplicate rules.

#include "TableFixture.h"
#include "tables/CardLevelUpInfoTable.h"
#include "tables/CharacterCardTable.h"

#include <gmock/gmock.h>

namespace mf::test
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using CardTables = TableFixture;

// Two separate lookups are filled from the same rows, one by id and one by group and grade, and
// each refuses its own duplicates. A row turned away by one lookup can still enter the other, so
// the checks below read both.
TEST_F(CardTables, RepeatedIdsAndRepeatedGroupGradesAreSkippedWithTheirMessages)
{
    // Row two repeats id 101 but brings the new pair (1, 2). Row three has the new id 103 but
    // repeats the pair (1, 1). The last row leaves out Grade and the other columns, to show what
    // an absent column reads as.
    TableManager& manager = Load({{"TableInfo", Catalogue({{"CHARACTER_CARD", "Cards"}})},
                                  {"Cards", R"([{"ID":101,"GroupID":1,"Grade":1,"Hp":10},
                                               {"ID":101,"GroupID":1,"Grade":2,"Hp":20},
                                               {"ID":103,"GroupID":1,"Grade":1,"Hp":30},
                                               {"ID":5001,"GroupID":5001,"Type":"MONSTER"}])"}});
    const CharacterCardTable* cards = manager.characterCardTable();
    ASSERT_NE(cards, nullptr);
    // The match is on the whole list in order, so the row without a Grade must load without any
    // message.
    EXPECT_THAT(
        Messages(),
        ElementsAre("CharacterCardTable::LoadComplete already have the same key. ID : 101",
                    "CharacterCardTable::LoadComplete already have the same key. ID : 103, groupID : 1, "
                    "grade : 1"));
    // The first row with an id wins: 10 stays and the later 20 does not replace it.
    EXPECT_EQ(cards->GetInfo(101)->hp(), 10);
    // The second row 101 was refused by id but its (group, grade) pair was new.
    ASSERT_NE(cards->GetInfo(1, 2), nullptr);
    EXPECT_EQ(cards->GetInfo(1, 2)->hp(), 20);
    // The pair (1, 1) also keeps its first row, so the 30 of id 103 is not seen here.
    EXPECT_EQ(cards->GetInfo(1, 1)->hp(), 10);
    // A known group without that grade and a wholly unknown group both give null, so callers need
    // only one check.
    EXPECT_EQ(cards->GetInfo(1, 3), nullptr);
    EXPECT_EQ(cards->GetInfo(7, 1), nullptr);
    // Group 1 occurs in three rows but is listed once, and the groups stand in the order they were
    // first met.
    EXPECT_THAT(cards->groupIDList(), ElementsAre(1, 5001));
    EXPECT_EQ(cards->GetInfo(5001)->type(), CharacterCardType::MONSTER);
    // Grade, cost and AI move are not in the row. The first two default to 1, while the absent id
    // reads as -1.
    EXPECT_EQ(cards->GetInfo(5001)->grade(), 1);
    EXPECT_EQ(cards->GetInfo(5001)->cost(), 1);
    EXPECT_EQ(cards->GetInfo(5001)->aiMoveID(), -1);
}

TEST_F(CardTables, BaseCardsAreBuiltOnFreshRows)
{
    // No table is loaded here: a row can be built in code from an id, a group, a type, hit points
    // and a name id.
    CharacterCardTableInfo base;
    base.SetBaseData(CharacterCardTable::BASE_ID, CharacterCardTable::BASE_ID, CharacterCardType::BASE, 15,
                     1001);
    EXPECT_EQ(base.id(), 90000);
    EXPECT_EQ(base.groupID(), 90000);
    EXPECT_EQ(base.type(), CharacterCardType::BASE);
    EXPECT_EQ(base.hp(), 15);
    EXPECT_EQ(base.nameID(), 1001);
    // None of the arguments above is an attack value, yet the row reads 1.
    EXPECT_EQ(base.atk(), 1);
}

TEST_F(CardTables, LevelUpLookupsMaximaAndDuplicates)
{
    // Row four reuses id 2 under a new grade and level, and row five has a new id but reuses grade
    // 1, level 2. Each kind of duplicate is thus met alone.
    TableManager& manager =
        Load({{"TableInfo", Catalogue({{"CARD_LEVEL_UP_INFO", "LevelUp"}})},
              {"LevelUp", R"([{"ID":1,"CharGroupID":1,"Grade":1,"Level":1,"LevelupCount":5},
                             {"ID":2,"CharGroupID":1,"Grade":1,"Level":2,"Atk":3},
                             {"ID":3,"CharGroupID":1,"Grade":2,"Level":7},
                             {"ID":2,"CharGroupID":1,"Grade":2,"Level":1,"Hp":9},
                             {"ID":5,"CharGroupID":1,"Grade":1,"Level":2,"Atk":99},
                             {"ID":6,"CharGroupID":2,"Grade":2,"Level":4}])"}});
    const CardLevelUpInfoTable* levels = manager.cardLevelUpInfoTable();
    ASSERT_NE(levels, nullptr);
    // The repeated id 2 is dropped from the id map silently; the repeated (grade, level) is logged.
    EXPECT_THAT(Messages(), ElementsAre("CardLevelUp::AddInfo already have the same key. ID : 5, charID : 1, "
                                        "level : 2"));
    EXPECT_EQ(levels->GetInfo(2)->atk(), 3);
    // The row refused by id is still found by its three keys, so its 9 hit points are reachable
    // only this way.
    EXPECT_EQ(levels->GetInfo(1, 2, 1)->hp(), 9);
    // For a repeated group, grade and level the first row stays: 3, not the 99 of id 5.
    EXPECT_EQ(levels->GetInfo(1, 1, 2)->atk(), 3);
    EXPECT_EQ(levels->GetInfo(1, 1, 1)->levelupCount(), 5);
    EXPECT_EQ(levels->GetInfo(1, 3, 1), nullptr);
    EXPECT_EQ(levels->GetInfo(9, 1, 1), nullptr);
    EXPECT_EQ(levels->GetMaxLevel(1), 2); // grade-1 rows only; the level 7 of grade 2 does not count
    EXPECT_EQ(levels->GetMaxLevel(2), 0); // rows, but none of grade 1
    EXPECT_EQ(levels->GetMaxLevel(3), 1); // no rows at all
}

TEST_F(CardTables, UnInitializeClearsEveryLookup)
{
    TableManager& manager = Load({{"TableInfo", Catalogue({{"CHARACTER_CARD", "Cards"}})},
                                  {"Cards", R"([{"ID":101,"GroupID":1,"Grade":1}])"}});
    // The pointer is not const because UnInitialize changes the table. The same object is asked
    // again afterwards, so it must answer as empty rather than hold on to old rows.
    CharacterCardTable* cards = manager.characterCardTable();
    ASSERT_NE(cards, nullptr);
    cards->UnInitialize();
    EXPECT_EQ(cards->GetInfo(101), nullptr);
    EXPECT_EQ(cards->GetInfo(1, 1), nullptr);
    EXPECT_THAT(cards->groupIDList(), IsEmpty());
    EXPECT_THAT(cards->GetInfos(), IsEmpty());
}

} // namespace
} // namespace mf::test
