#pragma once
// One cell of the board (or one of the two base tiles outside the grid): its place, its kind and the
// unit standing on it. What a view draws of it (effect colour, spawn marker) is plain state here.

#include "battle/BattleTypes.h"
#include "engine/core/Math3D.h"
#include "tables/GameEnums.h"

namespace mf
{

class AvatarUnit;
class CardData;

enum class TileColorType : std::int32_t
{
    WAY = 0,
    GOAL = 1,
    NONE = 2,
};
BOOST_DESCRIBE_ENUM(TileColorType, WAY, GOAL, NONE)

class TileView
{
public:
    static constexpr const char* SPAWNER_TILE_NAME = "Tile_BattleStage_00";
    static constexpr const char* NORMAL_TILE_NAME = "Tile_BattleStage_01";
    static constexpr float UNIT_SCALE = 0.65f;

    void SetTile(int x_, int y_, int width_, int height_);
    void SetSize(int width_, int height_);

    bool CanMoveTile() const { return _avatarOnTile == nullptr; }
    SpawnResultType CanSpawn(TileType tileType_, bool ignoreMp_) const;
    bool IsEnemyBaseTile(CharacterCardType characterCardType_) const;
    // Null frees the tile without touching the unit that stood there.
    void ChangeAvatarOnTile(AvatarUnit* unit_);
    // Takes a unit for the card from the unit manager, puts it here and starts its spawn.
    AvatarUnit* OnSpawn(CardData* cardData_);

    void SetTileEffect(TileColorType type_) { _tileEffect = type_; }
    void SetActiveSpawnTipSprite(bool active_) { _isSpawnTipActive = active_; }
    // Board space: the board's centre is the origin, y up.
    void SetPosition(const engine::Vector3& position_) { _position = position_; }

    int tileX() const { return _tileX; }
    int tileY() const { return _tileY; }
    int width() const { return _width; }
    int height() const { return _height; }
    TileType tileType() const { return _tileType; }
    AvatarUnit* avatarOnTile() const { return _avatarOnTile; }
    const engine::Vector3& position() const { return _position; }
    TileColorType tileEffect() const { return _tileEffect; }
    bool isSpawnTipActive() const { return _isSpawnTipActive; }
    const char* GetBgSpriteName() const
    {
        return TileTypeUtil::IsSpawnerTile(_tileType) ? SPAWNER_TILE_NAME : NORMAL_TILE_NAME;
    }

private:
    int _tileX = 0;
    int _tileY = 0;
    int _width = 0;
    int _height = 0;
    TileType _tileType = TileType::NONE;
    AvatarUnit* _avatarOnTile = nullptr;
    engine::Vector3 _position;
    TileColorType _tileEffect = TileColorType::NONE;
    bool _isSpawnTipActive = false;
};

} // namespace mf
