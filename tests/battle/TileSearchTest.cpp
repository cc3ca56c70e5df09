// The pattern grids and the two searches: placement, fixed orders, stop rules, the base rule and the
// random choices of the attack search.

#include "BattleFixture.h"
#include "battle/MoveSearchData.h"
#include "battle/TileCollection.h"
#include "battle/TileSearcher.h"

#include <set>

namespace mf::test
{
namespace
{

using Cell = std::pair<int, int>;

// The board cells a grid reaches (REACTION_ZONE) once placed.
std::set<Cell> Reached(TileCollection& grid_, int x_, int y_, int direction_)
{
    // The placement is kept inside the grid, hence the non-const reference: this call overwrites
    // the last one, and the loop below only reads it back over the board's 7 columns and 4 rows.
    grid_.ResetAdjustTileInfo(x_, y_, direction_);
    std::set<Cell> cells;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 4; ++y)
            if (grid_.GetAdjustTileInfoType(x, y) == TileInfoType::REACTION_ZONE)
                cells.insert({x, y});
    return cells;
}

class TileSearchTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        StartBattle(102);
    }
    std::vector<Cell> Route(const MoveSearchData& data_)
    {
        // A vector and not a set as in Reached, because the order of the steps is part of what the
        // tests check.
        std::vector<Cell> cells;
        for (const TileView* tile : data_.routeTileList)
            cells.push_back({tile->tileX(), tile->tileY()});
        return cells;
    }
};

TEST_F(TileSearchTest, GridCellsAreReadTopRowFirst)
{
    TileCollection grid;
    // 9 is the unit's own cell and 1 a cell it reaches. Here the unit stands at the left of the
    // middle row and reaches two cells ahead, plus the one below the first of them.
    ASSERT_TRUE(grid.Initialize(std::vector<int>{0, 0, 0, 9, 1, 1, 0, 1, 0}, 3, 3));
    EXPECT_EQ(grid.unitToTileMaxLength(), 3);
    EXPECT_EQ(grid.moveReactionZoneCount(), 3);
    const auto& cells = grid.tileInfoList();
    // In this 3 by 3 grid, index i lies at x = i % 3 and y = 2 - i / 3, so index 0 is in the top
    // row and index 3 is (0,1).
    EXPECT_EQ(cells[0].y, 2);
    EXPECT_EQ(cells[3].x, 0);
    EXPECT_EQ(cells[3].y, 1);
    EXPECT_EQ(cells[3].infoType, TileInfoType::START_ZONE);
    // The symmetric cell is the grid after a half turn: index 7 is (1,0), which becomes (2 - 1, 2
    // - 0) = (1,2).
    EXPECT_EQ(cells[7].symmetryX, 1);
    EXPECT_EQ(cells[7].symmetryY, 2);
}

TEST_F(TileSearchTest, PlacingTurnsTheGridForMonstersAndDropsCellsOffTheBoard)
{
    TileCollection grid;
    ASSERT_TRUE(grid.Initialize(std::vector<int>{0, 0, 0, 9, 1, 1, 0, 1, 0}, 3, 3));
    struct Case
    {
        int x, y, direction;
        std::set<Cell> expected;
    };
    // The reached cells lie at (+1,0), (+2,0) and (+1,-1) from the unit. Direction -1 negates both
    // parts, so from (5,2) they become (4,2), (3,2) and (4,3): what was below is now above.
    const std::vector<Case> cases = {
        {2, 1, 1, {{3, 1}, {4, 1}, {3, 0}}},
        {5, 2, -1, {{4, 2}, {3, 2}, {4, 3}}},
        {6, 0, 1, {}},        // everything ahead or below is off the board
        {1, 3, -1, {{0, 3}}}, // the upper cell of a turned grid falls off the top
    };
    // One grid is placed four times in a row, so each placement must wipe the one before; the
    // empty set at (6,0) would fail if cells from (5,2) were left over.
    for (const Case& c : cases)
        EXPECT_EQ(Reached(grid, c.x, c.y, c.direction), c.expected) << c.x << "," << c.y;
    // A coordinate off the board has an answer of its own, NONE, so callers need no range check
    // first.
    EXPECT_EQ(grid.GetAdjustTileInfoType(-1, 0), TileInfoType::NONE);
}

TEST_F(TileSearchTest, AGridOfTheWrongSizeIsRefused)
{
    TileCollection grid;
    // A grid of 3 by 3 needs nine values and gets two. The refusal shows in the return value and
    // also later through isValid().
    EXPECT_FALSE(grid.Initialize(std::vector<int>{9, 1}, 3, 3));
    EXPECT_FALSE(grid.isValid());
    EXPECT_EQ(log.LastError(), "[ERROR] TileCollection::Initialize tileArray is invalid. length : 2");
}

