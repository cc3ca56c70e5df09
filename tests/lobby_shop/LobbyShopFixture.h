#pragma once
// A headless lobby with the shop, buy popup and mail layers, and the shop.

#include "LobbyScreenWorld.h"
#include "lobby/UILayerLobbyMail.h"
#include "lobby/UILayerLobbyShop.h"
#include "lobby/UILayerLobbyShopPopup.h"

namespace mf::test
{

class LobbyShopTest : public LobbyScreenWorld
{
protected:
    void RegisterTemplates(engine::Assets& assets_) override;
    void InitializeManagers() override;
    void UnInitializeManagers() override;
    void BuildLayers(engine::Object& root_) override;

    UILayerLobbyShop* shopLayer = nullptr;
    UILayerLobbyShopPopup* popupLayer = nullptr;
    UILayerLobbyMail* mailLayer = nullptr;
};

} // namespace mf::test
