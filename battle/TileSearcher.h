#pragma once
// The board: the grid of tiles, the two base tiles and the searches that turn a unit's place and
// pattern into move candidates and attack targets. The searches read only the board and the few
// random values drawn for the current action.

#include "battle/BattleTypes.h"
#include "battle/TileView.h"
#include "tables/GameEnums.h"

#include <vector>

namespace mf
{

class AvatarUnit;
class MoveSearchData;
class TileCollection;

class TileSearcher
{
public:
    static constexpr int ATTACK_RANDOM_VALUE_COUNT = 10;

    TileSearcher() = default;
    TileSearcher(const TileSearcher&) = delete;
    TileSearcher& operator=(const TileSearcher&) = delete;
    ~TileSearcher() { UnInitialize(); }

    // Builds the grid from the constant table; both base tiles are required.
    bool Initialize(TileView* playerBaseTile_, TileView* monsterBaseTile_);
    void UnInitialize();

    TileView* GetTile(int x_, int y_) const;
    // Gives the old candidates of list_ back to their pool, then fills it.
    void GetDestinationTile(TileCollection& collection_, const TileView* startTile_, int direction_,
                            std::vector<MoveSearchData*>& list_) const;
    void ResetAttackRandomValue();
    void GetAttackTile(TileCollection* collection_, const TileView* startTile_, const AvatarUnit* casterUnit_,
                       AvatarAttackFlag casterAttackFlag_, std::vector<TileView*>& list_) const;
    void GetEnableSpawnTileList(TileType tileType_, std::vector<TileView*>& list_) const;
    void SetActiveSpawnTip(bool active_);

    static void RestoreMoveSearchData(std::vector<MoveSearchData*>& list_);

    TileView* playerBaseTile() const { return _playerBaseTile; }
    TileView* monsterBaseTile() const { return _monsterBaseTile; }
    const std::vector<TileView*>& playerSpawnTileList() const { return _playerSpawnTileList; }
    const std::vector<TileView*>& enemySpawnTileList() const { return _enemySpawnTileList; }
    const std::vector<int>& attackRandomValueList() const { return _attackRandomValueList; }
    // Where the grid's root sits so that the grid is centred on the board's origin.
    const engine::Vector3& rootPosition() const { return _rootPosition; }
    int tileCountX() const { return _tileX; }
    int tileCountY() const { return _tileY; }
    // Every grid tile, column by column (x, then y).
    const std::vector<TileView>& tiles() const { return _tiles; }

private:
    // One straight walk of a move search; true when at least one tile was passed.
    // One tile straight ahead, whatever the pattern: the way out for a unit that walks the diagonals.
    void _StepStraight(const TileView* startTile_, int direction_, std::vector<MoveSearchData*>& list_) const;
    bool _Walk(const TileCollection& collection_, const TileView* startTile_, int stepX_, int stepY_,
               std::vector<MoveSearchData*>& list_) const;
    void _Probe(const TileCollection& collection_, const TileView* startTile_, const AvatarUnit* caster_,
                AvatarAttackFlag flag_, AIAtkDirectionType direction_, int distance_,
                std::vector<TileView*>& list_) const;
    int _RandomValue(std::size_t index_) const;

    std::vector<TileView> _tiles;
    TileView* _playerBaseTile = nullptr;
    TileView* _monsterBaseTile = nullptr;
    std::vector<TileView*> _playerSpawnTileList;
    std::vector<TileView*> _enemySpawnTileList;
    std::vector<int> _attackRandomValueList;
    engine::Vector3 _rootPosition;
    int _tileX = 0;
    int _tileY = 0;
};

} // namespace mf
