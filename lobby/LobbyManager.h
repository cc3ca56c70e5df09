#pragma once
// The lobby's navigation: one of seven menu layers is shown at a time under the permanent frame
// layer. The back key closes popups first, then returns to home, and on home asks whether to quit.

#include "engine/core/Handle.h"
#include "ui/UILayerAbstract.h"
#include "ui/UILayerType.h"

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace mf
{

class UILayerLobbyHome;
class UILayerLobbyMain;

enum class LobbyMenuType : int32_t
{
    HOME = 0,
    SHOP = 1,
    DECK = 2,
    BATTLE = 3,
    RANKING_BATTLE = 4,
    OPTION = 5,
    MAIL = 6,
    NONE = 7,
};
BOOST_DESCRIBE_ENUM(LobbyMenuType, HOME, SHOP, DECK, BATTLE, RANKING_BATTLE, OPTION, MAIL, NONE)

class LobbyManager
{
public:
    static constexpr int QUIT_STRING_ID = 908031;

    static LobbyManager& instance();
    // NONE for a value that names no menu.
    static UILayerType GetMenuTypeToLayerType(LobbyMenuType menuType_);

    // Takes the registered lobby layers from the UI manager; no menu is shown yet.
    void Initialize();
    void UnInitialize();
    void ChangeMenu(LobbyMenuType menuType_);
    void OnBack();

    bool isInitialize() const { return _isInitialize; }
    LobbyMenuType currentMenuType() const { return _currentMenuType; }

    UILayerLobbyHome* homeLayer() const;
    UILayerLobbyMain* mainLayer() const;
    // The other menu layers are known here only as layers: their screens drive themselves.
    UILayerAbstract* shopLayer() const { return _shopLayer.Get(); }
    UILayerAbstract* deckLayer() const { return _deckLayer.Get(); }
    UILayerAbstract* battleLayer() const { return _battleLayer.Get(); }
    UILayerAbstract* rankingBattleLayer() const { return _rankingBattleLayer.Get(); }
    UILayerAbstract* optionLayer() const { return _optionLayer.Get(); }
    UILayerAbstract* mailLayer() const { return _mailLayer.Get(); }
    // The layer of a menu, or null when it is not registered.
    UILayerAbstract* GetMenuLayer(LobbyMenuType menuType_) const;

private:
    LobbyManager() = default;
    void _SetMainButtons(LobbyMenuType menuType_);

    // Each is set only when the registered layer is of the expected class.
    engine::Handle<UILayerAbstract> _homeLayer;
    engine::Handle<UILayerAbstract> _shopLayer;
    engine::Handle<UILayerAbstract> _deckLayer;
    engine::Handle<UILayerAbstract> _battleLayer;
    engine::Handle<UILayerAbstract> _mainLayer;
    engine::Handle<UILayerAbstract> _rankingBattleLayer;
    engine::Handle<UILayerAbstract> _optionLayer;
    engine::Handle<UILayerAbstract> _mailLayer;
    LobbyMenuType _currentMenuType = LobbyMenuType::NONE;
    bool _isInitialize = false;
};

} // namespace mf