TEST_F(TileSearchTest, AMissingBaseTileOrConstantTableIsNamedAndRefused)
{
    TileSearcher searcher;
    TileView player;
    TileView monster;
    // In the message, false marks the argument that was not given, here the player's tile.
    EXPECT_FALSE(searcher.Initialize(nullptr, &monster));
    EXPECT_EQ(log.LastError(), "[ERROR] TileSearcher::Initialize param error. tileRootWidget_ : true, "
                               "centralPlayerTile_ : false, centralEnemyTile_ : true");
    TableManager::instance().UnInitialize();
    // Both tiles are given this time, so the call gets past the argument check and fails on the
    // missing table instead.
    EXPECT_FALSE(searcher.Initialize(&player, &monster));
    EXPECT_EQ(log.LastError(), "[ERROR] TileSearcher::Initialize constTable is null.");
}

TEST_F(TileSearchTest, TheBoardIsCentredAndItsSpawnersAreListedByRow)
{
    ASSERT_EQ(board().playerSpawnTileList().size(), 4u);
    ASSERT_EQ(board().enemySpawnTileList().size(), 4u);
    for (int y = 0; y < 4; ++y)
    {
        // The place in the spawner list is the row itself, so code may use a row as an index.
        EXPECT_EQ(board().playerSpawnTileList()[static_cast<std::size_t>(y)]->tileY(), y);
        EXPECT_EQ(board().enemySpawnTileList()[static_cast<std::size_t>(y)]->tileX(), 6);
    }
    EXPECT_EQ(board().GetTile(3, 2)->tileType(), TileType::NORMAL);
    EXPECT_EQ(board().GetTile(7, 0), nullptr);
    // 7 tiles of 100 with 10 between: the grid spans -330..330 around the origin.
    EXPECT_FLOAT_EQ(board().GetTile(0, 0)->position().x, -330.0f);
    EXPECT_FLOAT_EQ(board().GetTile(6, 3)->position().x, 330.0f);
    // Four rows have no middle one, so the centre falls between rows 1 and 2, and row 0 lies at (0
    // - 1.5) × 110 = -165.
    EXPECT_FLOAT_EQ(board().GetTile(0, 0)->position().y, -165.0f);
    EXPECT_STREQ(board().GetTile(0, 1)->GetBgSpriteName(), "Tile_BattleStage_00");
    EXPECT_STREQ(board().GetTile(1, 1)->GetBgSpriteName(), "Tile_BattleStage_01");
}

