/*
 * Builds the battle grid from the constant table and finds where a unit may move, whom it may
 * attack and where a card may spawn. A search asks the TileCollection whether a cell belongs to
 * the unit's pattern and then checks the same coordinates on the grid; only the base tiles and the
 * last-resort step ahead bypass the pattern. Initialize has to succeed first, since it fills the
 * tiles and spawner lists the searches use. Attack searches share the values of the last
 * ResetAttackRandomValue.
 */
#include "battle/TileSearcher.h"

#include "app/CommonUtil.h"
#include "app/LogManager.h"
#include "app/ObjectPoolManager.h"
#include "battle/AvatarUnit.h"
#include "battle/MoveSearchData.h"
#include "battle/TileCollection.h"
#include "engine/core/Random.h"
#include "tables/ConstTable.h"
#include "tables/TableManager.h"

#include <array>

namespace mf
{

bool TileSearcher::Initialize(TileView* playerBaseTile_, TileView* monsterBaseTile_)
{
    UnInitialize();
    _attackRandomValueList.reserve(ATTACK_RANDOM_VALUE_COUNT);
    // The searcher is the grid's own root, so only the base tiles can be missing.
    if (playerBaseTile_ == nullptr || monsterBaseTile_ == nullptr)
    {
        LogManager::LogError(
            "TileSearcher::Initialize param error. tileRootWidget_ : {0}, centralPlayerTile_ : {1}, "
            "centralEnemyTile_ : {2}",
            true, playerBaseTile_ != nullptr, monsterBaseTile_ != nullptr);
        return false;
    }
    const ConstTable* constTable = TableManager::instance().constTable();
    if (constTable == nullptr)
    {
        LogManager::LogError("TileSearcher::Initialize constTable is null.");
        return false;
    }
    _playerBaseTile = playerBaseTile_;
    _monsterBaseTile = monsterBaseTile_;
    _tileX = std::max(0, constTable->tileX());
    _tileY = std::max(0, constTable->tileY());
    const int width = constTable->tileWidth();
    const int height = constTable->tileHeight();
    const int paddingX = constTable->tilePaddingX();
    const int paddingY = constTable->tilePaddingY();
    _playerBaseTile->SetSize(width, height);
    _monsterBaseTile->SetSize(width, height);

    // Centre the grid on the origin; the base tiles keep their place.
    _rootPosition = engine::Vector3(
        -static_cast<float>(_tileX * width) / 2.0f - static_cast<float>(paddingX * (_tileX - 1)) / 2.0f +
            static_cast<float>(width) / 2.0f,
        -static_cast<float>(_tileY * height) / 2.0f - static_cast<float>(paddingY * (_tileY - 1)) / 2.0f +
            static_cast<float>(height) / 2.0f);

    // Sized in full before any address is taken: the spawner lists and the results of GetTile
    // point into this vector, so it must not be resized while they are in use.
    _tiles.resize(static_cast<std::size_t>(_tileX) * _tileY);
    for (int x = 0; x < _tileX; ++x)
    {
        for (int y = 0; y < _tileY; ++y)
        {
            TileView& tile = _tiles[static_cast<std::size_t>(x) * _tileY + y];
            tile.SetTile(x, y, width, height);
            // With 5 columns 100 wide and padding 10, the root's x is -250 - 20 + 50 = -220, so
            // column 0 is centred at -220 and column 4 at -220 + 4 * 110 = 220.
            tile.SetPosition(_rootPosition + engine::Vector3(static_cast<float>(x * (width + paddingX)),
                                                             static_cast<float>(y * (height + paddingY))));
            // SetTile has just derived the kind from the column. Rows are visited in rising order,
            // so both lists are sorted by row, and TurnLogic relies on that to match spawn slots
            // to rows.
            if (tile.tileType() == TileType::ENEMY_SPAWNER)
                _enemySpawnTileList.push_back(&tile);
            else if (tile.tileType() == TileType::PLAYER_SPAWNER)
                _playerSpawnTileList.push_back(&tile);
        }
    }
    return true;
}

void TileSearcher::UnInitialize()
{
    _playerSpawnTileList.clear();
    _enemySpawnTileList.clear();
    _attackRandomValueList.clear();
    _tiles.clear();
    _playerBaseTile = nullptr;
    _monsterBaseTile = nullptr;
    _tileX = _tileY = 0;
}

// With 4 rows, tile (2, 1) is at index 2 * 4 + 1 = 9. Without the range check (2, 4) would give
// 12, which is tile (3, 0).
TileView* TileSearcher::GetTile(int x_, int y_) const
{
    if (x_ < 0 || x_ >= _tileX || y_ < 0 || y_ >= _tileY)
        return nullptr;
    return const_cast<TileView*>(&_tiles[static_cast<std::size_t>(x_) * _tileY + y_]);
}

void TileSearcher::RestoreMoveSearchData(std::vector<MoveSearchData*>& list_)
{
    for (MoveSearchData* data : list_)
        ObjectPoolManager::Restore(data);
    list_.clear();
}

// Steps outward and stops at the first cell that is outside the pattern, off the board or
// occupied, so a unit never jumps over another. From (2, 1) with step (1, 0) and a unit on (5, 1),
// a long enough pattern gives the route (3, 1), (4, 1).
bool TileSearcher::_Walk(const TileCollection& collection_, const TileView* startTile_, int stepX_,
                         int stepY_, std::vector<MoveSearchData*>& list_) const
{
    MoveSearchData* candidate = nullptr;
    for (int i = 1; i <= collection_.unitToTileMaxLength(); ++i)
    {
        const int x = startTile_->tileX() + stepX_ * i;
        const int y = startTile_->tileY() + stepY_ * i;
        if (collection_.GetAdjustTileInfoType(x, y) != TileInfoType::REACTION_ZONE)
            break;
        TileView* tile = GetTile(x, y);
        if (tile == nullptr || !tile->CanMoveTile())
            break;
        // Taken from the pool only once a tile has passed, so a walk blocked at its first step has
        // nothing to give back.
        if (candidate == nullptr)
        {
            candidate = ObjectPoolManager::Get<MoveSearchData>();
            if (candidate == nullptr)
                return false;
        }
        candidate->routeTileList.push_back(tile);
        candidate->destTile = tile;
    }
    if (candidate == nullptr)
        return false;
    list_.push_back(candidate);
    return true;
}

// Ends with one forward candidate, up to two diagonal ones, one step straight ahead, or none. The
// caller keeps the pooled objects in list_ until the next call or RestoreMoveSearchData; an early
// return leaves list_ empty.
void TileSearcher::GetDestinationTile(TileCollection& collection_, const TileView* startTile_, int direction_,
                                      std::vector<MoveSearchData*>& list_) const
{
    RestoreMoveSearchData(list_);
    if (startTile_ == nullptr || !collection_.isValid())
        return;
    // The walks query the pattern by board coordinates, so it must be set to this start tile and
    // direction before the first one.
    collection_.ResetAdjustTileInfo(startTile_->tileX(), startTile_->tileY(), direction_);
    // Diagonals count only when the unit cannot step forward at all.
    if (_Walk(collection_, startTile_, direction_, 0, list_))
        return;
    _Walk(collection_, startTile_, direction_, 1, list_);
    _Walk(collection_, startTile_, direction_, -1, list_);
    // A unit whose pattern walks only the diagonals would hold its tile for good once both are blocked,
    // and with it the spawner or the lane behind it: it steps straight ahead instead.
    if (list_.empty())
        _StepStraight(startTile_, direction_, list_);
}

// If the forward walk failed because the tile ahead is taken or off the board, this adds nothing
// either; it helps only where the pattern itself ruled that tile out.
void TileSearcher::_StepStraight(const TileView* startTile_, int direction_,
                                 std::vector<MoveSearchData*>& list_) const
{
    TileView* tile = GetTile(startTile_->tileX() + direction_, startTile_->tileY());
    if (tile == nullptr || !tile->CanMoveTile())
        return;
    MoveSearchData* step = ObjectPoolManager::Get<MoveSearchData>();
    if (step == nullptr)
        return;
    step->routeTileList.push_back(tile);
    step->destTile = tile;
    list_.push_back(step);
}

// Draws 0 or 1 per entry, the upper bound being exclusive. Storing them makes repeated attack
// searches prefer the same side until the next draw.
void TileSearcher::ResetAttackRandomValue()
{
    _attackRandomValueList.clear();
    for (int i = 0; i < ATTACK_RANDOM_VALUE_COUNT; ++i)
        _attackRandomValueList.push_back(engine::Random::Range(0, 2));
}

// Draws afresh while nothing is stored, as before the first ResetAttackRandomValue or after
// UnInitialize.
int TileSearcher::_RandomValue(std::size_t index_) const
{
    if (index_ < _attackRandomValueList.size())
        return _attackRandomValueList[index_];
    return engine::Random::Range(0, 2);
}

void TileSearcher::_Probe(const TileCollection& collection_, const TileView* startTile_,
                          const AvatarUnit* caster_, AvatarAttackFlag flag_, AIAtkDirectionType direction_,
                          int distance_, std::vector<TileView*>& list_) const
{
    // Facing flips only the column offset; UP and DOWN mean the same rows for both sides. For a
    // caster at (5, 2) facing -1, XXX_UP at distance 2 gives dx = -2 and dy = 1, the cell (3, 3).
    const int s = caster_->direction();
    const int d = distance_;
    int dx = 0;
    int dy = 0;
    switch (direction_)
    {
    case AIAtkDirectionType::FRONT:
        dx = s * d;
        break;
    case AIAtkDirectionType::UP:
        dy = d;
        break;
    case AIAtkDirectionType::DOWN:
        dy = -d;
        break;
    case AIAtkDirectionType::DIAGONAL_UP:
    case AIAtkDirectionType::YYY_UP:
        dx = s * d;
        dy = d;
        break;
    case AIAtkDirectionType::DIAGONAL_DOWN:
    case AIAtkDirectionType::YYY_DOWN:
        dx = s * d;
        dy = -d;
        break;
    case AIAtkDirectionType::XXX_UP:
        dx = s * d;
        dy = d - 1;
        break;
    case AIAtkDirectionType::XXX_DOWN:
        dx = s * d;
        dy = -d + 1;
        break;
    // Zero offsets would probe the caster's own tile.
    case AIAtkDirectionType::NONE:
        return;
    }
    const int x = startTile_->tileX() + dx;
    const int y = startTile_->tileY() + dy;
    if (collection_.GetAdjustTileInfoType(x, y) != TileInfoType::REACTION_ZONE)
        return;
    TileView* tile = GetTile(x, y);
    if (tile == nullptr || tile->avatarOnTile() == nullptr)
        return;
    if (AvatarAbstract::CanAttack(caster_, tile->avatarOnTile(), flag_))
        list_.push_back(tile);
}

// A RANGE unit collects every hit, any other unit only the first, so the order of the probes is
// the priority: the enemy base, then nearer distances before farther ones, and within a distance
// the front, the diagonals, then up and down.
void TileSearcher::GetAttackTile(TileCollection* collection_, const TileView* startTile_,
                                 const AvatarUnit* casterUnit_, AvatarAttackFlag casterAttackFlag_,
                                 std::vector<TileView*>& list_) const
{
    if (collection_ == nullptr)
        LogManager::LogError("tileCollection_ is null.");
    if (startTile_ == nullptr)
        LogManager::LogError("startTile_ is null.");
    if (casterUnit_ == nullptr)
        LogManager::LogError("casterUnit_ is null.");
    list_.clear();
    if (collection_ == nullptr || startTile_ == nullptr || casterUnit_ == nullptr)
        return;

    // A unit on the enemy's spawner column always reaches the enemy base.
    const CharacterCardType casterType = casterUnit_->characterCardType();
    if (casterType == CharacterCardType::MONSTER && startTile_->tileType() == TileType::PLAYER_SPAWNER &&
        _playerBaseTile != nullptr)
        list_.push_back(_playerBaseTile);
    else if (casterType == CharacterCardType::CHARACTER &&
             startTile_->tileType() == TileType::ENEMY_SPAWNER && _monsterBaseTile != nullptr)
        list_.push_back(_monsterBaseTile);

    if (casterUnit_->GetJobType() == AIJobType::BUFFER)
        return;

    collection_->ResetAdjustTileInfo(startTile_->tileX(), startTile_->tileY(), casterUnit_->direction());
    const bool isRange = casterUnit_->GetAtkType() == AIAtkType::RANGE;
    const auto tryProbe = [&](AIAtkDirectionType direction_, int distance_)
    {
        if (list_.empty() || isRange)
            _Probe(*collection_, startTile_, casterUnit_, casterAttackFlag_, direction_, distance_, list_);
    };
    for (int d = 1; d <= collection_->unitToTileMaxLength(); ++d)
    {
        tryProbe(AIAtkDirectionType::FRONT, d);
        // Read once and used for both diagonals: with no stored values two reads could differ, and
        // one side would be probed twice and the other not at all.
        const int r0 = _RandomValue(0);
        tryProbe(r0 == 1 ? AIAtkDirectionType::DIAGONAL_DOWN : AIAtkDirectionType::DIAGONAL_UP, d);
        tryProbe(r0 == 1 ? AIAtkDirectionType::DIAGONAL_UP : AIAtkDirectionType::DIAGONAL_DOWN, d);
        const int r1 = _RandomValue(1);
        tryProbe(r1 == 1 ? AIAtkDirectionType::DOWN : AIAtkDirectionType::UP, d);
        tryProbe(r1 == 1 ? AIAtkDirectionType::UP : AIAtkDirectionType::DOWN, d);
        // Tried after the other cells of distance 2, shuffled so that a single-target unit has no
        // fixed preference among them.
        if (d == 2)
        {
            std::array<AIAtkDirectionType, 4> knight = {
                AIAtkDirectionType::XXX_UP, AIAtkDirectionType::XXX_DOWN, AIAtkDirectionType::YYY_UP,
                AIAtkDirectionType::YYY_DOWN};
            CommonUtil::Shufle(knight);
            for (AIAtkDirectionType direction : knight)
                tryProbe(direction, 2);
        }
    }
}

// CanSpawn is asked with the MP check on, so below 1 MP the list stays empty even when spawner
// tiles are free.
void TileSearcher::GetEnableSpawnTileList(TileType tileType_, std::vector<TileView*>& list_) const
{
    list_.clear();
    const std::vector<TileView*>* source = tileType_ == TileType::PLAYER_SPAWNER  ? &_playerSpawnTileList
                                           : tileType_ == TileType::ENEMY_SPAWNER ? &_enemySpawnTileList
                                                                                  : nullptr;
    if (source == nullptr)
        return;
    for (TileView* tile : *source)
    {
        if (tile->CanSpawn(tileType_, false) == SpawnResultType::POSSIBLE)
            list_.push_back(tile);
    }
}

// Occupancy is read at the time of the call: a tile that fills up later keeps its marker until the
// next call.
void TileSearcher::SetActiveSpawnTip(bool active_)
{
    for (TileView* tile : _playerSpawnTileList)
        tile->SetActiveSpawnTipSprite(active_ && tile->CanMoveTile());
}

} // namespace mf
