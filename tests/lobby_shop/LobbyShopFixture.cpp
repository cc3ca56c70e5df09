/*
 * Fills in the lobby test world's hooks for the shop, popup and mail layers, which are created
 * under one root and handed to the UI manager.
 */
#include "LobbyShopFixture.h"

#include "app/ScreenHooks.h"
#include "shop/ShopManager.h"
#include "ui/UIManager.h"

#include <initializer_list>

namespace mf::test
{

void LobbyShopTest::RegisterTemplates(engine::Assets& assets_)
{
    RegisterLobbyShopTemplates(assets_);
}

void LobbyShopTest::InitializeManagers()
{
    ShopManager::instance().Initialize();
}

void LobbyShopTest::UnInitializeManagers()
{
    ShopManager::instance().UnInitialize();
    // The hook's lambda captures this fixture. Left in the singleton, it would point to a
    // destroyed test object.
    ScreenHooks::instance().refreshLayerIfActive = nullptr;
}

void LobbyShopTest::BuildLayers(engine::Object& root_)
{
    shopLayer = UILayerLobbyShop::Create(&root_);
    popupLayer = UILayerLobbyShopPopup::Create(&root_);
    mailLayer = UILayerLobbyMail::Create(&root_);
    // The list type is spelled out because the three pointers have different classes and a bare
    // braced list would not deduce a common one.
    for (UILayerAbstract* layer : std::initializer_list<UILayerAbstract*>{shopLayer, popupLayer, mailLayer})
        UIManager::instance().AddLayer(layer, false);
    // As the game connects it: the mailbox reloads an open mail menu.
    ScreenHooks::instance().refreshLayerIfActive = [this](UserDataLayer layer_)
    {
        if (layer_ == UserDataLayer::MAIL && mailLayer->IsActive())
            mailLayer->ResetData();
    };
}

} // namespace mf::test
