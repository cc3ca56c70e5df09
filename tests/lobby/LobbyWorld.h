#pragma once
// The whole application headless with the shipped tables, and the lobby scene built into it. The
// menus whose screens live elsewhere are stood in for by plain layers that count their calls; the
// battle menu is left without a layer, as the lobby runs until its screen is added. The store page
// is recorded instead of opened.

#include "../app/AppWorld.h"
#include "app/SceneManager.h"
#include "app/ScreenHooks.h"
#include "engine/core/Object.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbyScene.h"
#include "lobby/UILayerLobbyHome.h"
#include "lobby/UILayerLobbyMain.h"
#include "tables/StringTable.h"
#include "toolkit/UIRoot.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UILayerTutorialPopup.h"
#include "ui/UIManager.h"
#include "user/FirstLobbyRead.h"
#include "user/UserManager.h"

#include <vector>

namespace mf::test
{

class StubLayer final : public UILayerAbstract
{
public:
    static StubLayer* Create(engine::Object* parent_, UILayerType type_, bool isPopup_)
    {
        engine::Object* object = engine::Object::Create("Stub", parent_);
        auto* layer = object->AddComponent<StubLayer>();
        layer->_type = type_;
        layer->_isPopup = isPopup_;
        return layer;
    }
    UILayerType GetLayerType() const override { return _type; }
    bool IsPopup() const override { return _isPopup; }

    int activeCount = 0;
    int refreshCount = 0;
    int backCount = 0;

protected:
    void _OnActive() override { ++activeCount; }
    void _OnRefresh() override { ++refreshCount; }
    void _OnBack() override
    {
        ++backCount;
        OnDeactive();
    }

private:
    UILayerType _type = UILayerType::NONE;
    bool _isPopup = false;
};

class LobbyWorld : public AppWorld
{
protected:
    WorldTables Tables() const override { return WorldTables::Shipped(); }

    void SetUp() override
    {
        AppWorld::SetUp();
        // Each test is a new run of the program.
        LobbyScene::ResetFirstEnterLobby();
        FirstLobbyRead::Reset();
        StartApplication();
        ScreenHooks::instance().openUrl = [this](const std::string& url_)
        {
            openedUrls.push_back(url_);
            return true;
        };
    }

    // Builds the lobby (with stand-ins for the other menus), runs its start and the first-entry
    // read, and puts away the first-play tutorial so that the lobby stands on home.
    LobbyScene* EnterLobby(bool withStubs_ = true)
    {
        LobbyScene* scene = LobbyScene::Build();
        if (scene == nullptr)
            return nullptr;
        stubs = {};
        if (withStubs_)
        {
            // The stand-ins take the place of the real screens, and the battle menu is left without
            // a layer.
            for (UILayerAbstract* real :
                 {scene->_lobbyShopLayer, scene->_lobbyDeckLayer, scene->_lobbyRankingBattleLayer,
                  scene->_lobbyOptionLayer, scene->_lobbyMailLayer, scene->_lobbyDeckPopupLayer,
                  scene->_lobbyBattleLayer})
                if (real != nullptr)
                    engine::Object::Destroy(&real->GetObject());
            scene->_lobbyBattleLayer = nullptr;
            engine::Object* parent = &scene->uiRoot()->GetObject();
            stubs.shop = StubLayer::Create(parent, UILayerType::LOBBY_SHOP, false);
            stubs.deck = StubLayer::Create(parent, UILayerType::LOBBY_DECK, false);
            stubs.ranking = StubLayer::Create(parent, UILayerType::LOBBY_RANKING_BATTLE, false);
            stubs.option = StubLayer::Create(parent, UILayerType::LOBBY_OPTION, false);
            stubs.mail = StubLayer::Create(parent, UILayerType::LOBBY_MAIL, false);
            stubs.deckPopup = StubLayer::Create(parent, UILayerType::LOBBY_DECK_POPUP, true);
            scene->_lobbyShopLayer = stubs.shop;
            scene->_lobbyDeckLayer = stubs.deck;
            scene->_lobbyRankingBattleLayer = stubs.ranking;
            scene->_lobbyOptionLayer = stubs.option;
            scene->_lobbyMailLayer = stubs.mail;
            scene->_lobbyDeckPopupLayer = stubs.deckPopup;
        }
        _scene = scene;
        EXPECT_TRUE(StepUntil([scene] { return scene->isStarted() && FirstLobbyRead::isDone(); }));
        Frames(1);
        tutorialWasOpen = UIManager::instance().IsActiveLayer(UILayerType::TUTORIAL_POPUP);
        if (tutorialWasOpen)
            UILayerTutorialPopup::Close();
        menuAfterTutorial = LobbyManager::instance().currentMenuType();
        LobbyManager::instance().ChangeMenu(LobbyMenuType::HOME);
        return scene;
    }

    void LeaveLobby()
    {
        if (LobbyScene* scene = _scene.Get())
            engine::Object::Destroy(&scene->GetObject());
        Frames(1);
    }

    static UILayerLobbyMain* MainLayer() { return LobbyManager::instance().mainLayer(); }
    static UILayerLobbyHome* HomeLayer() { return LobbyManager::instance().homeLayer(); }
    static UserLocal& User() { return *UserManager::instance().localUser(); }
    static bool IsShown(UILayerType type_) { return UIManager::instance().IsActiveLayer(type_); }
    static UILayerMessagePopup* Popup()
    {
        return UIManager::instance().GetLayerAs<UILayerMessagePopup>(UILayerType::MESSAGE_POPUP);
    }
    // The message of the open two-button popup, or empty.
    static std::string TwoButtonMessage()
    {
        UILayerMessagePopup* popup = Popup();
        if (popup == nullptr || !popup->IsActive() || popup->twoButtonView() == nullptr ||
            !popup->twoButtonView()->IsActive() || popup->twoButtonView()->messageLabel() == nullptr)
            return {};
        return popup->twoButtonView()->messageLabel()->text();
    }

    struct Stubs
    {
        StubLayer* shop = nullptr;
        StubLayer* deck = nullptr;
        StubLayer* ranking = nullptr;
        StubLayer* option = nullptr;
        StubLayer* mail = nullptr;
        StubLayer* deckPopup = nullptr;
    };
    Stubs stubs;
    // Whether the first-play tutorial was up at the entry, and the menu its close left.
    bool tutorialWasOpen = false;
    LobbyMenuType menuAfterTutorial = LobbyMenuType::NONE;
    std::vector<std::string> openedUrls;

private:
    engine::Handle<LobbyScene> _scene;
};

} // namespace mf::test
