#pragma once
// Every UI layer's identity. The value is the layer's base draw depth, so the order of the members
// is the stacking order on screen; the gaps leave room for the panels nested in each layer.

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace mf
{

enum class UILayerType : int32_t
{
    TITLE_MAIN = 0,
    LOBBY_HOME = 100,
    LOBBY_BATTLE = 110,
    LOBBY_DECK = 120,
    LOBBY_SHOP = 130,
    LOBBY_RANKING_BATTLE = 140,
    LOBBY_OPTION = 150,
    LOBBY_MAIL = 160,
    LOBBY_MAIN = 200,
    LOBBY_FX = 210,
    LOBBY_DECK_POPUP = 300,
    LOBBY_SHOP_POPUP = 320,
    GAME = 400,
    GAME_UI = 500,
    GAME_FX = 600,
    GAME_UI_TOP = 700,
    GAME_RESULT = 750,
    TUTORIAL_POPUP = 770,
    MESSAGE_POPUP = 780,
    BLOCK = 800,
    WAITING = 810,
    SCREEN_FADER = 820,
    NONE = 821,
};
BOOST_DESCRIBE_ENUM(UILayerType, TITLE_MAIN, LOBBY_HOME, LOBBY_BATTLE, LOBBY_DECK, LOBBY_SHOP,
                    LOBBY_RANKING_BATTLE, LOBBY_OPTION, LOBBY_MAIL, LOBBY_MAIN, LOBBY_FX, LOBBY_DECK_POPUP,
                    LOBBY_SHOP_POPUP, GAME, GAME_UI, GAME_FX, GAME_UI_TOP, GAME_RESULT, TUTORIAL_POPUP,
                    MESSAGE_POPUP, BLOCK, WAITING, SCREEN_FADER, NONE)

} // namespace mf
