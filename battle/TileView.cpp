/*
 * Keeps the state of one board cell and decides whether a unit may spawn there. The column fixes
 * the cell's kind, CanSpawn checks against that kind and the occupant, and OnSpawn fills the cell
 * without asking CanSpawn itself.
 */
#include "battle/TileView.h"

#include "app/LogManager.h"
#include "battle/AvatarManager.h"
#include "battle/AvatarUnit.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "tables/ConstTable.h"
#include "tables/TableManager.h"

namespace mf
{

void TileView::SetTile(int x_, int y_, int width_, int height_)
{
    _tileX = x_;
    _tileY = y_;
    SetSize(width_, height_);
    const ConstTable* constTable = TableManager::instance().constTable();
    const int lastColumn = constTable != nullptr ? constTable->tileX() - 1 : -1;
    // On a board of 7 columns, column 0 is the player's spawner, column 6 the enemy's and 1 to 5
    // are normal. Without a table the last column is -1, which no grid tile matches.
    _tileType = x_ == 0            ? TileType::PLAYER_SPAWNER
                : x_ == lastColumn ? TileType::ENEMY_SPAWNER
                                   : TileType::NORMAL;
    _tileEffect = TileColorType::NONE;
    _isSpawnTipActive = false;
}

void TileView::SetSize(int width_, int height_)
{
    _width = width_;
    _height = height_;
}

// The first failed check gives the reason: an occupied tile at 0.5 MP reports missing MP, not the
// unit. MP is only tested here, not spent.
SpawnResultType TileView::CanSpawn(TileType tileType_, bool ignoreMp_) const
{
    if (!ignoreMp_)
    {
        const GameLogicAbstract* logic = GameManager::instance().gameLogic();
        if (logic == nullptr || logic->currentMp() < 1.0f)
            return SpawnResultType::IMPOSSIBLE_NOT_ENOUGH_MP;
    }
    if (_tileType != tileType_)
        return SpawnResultType::IMPOSSIBLE_DIFFERENT_TILE_TYPE;
    if (_avatarOnTile != nullptr)
        return SpawnResultType::IMPOSSIBLE_AVATAR_ON_TILE;
    return SpawnResultType::POSSIBLE;
}

bool TileView::IsEnemyBaseTile(CharacterCardType characterCardType_) const
{
    return (characterCardType_ == CharacterCardType::MONSTER && _tileType == TileType::PLAYER_SPAWNER) ||
           (characterCardType_ == CharacterCardType::CHARACTER && _tileType == TileType::ENEMY_SPAWNER);
}

// Overwrites an earlier occupant without a check, so callers test the tile first.
void TileView::ChangeAvatarOnTile(AvatarUnit* unit_)
{
    _avatarOnTile = unit_;
    if (unit_ != nullptr)
        unit_->SetCurrentTile(this);
}

AvatarUnit* TileView::OnSpawn(CardData* cardData_)
{
    if (cardData_ == nullptr)
    {
        LogManager::LogError("TileView::OnSpawn cardData_ is null.");
        return nullptr;
    }
    AvatarUnit* unit = AvatarManager::instance().GetUnit(cardData_);
    if (unit == nullptr)
    {
        LogManager::LogError("TileView::OnSpawn avatarUnit is null.");
        return nullptr;
    }
    // The unit is linked, active and placed before the screen hears of it, and the SPAWN state
    // comes last so that it starts on a unit already in position.
    ChangeAvatarOnTile(unit);
    unit->SetActive(true);
    unit->SetPosition(_position);
    unit->SetScale(UNIT_SCALE);
    GameManager::instance().screen().OnUnitSpawned(*unit);
    unit->ChangeState(AvatarUnitStateType::SPAWN);
    return unit;
}

} // namespace mf
