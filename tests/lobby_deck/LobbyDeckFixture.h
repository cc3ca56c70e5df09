#pragma once
// A headless lobby with the deck menu and its level-up popup.

#include "LobbyScreenWorld.h"
#include "lobby/UILayerLobbyDeck.h"
#include "lobby/UILayerLobbyDeckPopup.h"

namespace mf::test
{

class LobbyDeckTest : public LobbyScreenWorld
{
protected:
    void RegisterTemplates(engine::Assets& assets_) override;
    void BuildLayers(engine::Object& root_) override;

    UserCardInventory& inventory();

    UILayerLobbyDeck* deckLayer = nullptr;
    UILayerLobbyDeckPopup* popupLayer = nullptr;
};

} // namespace mf::test
