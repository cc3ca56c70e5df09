// The deck screen's list item, built in code and registered under its resource path.

#include "engine/assets/Assets.h"
#include "lobby/UILayerLobbyDeck.h"
#include "lobby/UILobbyCharacterCardView.h"

namespace mf
{

void RegisterLobbyDeckTemplates(engine::Assets& assets_)
{
    assets_.RegisterTemplate("Prefabs/Lobby/LobbyCard", &UILobbyCharacterCardView::BuildListItem);
}

} // namespace mf
