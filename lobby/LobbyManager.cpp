/*
 * Switches the lobby between its menu layers and handles the back key. Initialize takes handles to
 * the layers from the UI manager, ChangeMenu then activates one menu layer and deactivates the
 * others, and UnInitialize drops the handles again. The stored menu type steers both paths:
 * ChangeMenu compares the request with it, and OnBack chooses its action by it. The layers have to
 * be registered with the UI manager before Initialize, and Initialize has to run before the first
 * ChangeMenu.
 */
#include "lobby/LobbyManager.h"

#include "app/LogManager.h"
#include "engine/Engine.h"
#include "lobby/UILayerLobbyHome.h"
#include "lobby/UILayerLobbyMain.h"
#include "tables/StringTable.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UIManager.h"

#include <array>

namespace mf
{

namespace
{
// ChangeMenu walks this list to switch off the menus that were not chosen, so a menu missing here
// would stay active beside the next one. NONE has no layer and is left out.
constexpr std::array<LobbyMenuType, 7> MENUS = {
    LobbyMenuType::HOME,           LobbyMenuType::SHOP,   LobbyMenuType::DECK, LobbyMenuType::BATTLE,
    LobbyMenuType::RANKING_BATTLE, LobbyMenuType::OPTION, LobbyMenuType::MAIL};
} // namespace

LobbyManager& LobbyManager::instance()
{
    static LobbyManager manager;
    return manager;
}

UILayerType LobbyManager::GetMenuTypeToLayerType(LobbyMenuType menuType_)
{
    switch (menuType_)
    {
    case LobbyMenuType::HOME:
        return UILayerType::LOBBY_HOME;
    case LobbyMenuType::SHOP:
        return UILayerType::LOBBY_SHOP;
    case LobbyMenuType::DECK:
        return UILayerType::LOBBY_DECK;
    case LobbyMenuType::BATTLE:
        return UILayerType::LOBBY_BATTLE;
    case LobbyMenuType::RANKING_BATTLE:
        return UILayerType::LOBBY_RANKING_BATTLE;
    case LobbyMenuType::OPTION:
        return UILayerType::LOBBY_OPTION;
    case LobbyMenuType::MAIL:
        return UILayerType::LOBBY_MAIL;
    default:
        return UILayerType::NONE;
    }
}

void LobbyManager::Initialize()
{
    _isInitialize = true;
    // With NONE stored, the first ChangeMenu(HOME) is a real change; were HOME still stored, it
    // would return at once and activate nothing.
    _currentMenuType = LobbyMenuType::NONE;
    const UIManager& ui = UIManager::instance();
    _homeLayer = ui.GetLayerAs<UILayerLobbyHome>(UILayerType::LOBBY_HOME);
    _shopLayer = ui.GetLayer(UILayerType::LOBBY_SHOP);
    _deckLayer = ui.GetLayer(UILayerType::LOBBY_DECK);
    _battleLayer = ui.GetLayer(UILayerType::LOBBY_BATTLE);
    _mainLayer = ui.GetLayerAs<UILayerLobbyMain>(UILayerType::LOBBY_MAIN);
    _rankingBattleLayer = ui.GetLayer(UILayerType::LOBBY_RANKING_BATTLE);
    _optionLayer = ui.GetLayer(UILayerType::LOBBY_OPTION);
    _mailLayer = ui.GetLayer(UILayerType::LOBBY_MAIL);
}

void LobbyManager::UnInitialize()
{
    _isInitialize = false;
    _homeLayer.Reset();
    _shopLayer.Reset();
    _deckLayer.Reset();
    _battleLayer.Reset();
    _mainLayer.Reset();
    _rankingBattleLayer.Reset();
    _optionLayer.Reset();
    _mailLayer.Reset();
    _currentMenuType = LobbyMenuType::NONE;
}

// The downcast holds because Initialize fills this handle through GetLayerAs with the same class;
// a null pointer stays null.
UILayerLobbyHome* LobbyManager::homeLayer() const
{
    return static_cast<UILayerLobbyHome*>(_homeLayer.Get());
}

UILayerLobbyMain* LobbyManager::mainLayer() const
{
    return static_cast<UILayerLobbyMain*>(_mainLayer.Get());
}

UILayerAbstract* LobbyManager::GetMenuLayer(LobbyMenuType menuType_) const
{
    switch (menuType_)
    {
    case LobbyMenuType::HOME:
        return _homeLayer.Get();
    case LobbyMenuType::SHOP:
        return _shopLayer.Get();
    case LobbyMenuType::DECK:
        return _deckLayer.Get();
    case LobbyMenuType::BATTLE:
        return _battleLayer.Get();
    case LobbyMenuType::RANKING_BATTLE:
        return _rankingBattleLayer.Get();
    case LobbyMenuType::OPTION:
        return _optionLayer.Get();
    case LobbyMenuType::MAIL:
        return _mailLayer.Get();
    default:
        return nullptr;
    }
}

// Asking for the menu already shown does nothing. Going from HOME to SHOP calls OnActive on the
// shop layer first, then OnDeactive on the six other menus, whether or not they were showing.
void LobbyManager::ChangeMenu(LobbyMenuType menuType_)
{
    if (menuType_ == _currentMenuType)
        return;
    // Stored before the layers are told, so a layer that reads currentMenuType in OnActive or
    // OnDeactive gets the new menu.
    _currentMenuType = menuType_;
    if (GetMenuTypeToLayerType(menuType_) == UILayerType::NONE)
        return;
    if (UILayerAbstract* layer = GetMenuLayer(menuType_))
        layer->OnActive();
    for (LobbyMenuType menu : MENUS)
        if (menu != menuType_)
            if (UILayerAbstract* layer = GetMenuLayer(menu))
                layer->OnDeactive();
    _SetMainButtons(menuType_);
}

// On HOME the frame shows option and mail but no back button, on MAIL only back, and on the other
// menus back and mail.
void LobbyManager::_SetMainButtons(LobbyMenuType menuType_)
{
    UILayerLobbyMain* main = mainLayer();
    if (main == nullptr)
        return;
    const bool isHome = menuType_ == LobbyMenuType::HOME;
    const bool isMail = menuType_ == LobbyMenuType::MAIL;
    main->SetActiveBack(!isHome);
    main->SetActiveOption(isHome);
    main->SetActiveMail(!isMail);
}

// With a popup open over the shop, the first press goes to the popup, the next returns to home,
// and one more opens the quit question.
void LobbyManager::OnBack()
{
    UIManager& ui = UIManager::instance();
    if (ui.GetLayer(GetMenuTypeToLayerType(_currentMenuType)) == nullptr)
    {
        LogManager::LogError("LobbyManager::OnBack currentLayer is null. currentMenuType : {0}",
                             _currentMenuType);
        return;
    }
    if (ui.GetActivePopupLayerCount() > 0)
    {
        if (UILayerAbstract* popup = ui.GetTopActivePopupLayer())
            popup->OnBack();
    }
    else if (_currentMenuType != LobbyMenuType::HOME)
        ChangeMenu(LobbyMenuType::HOME);
    else if (!ui.IsActiveLayer(UILayerType::MESSAGE_POPUP))
        UILayerMessagePopup::OpenTwoButton(
            StringTable::Get(QUIT_STRING_ID),
            []
            {
                // Runs when the question is answered, which is later than OnBack, so the engine is
                // looked up at that moment.
                if (engine::Engine::Exists())
                    engine::Engine::Current().RequestQuit();
            },
            nullptr);
    // Reached from each branch above except the early return on the error.
    ui.RefreshUILayer(UILayerType::LOBBY_MAIN);
}

} // namespace mf
