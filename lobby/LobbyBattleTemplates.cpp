/*
 * Hands the asset registry the builder of the ranking reward list item, keyed by its prefab path.
 */
#include "engine/assets/Assets.h"
#include "lobby/UILobbyBattleTemplates.h"
#include "lobby/UILobbyRankingBattleRewardItemView.h"

namespace mf
{

void RegisterLobbyBattleTemplates(engine::Assets& assets_)
{
    assets_.RegisterTemplate("Prefabs/Lobby/RankingRewardItem", &UILobbyRankingBattleRewardItemView::Build);
}

} // namespace mf
