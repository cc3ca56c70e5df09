/*
 * Adds the deck menu and its level-up popup to the lobby screen world by overriding its hooks for
 * registering templates and building layers, and gives tests the user's card inventory.
 */
#include "LobbyDeckFixture.h"

#include "ui/UIManager.h"

namespace mf::test
{

void LobbyDeckTest::RegisterTemplates(engine::Assets& assets_)
{
    RegisterLobbyDeckTemplates(assets_);
}

void LobbyDeckTest::BuildLayers(engine::Object& root_)
{
    deckLayer = UILayerLobbyDeck::Create(&root_);
    popupLayer = UILayerLobbyDeckPopup::Create(&root_);
    UIManager::instance().AddLayer(deckLayer, false);
    UIManager::instance().AddLayer(popupLayer, false);
}

UserCardInventory& LobbyDeckTest::inventory()
{
    return *user().cardInventory();
}

} // namespace mf::test
