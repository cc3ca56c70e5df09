#pragma once
// Connects the battle's local player to what its results reach beyond the battle: the backend's
// game-result log and the ranking battle's wave quest. The scenes call it where they install it.

namespace mf
{

class BattleLocalUser;

void ConnectBattlePlayer(BattleLocalUser& player_);

} // namespace mf
