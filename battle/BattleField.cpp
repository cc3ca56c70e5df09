/*
 * Sets up the board with its two bases and makes them known to the unit manager and the game
 * logic. A failed board setup stops before anything is registered, while an absent game logic is
 * tolerated.
 */
#include "battle/BattleField.h"

#include "battle/AvatarManager.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"

namespace mf
{

bool BattleField::Initialize()
{
    if (!_tileSearcher.Initialize(&_playerBaseTile, &_monsterBaseTile))
        return false;
    // The bases stand one tile beyond each spawner column, on the board's middle line.
    const engine::Vector3 root = _tileSearcher.rootPosition();
    const float step = static_cast<float>(_playerBaseTile.width());
    // The two positions mirror each other around x = 0: a root x of -300 and a width of 100 give
    // -450 and 450.
    _playerBaseTile.SetPosition(engine::Vector3(root.x - step * 1.5f, 0));
    _monsterBaseTile.SetPosition(engine::Vector3(-root.x + step * 1.5f, 0));
    AvatarManager::instance().SetBaseUnit(&_playerBaseUnit, &_monsterBaseUnit);
    if (GameLogicAbstract* logic = GameManager::instance().gameLogic())
        logic->SetTileSearcher(&_tileSearcher);
    return true;
}

void BattleField::UnInitialize()
{
    _playerBaseTile.ChangeAvatarOnTile(nullptr);
    _monsterBaseTile.ChangeAvatarOnTile(nullptr);
    _playerBaseUnit.UnInitialize();
    _monsterBaseUnit.UnInitialize();
    _tileSearcher.UnInitialize();
}

} // namespace mf
