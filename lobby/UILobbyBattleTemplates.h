#pragma once
// The object templates of the battle and ranking battle menus, registered under their resource
// paths; the game registers them once at start-up.

namespace engine
{
class Assets;
}

namespace mf
{

void RegisterLobbyBattleTemplates(engine::Assets& assets_);

} // namespace mf
