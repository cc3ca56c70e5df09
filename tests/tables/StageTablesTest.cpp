// Stages by chapter and stage, the ranking stage, and wave plans by turn.

#include "TableFixture.h"
#include "tables/WorldMapTables.h"

#include <gmock/gmock.h>

namespace mf::test
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using StageTables = TableFixture;

TEST_F(StageTables, ScenarioRowsByChapterAndStageAndTheRankingRow)
{
    // Rows without a ModeType count as scenario rows. IDs 203 and 204 claim the same chapter and
    // stage, and the second row with ID 101 names a different place from the first.
    TableManager& manager =
        Load({{"TableInfo", Catalogue({{"WORLD_MAP", "WorldMap"}})},
              {"WorldMap", R"([{"ID":101,"Chapter":1,"Stage":1},{"ID":102,"Chapter":1,"Stage":4},
                              {"ID":203,"Chapter":2,"Stage":3},{"ID":204,"Chapter":2,"Stage":3},
                              {"ID":9001,"ModeType":"RANKING_BATTLE","Chapter":7},
                              {"ID":9002,"ModeType":"ranking_battle"},{"ID":101,"Chapter":5,"Stage":9},
                              {"ID":77,"ModeType":"NONE","Chapter":8}])"}});
    const WorldMapTable* map = manager.worldMapTable();
    ASSERT_NE(map, nullptr);
    // Only the clash over a chapter and stage is logged; the repeated ID 101 leaves no message.
    EXPECT_THAT(Messages(), ElementsAre("WorldMapTable::LoadComplete already have the same key. ID : 204, "
                                        "chapter : 2, stage : 3"));
    // The first row keeps the place (2, 3). The later row 204 loses it but can still be found by
    // its ID.
    EXPECT_EQ(map->GetScenarioInfo(2, 3)->id(), 203);
    EXPECT_NE(map->GetInfo(204), nullptr);
    EXPECT_EQ(map->GetInfo(101)->chapter(), 1); // first row of an id wins, silently
    // The refused id-101 row still raises the chapter maximum and takes its free (chapter, stage).
    EXPECT_EQ(map->maxChapter(), 5);
    EXPECT_TRUE(map->HasScenarioStage(5, 9));
    // The highest stage number, not the number of rows: chapter 1 has only the stages 1 and 4.
    EXPECT_EQ(map->GetScenarioMaxStage(1), 4);
    // A chapter without rows answers 0, even though it lies below the chapter maximum.
    EXPECT_EQ(map->GetScenarioMaxStage(3), 0);
    EXPECT_TRUE(map->HasScenarioChapter(2));
    // Chapter 7 stands only in a ranking row. That row and the NONE row with chapter 8 are left
    // out of the scenario index, so the maximum above stays 5.
    EXPECT_FALSE(map->HasScenarioChapter(7));
    EXPECT_FALSE(map->HasScenarioStage(1, 2));
    EXPECT_EQ(map->GetScenarioInfo(1, 2), nullptr);
    ASSERT_NE(map->rankingBattleInfo(), nullptr);
    EXPECT_EQ(map->rankingBattleInfo()->id(), 9002); // a later ranking row replaces an earlier one
    EXPECT_NE(map->GetInfo(77), nullptr);
}

TEST_F(StageTables, WithoutScenarioRowsTheChapterMaximumIsZero)
{
    TableManager& manager = Load({{"TableInfo", Catalogue({{"WORLD_MAP", "WorldMap"}})},
                                  {"WorldMap", R"([{"ID":9001,"ModeType":"RANKING_BATTLE","Chapter":3}])"}});
    ASSERT_NE(manager.worldMapTable(), nullptr);
    // The ranking row's chapter 3 does not count towards the maximum.
    EXPECT_EQ(manager.worldMapTable()->maxChapter(), 0);
}

TEST_F(StageTables, WavePlansByTurnAndPlansOfUnequalLengths)
{
    // Each Spawn column holds one card ID per turn, so the four columns of a row must have the
    // same length.
    TableManager& manager =
        Load({{"TableInfo", Catalogue({{"RESPAWN", "Respawn"}})},
              {"Respawn", R"([{"ID":1,"Spawn1":[11,12],"Spawn2":[21,22],"Spawn3":[0,32],"Spawn4":[-1,42]},
                             {"ID":2,"Spawn1":[1,2],"Spawn2":[1,2],"Spawn3":[1],"Spawn4":[1,2]},
                             {"ID":3,"Spawn2":[1]}])"}});
    const RespawnTable* plans = manager.respawnTable();
    ASSERT_NE(plans, nullptr);
    // A missing column counts as length 0, so row 3 with Spawn2 alone is reported as 0, 1, 0, 0.
    EXPECT_THAT(Messages(),
                ElementsAre("RespawnTable spawn length is different. RespawnID : 2, Spawn1 : 2, Spawn2 : 2, "
                            "Spawn3 : 1, Spawn4 : 2",
                            "RespawnTable spawn length is different. RespawnID : 3, Spawn1 : 0, Spawn2 : 1, "
                            "Spawn3 : 0, Spawn4 : 0"));
    const RespawnTableInfo* plan = plans->GetInfo(1);
    ASSERT_NE(plan, nullptr);
    ASSERT_NE(plan->GetSpawnCharacterCardIDList(2), nullptr);
    // The list of a turn is read across the columns: turn 1 takes the first element of Spawn1 to
    // Spawn4. The values 0 and -1 keep their places, so a position in the list still tells its
    // column.
    EXPECT_THAT(*plan->GetSpawnCharacterCardIDList(1), ElementsAre(11, 21, 0, -1));
    EXPECT_THAT(*plan->GetSpawnCharacterCardIDList(2), ElementsAre(12, 22, 32, 42));
    // Turns count from 1, so with two turns both 0 and 3 are outside the plan.
    EXPECT_EQ(plan->GetSpawnCharacterCardIDList(0), nullptr);
    EXPECT_EQ(plan->GetSpawnCharacterCardIDList(3), nullptr);
    EXPECT_EQ(plan->GetSpawn3(5), -1);
    // A row with unequal columns stays in the table but has no turns, so callers must expect a
    // null list from it.
    EXPECT_EQ(plans->GetInfo(2)->turnCount(), 0);
    EXPECT_EQ(plans->GetInfo(2)->GetSpawnCharacterCardIDList(1), nullptr);
}

} // namespace
} // namespace mf::test
