/*
 * Builds the set of callbacks through which other layers reach the screen, and installs it. The
 * callbacks capture nothing and look up the UI, lobby and engine only when called, so building
 * them needs none of these to exist yet.
 */
#include "game/ScreenWiring.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "lobby/LobbyManager.h"
#include "lobby/UILayerLobbyMail.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UILayerTutorialPopup.h"
#include "ui/UILayerWaiting.h"
#include "ui/UIManager.h"

namespace mf
{

namespace
{

// Names the UI layer that shows a piece of user data. A value without a case gives NONE.
UILayerType LayerOf(UserDataLayer layer_)
{
    switch (layer_)
    {
    case UserDataLayer::LOBBY_MAIN:
        return UILayerType::LOBBY_MAIN;
    case UserDataLayer::LOBBY_BATTLE:
        return UILayerType::LOBBY_BATTLE;
    case UserDataLayer::LOBBY_RANKING_BATTLE:
        return UILayerType::LOBBY_RANKING_BATTLE;
    case UserDataLayer::MAIL:
        return UILayerType::LOBBY_MAIL;
    }
    return UILayerType::NONE;
}

} // namespace

ScreenHooks GameScreenHooks()
{
    ScreenHooks hooks;
    hooks.openOneButton = [](const std::string& text_, std::function<void()> onOK_)
    {
        UILayerMessagePopup::OpenOneButton(text_, std::move(onOK_));
    };
    hooks.showWaiting = []
    {
        UILayerWaiting::Show();
    };
    hooks.hideWaiting = []
    {
        UILayerWaiting::Hide();
    };
    hooks.setWaitingBlock = [](bool isBlock_)
    {
        UILayerWaiting::SetBlock(isBlock_);
    };
    hooks.refreshLayerIfActive = [](UserDataLayer layer_)
    {
        const UILayerType type = LayerOf(layer_);
        UIManager& ui = UIManager::instance();
        // A layer that is not active is left alone.
        if (!ui.IsActiveLayer(type))
            return;
        // The mail rows are rebuilt from the mailbox; a refresh alone keeps the old rows.
        if (auto* mail = type == UILayerType::LOBBY_MAIL ? ui.GetLayerAs<UILayerLobbyMail>(type) : nullptr)
            mail->ResetData();
        else
            ui.RefreshUILayer(type);
    };
    hooks.openFirstPlayTutorial = []
    {
        UILayerTutorialPopup::Open(TutorialViewType::LOBBY,
                                   []
                                   {
                                       // Runs when the tutorial popup calls back, by which time
                                       // the lobby may not be initialized; the menu then stays as
                                       // it is.
                                       LobbyManager& lobby = LobbyManager::instance();
                                       if (lobby.isInitialize())
                                           lobby.ChangeMenu(LobbyMenuType::OPTION);
                                   });
    };
    hooks.openUrl = [](const std::string& url_)
    {
        // Created on the first call and kept for all later ones.
        static engine::Platform platform;
        return platform.OpenUrl(url_);
    };
    hooks.quit = []
    {
        // The hook may be called while no engine exists; it then does nothing.
        if (engine::Engine::Exists())
            engine::Engine::Current().RequestQuit();
    };
    return hooks;
}

// Replaces the whole set, so a hook put into the instance earlier is lost.
void ConnectScreenHooks()
{
    ScreenHooks::instance() = GameScreenHooks();
}

} // namespace mf