TEST_F(TileSearchTest, MoveSearchPrefersTheFrontAndStopsBeforeTheFirstOccupiedTile)
{
    TileCollection grid;
    // The pattern holds two cells straight ahead and both front diagonals. On an empty board the
    // diagonals are free too, yet only the straight route comes back. A route leaves out the tile
    // the unit starts from.
    ASSERT_TRUE(grid.Initialize(std::vector<int>{0, 1, 0, 9, 1, 1, 0, 1, 0}, 3, 3));
    std::vector<MoveSearchData*> list;
    board().GetDestinationTile(grid, board().GetTile(2, 1), 1, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(Route(*list[0]), (std::vector<Cell>{{3, 1}, {4, 1}}));
    EXPECT_EQ(list[0]->destTile, board().GetTile(4, 1));

    // A walk stops at the first occupied tile even where the pattern goes on.
    Put(Monster(5001), 4, 1);
    // The list goes in again without being emptied, and the count of 1 shows that a search
    // replaces the old results instead of adding to them.
    board().GetDestinationTile(grid, board().GetTile(2, 1), 1, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(Route(*list[0]), (std::vector<Cell>{{3, 1}}));

    // Blocked straight ahead: only then do the diagonals count, the upper one first.
    Put(Monster(5001), 3, 1);
    board().GetDestinationTile(grid, board().GetTile(2, 1), 1, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(Route(*list[0]), (std::vector<Cell>{{3, 2}}));
    EXPECT_EQ(Route(*list[1]), (std::vector<Cell>{{3, 0}}));

    // On the top row there is no upper diagonal; a monster walks toward -x.
    Put(Monster(5001), 4, 3);
    board().GetDestinationTile(grid, board().GetTile(3, 3), 1, list);
    ASSERT_EQ(list.size(), 1u);
    // The front tile (4,3) is taken and (4,4) is off the board, which leaves only the lower
    // diagonal.
    EXPECT_EQ(Route(*list[0]), (std::vector<Cell>{{4, 2}}));
    board().GetDestinationTile(grid, board().GetTile(5, 2), -1, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(Route(*list[0]), (std::vector<Cell>{{4, 2}, {3, 2}}));
    TileSearcher::RestoreMoveSearchData(list);
    // The count is back at 40 only if the records of the earlier searches were returned as well,
    // not just those of the last one.
    EXPECT_EQ(ObjectPoolManager::GetStoredObjCount<MoveSearchData>(), 40);
}

TEST_F(TileSearchTest, ADiagonalWalkerStepsStraightOnlyWhenBothDiagonalsAreBlocked)
{
    TileCollection grid; // the diagonals ahead only
    // The unit is at index 4, the centre of the grid, so the two 1s stand for (+1,+1) and (+1,-1),
    // that is (3,2) and (3,0) when it starts from (2,1).
    ASSERT_TRUE(grid.Initialize(std::vector<int>{0, 0, 1, 0, 9, 0, 0, 0, 1}, 3, 3));
    std::vector<MoveSearchData*> list;
    board().GetDestinationTile(grid, board().GetTile(2, 1), 1, list);
    ASSERT_EQ(list.size(), 2u) << "both diagonals free: the pattern's own walk";

    Put(Monster(5001), 3, 2);
    Put(Monster(5001), 3, 0);
    board().GetDestinationTile(grid, board().GetTile(2, 1), 1, list);
    ASSERT_EQ(list.size(), 1u);
    // (3,1) is not in the pattern, whose index 5 is 0: the search itself adds this step once both
    // diagonals are blocked.
    EXPECT_EQ(Route(*list[0]), (std::vector<Cell>{{3, 1}}));

    // With the front taken as well it stays.
    Put(Monster(5001), 3, 1);
    board().GetDestinationTile(grid, board().GetTile(2, 1), 1, list);
    EXPECT_TRUE(list.empty());
    TileSearcher::RestoreMoveSearchData(list);
}

TEST_F(TileSearchTest, AttackSearchFollowsTheBaseRuleAndTheAttackType)
{
    AvatarUnit* single = Put(player.Card(101), 6, 1);
    AvatarUnit* range = Put(player.Card(401), 6, 2);
    Put(Monster(5001), 5, 3); // behind both: not reachable facing right
    std::vector<TileView*> targets;
    // This draws the values that order the probes of an attack search.
    board().ResetAttackRandomValue();
    board().GetAttackTile(single->aiAtkTileCollection(), single->currentTile(), single,
                          AvatarAttackFlag::NORMAL, targets);
    // Column 6 holds the enemy spawners, and an attacker of the player's side standing there has
    // the base itself as its target.
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], board().monsterBaseTile());

    // A range attacker on the spawner column hits the base and every enemy it reaches: none here,
    // since it faces off the board; on column 5 it reaches the monster above-front.
    AvatarUnit* rangeInside = Put(player.Card(401), 4, 2);
    board().GetAttackTile(rangeInside->aiAtkTileCollection(), rangeInside->currentTile(), rangeInside,
                          AvatarAttackFlag::NORMAL, targets);
    ASSERT_EQ(targets.size(), 1u);
    // From (4,2) the monster is at the diagonal (+1,+1). The base is not in the list, since this
    // unit is not on the spawner column.
    EXPECT_EQ(targets[0], board().GetTile(5, 3));
    board().GetAttackTile(range->aiAtkTileCollection(), range->currentTile(), range, AvatarAttackFlag::NORMAL,
                          targets);
    EXPECT_EQ(targets, (std::vector<TileView*>{board().monsterBaseTile()}));

    // A monster on the player's spawner column reaches the player's base.
    AvatarUnit* monster = Put(Monster(5001), 0, 0);
    board().GetAttackTile(monster->aiAtkTileCollection(), monster->currentTile(), monster,
                          AvatarAttackFlag::NORMAL, targets);
    EXPECT_EQ(targets, (std::vector<TileView*>{board().playerBaseTile()}));
}

TEST_F(TileSearchTest, ABufferOnlyEverTargetsTheEnemyBase)
{
    AvatarUnit* buffer = Put(player.Card(301), 4, 1);
    // An enemy stands on the very next tile, so the empty list below is not for want of one.
    Put(Monster(5001), 5, 1);
    std::vector<TileView*> targets;
    board().GetAttackTile(buffer->aiAtkTileCollection(), buffer->currentTile(), buffer,
                          AvatarAttackFlag::NORMAL, targets);
    EXPECT_TRUE(targets.empty());
    AvatarUnit* onSpawner = Put(player.Card(301), 6, 3);
    board().GetAttackTile(onSpawner->aiAtkTileCollection(), onSpawner->currentTile(), onSpawner,
                          AvatarAttackFlag::NORMAL, targets);
    EXPECT_EQ(targets, (std::vector<TileView*>{board().monsterBaseTile()}));
}

TEST_F(TileSearchTest, TheRandomValuesOrderTheDiagonalAndVerticalProbes)
{
    // A single-target attacker with a full ring keeps the first target in probe order.
    AvatarUnit* caster = Put(Monster(5002), 3, 1);
    Put(player.Card(101), 2, 2); // above-front for a monster
    Put(player.Card(101), 2, 0); // below-front
    Put(player.Card(101), 3, 2); // up
    Put(player.Card(101), 3, 0); // down
    std::vector<TileView*> targets;
    std::map<int, int> firstY;
    for (int round = 0; round < 40; ++round)
    {
        board().ResetAttackRandomValue();
        // Read after the reset and before the search, because the search goes by the same stored
        // values.
        const int r0 = board().attackRandomValueList()[0];
        board().GetAttackTile(caster->aiAtkTileCollection(), caster->currentTile(), caster,
                              AvatarAttackFlag::NORMAL, targets);
        // All four units are in reach, but a single-target attacker keeps just one.
        ASSERT_EQ(targets.size(), 1u);
        // r0 = 1 tries the lower diagonal first.
        EXPECT_EQ(targets[0], board().GetTile(2, r0 == 1 ? 0 : 2));
        ++firstY[targets[0]->tileY()];
    }
    // Both orders must have turned up. If they are equally likely, 40 rounds that show only one of
    // them have a chance of 2 in 2^40.
    EXPECT_EQ(firstY.size(), 2u);

    // With the diagonals empty, the second value orders up and down.
    board().GetTile(2, 2)->avatarOnTile()->Die(false);
    board().GetTile(2, 0)->avatarOnTile()->Die(false);
    // No game step runs between the deaths and this loop, so a dead unit must stop counting as a
    // target at once.
    for (int round = 0; round < 20; ++round)
    {
        board().ResetAttackRandomValue();
        const int r1 = board().attackRandomValueList()[1];
        board().GetAttackTile(caster->aiAtkTileCollection(), caster->currentTile(), caster,
                              AvatarAttackFlag::NORMAL, targets);
        ASSERT_EQ(targets.size(), 1u);
        EXPECT_EQ(targets[0], board().GetTile(3, r1 == 1 ? 0 : 2));
    }
}

TEST_F(TileSearchTest, SpawnChecksComeInTheirFixedOrder)
{
    struct Case
    {
        float mp;
        int x, y;
        bool occupied;
        SpawnResultType expected;
    };
    // MP is checked first, then the tile type, then the occupant. The first case fails all three
    // and reports MP; the third asks for the same tile with enough MP and reports the type. 0.5 MP
    // is too little and 1.0 is enough.
    const std::vector<Case> cases = {
        {0.0f, 3, 1, true, SpawnResultType::IMPOSSIBLE_NOT_ENOUGH_MP},
        {0.5f, 0, 1, false, SpawnResultType::IMPOSSIBLE_NOT_ENOUGH_MP},
        {1.0f, 3, 1, true, SpawnResultType::IMPOSSIBLE_DIFFERENT_TILE_TYPE},
        {1.0f, 6, 1, false, SpawnResultType::IMPOSSIBLE_DIFFERENT_TILE_TYPE},
        {1.0f, 0, 2, true, SpawnResultType::IMPOSSIBLE_AVATAR_ON_TILE},
        {1.0f, 0, 3, false, SpawnResultType::POSSIBLE},
    };
    for (const Case& c : cases)
    {
        // MP carries over between cases, so it is emptied first. This counts on AddMp stopping at
        // 0: with a debt left over, the 1.0 cases would be refused for lack of MP.
        logic().AddMp(-10.0f);
        logic().AddMp(c.mp);
        TileView* tile = board().GetTile(c.x, c.y);
        // Units stay on the board from case to case, so the third case finds (3,1) already
        // occupied by the first and must not put a second unit there.
        if (c.occupied && tile->avatarOnTile() == nullptr)
            Put(player.Card(101), c.x, c.y);
        EXPECT_EQ(tile->CanSpawn(TileType::PLAYER_SPAWNER, false), c.expected) << c.x << "," << c.y;
    }
    std::vector<TileView*> free;
    board().GetEnableSpawnTileList(TileType::PLAYER_SPAWNER, free);
    // Four spawners less (0,2), filled by the fifth case. CanSpawn only answers and places
    // nothing, so (0,1) and (0,3) are still free.
    EXPECT_EQ(free.size(), 3u);
    board().GetEnableSpawnTileList(TileType::NORMAL, free);
    // Free normal tiles do exist, but they are not offered for spawning. The list held three tiles
    // before the call, so it is also cleared.
    EXPECT_TRUE(free.empty());
    // The answer depends on who asks: the same tile is at the enemy's base for a character but not
    // for a monster.
    EXPECT_TRUE(board().GetTile(6, 0)->IsEnemyBaseTile(CharacterCardType::CHARACTER));
    EXPECT_FALSE(board().GetTile(6, 0)->IsEnemyBaseTile(CharacterCardType::MONSTER));
}

} // namespace
} // namespace mf::test
