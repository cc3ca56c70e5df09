#pragma once
// The logical half of the game layer: the board, the two base tiles and the two base units. The
// layer's view draws them; the rules run on them with or without it.

#include "battle/AvatarUnit.h"
#include "battle/TileSearcher.h"
#include "battle/TileView.h"

namespace mf
{

class BattleField
{
public:
    // Builds the board, hands the bases to the unit manager and the board to the game logic.
    bool Initialize();
    void UnInitialize();

    TileSearcher& tileSearcher() { return _tileSearcher; }
    TileView& playerBaseTile() { return _playerBaseTile; }
    TileView& monsterBaseTile() { return _monsterBaseTile; }
    AvatarUnit& playerBaseUnit() { return _playerBaseUnit; }
    AvatarUnit& monsterBaseUnit() { return _monsterBaseUnit; }

private:
    TileSearcher _tileSearcher;
    TileView _playerBaseTile;
    TileView _monsterBaseTile;
    AvatarUnit _playerBaseUnit;
    AvatarUnit _monsterBaseUnit;
};

} // namespace mf
