/*
 * Holds the table of screens and the set-up functions that drive the game to each of them. A
 * set-up starts from a freshly entered scene, calls the game's own managers and layers as a
 * player's actions would, and lets frames run so that the entrances play out. Each one ends by
 * stepping frames, because ShotWorld draws just the last frame of a Frames call and that is the
 * picture the checks read. The smaller set-ups are built into the larger ones: the lobby menus
 * start from LobbyHome, and the shop popup and the map chapters start from a lobby menu.
 */
#include "ShotScreens.h"

#include "ShotWorld.h"
#include "app/ApplicationManager.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/TurnLogic.h"
#include "battle/view/GameScene.h"
#include "battle/view/UILayerGameUI.h"
#include "battle/view/UIWaitingCardBoardView.h"
#include "engine/core/Object.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbyScene.h"
#include "lobby/TitleScene.h"
#include "lobby/UICustomLoginView.h"
#include "lobby/UILayerLobbyBattle.h"
#include "lobby/UILayerLobbyDeck.h"
#include "lobby/UILayerLobbyDeckPopup.h"
#include "lobby/UILayerLobbyShopPopup.h"
#include "lobby/UILayerTitleMain.h"
#include "lobby/UILobbyDeckCharacterDetailView.h"
#include "shop/ShopManager.h"
#include "tables/ResourceTables.h"
#include "tables/StringTable.h"
#include "toolkit/InputField.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UILayerTutorialPopup.h"
#include "ui/UILayerWaiting.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

namespace mf::shots
{

namespace
{

using T = UILayerType;

// These go to ShotWorld::Enter, which loads the scene by this name and then looks for an object of
// the same name in it, so a changed scene name must be changed here too. UnlistedLayers compares
// its argument with them as well.
constexpr const char* LOGO = "StartScreen";
constexpr const char* TITLE = "TitleScene";
constexpr const char* LOBBY = "LobbyScene";
constexpr const char* BATTLE = "GameScene";

// Frames a screen is given to play its entrance (tweens, the fader) before it is looked at.
constexpr int SETTLE_FRAMES = 40;

// Gives null when the object, its component or the layer is absent. The title set-ups then skip
// their own step and the screen is looked at as it stands.
UILayerTitleMain* TitleLayer(ShotWorld& world_)
{
    engine::Object* object = world_.engine().GetScene().Find(TitleScene::SCENE_NAME);
    TitleScene* title = object != nullptr ? object->GetComponent<TitleScene>() : nullptr;
    return title != nullptr ? title->mainLayer() : nullptr;
}

// The lobby with the sample player on home, the first-play tutorial put away.
void LobbyHome(ShotWorld& world_)
{
    // The tutorial is closed before the menu changes, so it does not lie over home.
    // GiveSamplePlayer does its work once per world, so every lobby set-up may come through here
    // without adding the gold or mail again.
    if (UIManager::instance().IsActiveLayer(T::TUTORIAL_POPUP))
        UILayerTutorialPopup::Close();
    world_.GiveSamplePlayer();
    LobbyManager::instance().ChangeMenu(LobbyMenuType::HOME);
    world_.Frames(SETTLE_FRAMES);
}

// The menu is captured by value because the returned function lives on in the table. It passes
// through home first, so a menu screen gets 40 + 40 = 80 frames, plus the 10 that GiveSamplePlayer
// runs when it first gives its data.
std::function<void(ShotWorld&)> LobbyMenu(LobbyMenuType menu_)
{
    return [menu_](ShotWorld& world_)
    {
        LobbyHome(world_);
        LobbyManager::instance().ChangeMenu(menu_);
        world_.Frames(SETTLE_FRAMES);
    };
}

// The shop data is looked up when the set-up runs, not when the table is built, since the table
// can be built with no world at all. The popup opens over the settled shop menu.
std::function<void(ShotWorld&)> ShopPopup(int shopID_)
{
    return [shopID_](ShotWorld& world_)
    {
        LobbyMenu(LobbyMenuType::SHOP)(world_);
        UILayerLobbyShopPopup::Open(ShopManager::instance().GetShopData(shopID_));
        world_.Frames(SETTLE_FRAMES);
    };
}

void Settle(ShotWorld& world_)
{
    // Steps 39 frames without drawing and draws the 40th, the one that is looked at.
    world_.Frames(SETTLE_FRAMES);
}

// One page of the whole tutorial, as the options open it, paged to by taps.
std::function<void(ShotWorld&)> TutorialPage(int page_)
{
    return [page_](ShotWorld& world_)
    {
        LobbyHome(world_);
        UILayerTutorialPopup::Open(TutorialViewType::TOTAL, nullptr);
        auto* popup = UIManager::instance().GetLayerAs<UILayerTutorialPopup>(T::TUTORIAL_POPUP);
        // The popup opens on page 1, so page 1 needs no tap and page 3 needs two (tap = 1 and 2).
        // The taps follow each other with no frame between them.
        for (int tap = 1; tap < page_ && popup != nullptr; ++tap)
            popup->_OnClick();
        Settle(world_);
    };
}

// The battle with a full hand: one card of each deck group, so nothing merges and the all-merge
// button, shown only then, is on screen with its caption.
void BattleFullHand(ShotWorld& world_)
{
    Settle(world_);
    engine::Object* object = world_.engine().GetScene().Find(GameScene::SCENE_NAME);
    GameScene* scene = object != nullptr ? object->GetComponent<GameScene>() : nullptr;
    UIWaitingCardBoardView* board = scene != nullptr && scene->gameUILayer() != nullptr
                                        ? scene->gameUILayer()->waitingCardBoardView()
                                        : nullptr;
    const GameLogicAbstract* logic = GameManager::instance().gameLogic();
    const TurnLogic* turns = logic != nullptr ? logic->turnLogic() : nullptr;
    // Without a board or a turn logic the set-up ends here, and the plain settled battle is what
    // gets looked at.
    if (board == nullptr || turns == nullptr)
        return;
    // Cards already in the hand go back first, so that it holds just the ones registered below.
    // The loop ends only if RestoreCard takes the view out of this list.
    while (!board->useCardViewList().empty())
        board->RestoreCard(*board->useCardViewList().back());
    // The wait below steps one frame at a time and gives up after 50 * 40 = 2000 frames, so cards
    // that never finish landing cannot hang the tool.
    board->RegisterCard(turns->playerCardDeckList());
    // The cards fly in one after another; the screen is looked at once the last has landed.
    for (int frame = 0; frame < 50 * SETTLE_FRAMES && !board->IsCompleteRegisterAndMerge(); ++frame)
        world_.Frames(1);
    Settle(world_);
}

// The world map turned to a later chapter by its next arrow, as a player pages to it.
std::function<void(ShotWorld&)> WorldMapChapter(int chapter_)
{
    return [chapter_](ShotWorld& world_)
    {
        LobbyMenu(LobbyMenuType::BATTLE)(world_);
        // Stops at the wanted chapter, or earlier once the next arrow is inactive, so a chapter
        // that cannot be reached does not loop forever. No frame runs between clicks, so the click
        // itself must update the chapter or the arrow. From chapter 1, asking for 3 takes two
        // clicks.
        if (auto* map = UIManager::instance().GetLayerAs<UILayerLobbyBattle>(T::LOBBY_BATTLE))
            while (map->currentChapter() < chapter_ && map->nextChapterButton()->GetObject().activeSelf())
                map->OnClickNextChapter();
        Settle(world_);
    };
}

// Makes only data and functions: "shots --list" reads the table with no ShotWorld alive, so calls
// to managers or string tables belong inside a set-up. The order here is the order the tool walks
// by default. Names must be unique, because they name the PNG files and FindShotScreen returns the
// first match.
std::vector<ShotScreen> MakeScreens()
{
    std::vector<ShotScreen> screens = {
        {"logo", LOGO, {}, Settle},
        {"title", TITLE, {T::TITLE_MAIN, T::SCREEN_FADER}, Settle},
        {"title-login",
         TITLE,
         {T::TITLE_MAIN},
         [](ShotWorld& world_)
         {
             if (UILayerTitleMain* layer = TitleLayer(world_))
             {
                 // The form is opened before its fields are filled, so it is looked at with text
                 // in both.
                 layer->ShowCustomLogin();
                 layer->customLoginView()->idField()->SetValue("keeper01");
                 layer->customLoginView()->passwordField()->SetValue("lighthouse");
             }
             Settle(world_);
         }},
        {"title-start",
         TITLE,
         {T::TITLE_MAIN},
         [](ShotWorld& world_)
         {
             if (UILayerTitleMain* layer = TitleLayer(world_))
             {
                 layer->ShowTouchToStart();
                 layer->ShowNoticeMessage(StringTable::Get(TitleScene::LOGIN_SUCCESS_STRING_ID));
             }
             // Ten frames, not the usual forty, so the notice is looked at sooner after it is
             // shown.
             world_.Frames(10);
         }},
        {"title-message",
         TITLE,
         {T::TITLE_MAIN, T::MESSAGE_POPUP},
         [](ShotWorld& world_)
         {
             // The text is fetched while the set-up runs, after RunScreen has set the language, so
             // it comes out in the language under check.
             UILayerMessagePopup::OpenOneButton(StringTable::Get(TitleScene::LOGIN_FAILED_STRING_ID),
                                                nullptr);
             Settle(world_);
         }},
        {"title-waiting",
         TITLE,
         {T::TITLE_MAIN, T::WAITING, T::BLOCK},
         [](ShotWorld& world_)
         {
             UILayerWaiting::Show();
             UIManager::instance().Block(true);
             Settle(world_);
         }},
        {"lobby-tutorial",
         LOBBY,
         {T::LOBBY_MAIN, T::LOBBY_HOME, T::TUTORIAL_POPUP},
         [](ShotWorld& world_)
         {
             // A new player meets it on the first entry; later entries open it as the options do.
             if (!UIManager::instance().IsActiveLayer(T::TUTORIAL_POPUP))
                 UILayerTutorialPopup::Open(TutorialViewType::LOBBY, nullptr);
             // LobbyHome is not used here, as it would close the very tutorial this screen shows.
             // The sample player is therefore present only if an earlier screen of the same world
             // gave it.
             Settle(world_);
         }},
        {"lobby-home", LOBBY, {T::LOBBY_MAIN, T::LOBBY_HOME, T::LOBBY_FX, T::SCREEN_FADER}, LobbyHome},
        {"lobby-deck", LOBBY, {T::LOBBY_MAIN, T::LOBBY_DECK}, LobbyMenu(LobbyMenuType::DECK)},
        {"lobby-deck-popup",
         LOBBY,
         {T::LOBBY_MAIN, T::LOBBY_DECK, T::LOBBY_DECK_POPUP},
         [](ShotWorld& world_)
         {
             LobbyMenu(LobbyMenuType::DECK)(world_);
             // The popup shows the card the deck's detail view holds, so the deck menu has to be
             // open first.
             if (auto* deck = UIManager::instance().GetLayerAs<UILayerLobbyDeck>(T::LOBBY_DECK))
                 UILayerLobbyDeckPopup::Open(deck->characterDetailView()->basicCardData());
             Settle(world_);
         }},
        {"lobby-battle", LOBBY, {T::LOBBY_MAIN, T::LOBBY_BATTLE}, LobbyMenu(LobbyMenuType::BATTLE)},
        {"lobby-battle-2", LOBBY, {T::LOBBY_MAIN, T::LOBBY_BATTLE}, WorldMapChapter(2)},
        {"lobby-battle-3", LOBBY, {T::LOBBY_MAIN, T::LOBBY_BATTLE}, WorldMapChapter(3)},
        {"lobby-ranking",
         LOBBY,
         {T::LOBBY_MAIN, T::LOBBY_RANKING_BATTLE},
         LobbyMenu(LobbyMenuType::RANKING_BATTLE)},
        {"lobby-shop", LOBBY, {T::LOBBY_MAIN, T::LOBBY_SHOP}, LobbyMenu(LobbyMenuType::SHOP)},
        // A package of three rewards, and a random box with its odds.
        {"lobby-shop-popup", LOBBY, {T::LOBBY_MAIN, T::LOBBY_SHOP, T::LOBBY_SHOP_POPUP}, ShopPopup(1002)},
        {"lobby-shop-box", LOBBY, {T::LOBBY_MAIN, T::LOBBY_SHOP, T::LOBBY_SHOP_POPUP}, ShopPopup(1201)},
        {"lobby-mail", LOBBY, {T::LOBBY_MAIN, T::LOBBY_MAIL}, LobbyMenu(LobbyMenuType::MAIL)},
        {"lobby-option", LOBBY, {T::LOBBY_MAIN, T::LOBBY_OPTION}, LobbyMenu(LobbyMenuType::OPTION)},
        {"lobby-message",
         LOBBY,
         {T::LOBBY_MAIN, T::LOBBY_HOME, T::MESSAGE_POPUP},
         [](ShotWorld& world_)
         {
             LobbyHome(world_);
             UILayerMessagePopup::OpenTwoButton(StringTable::Get(LobbyScene::REVIEW_REQUEST_STRING_ID),
                                                nullptr, nullptr);
             Settle(world_);
         }},
        {"lobby-waiting",
         LOBBY,
         {T::LOBBY_MAIN, T::LOBBY_HOME, T::WAITING, T::BLOCK},
         [](ShotWorld& world_)
         {
             LobbyHome(world_);
             UILayerWaiting::Show();
             UIManager::instance().Block(true);
             Settle(world_);
         }},
        {"battle", BATTLE, {T::GAME, T::GAME_UI, T::GAME_FX, T::GAME_UI_TOP, T::SCREEN_FADER}, Settle},
        {"battle-full-hand",
         BATTLE,
         {T::GAME, T::GAME_UI, T::GAME_FX, T::GAME_UI_TOP, T::SCREEN_FADER},
         BattleFullHand},
        {"battle-result",
         BATTLE,
         {T::GAME, T::GAME_RESULT},
         [](ShotWorld& world_)
         {
             Settle(world_);
             // The result layer is shown directly, with no battle played to its end.
             UIManager::instance().ShowLayer(T::GAME_RESULT);
             Settle(world_);
         }},
        {"battle-tutorial",
         BATTLE,
         {T::GAME, T::GAME_UI, T::TUTORIAL_POPUP},
         [](ShotWorld& world_)
         {
             Settle(world_);
             UILayerTutorialPopup::Open(TutorialViewType::INGAME, nullptr);
             Settle(world_);
         }},
        {"battle-message",
         BATTLE,
         {T::GAME, T::GAME_UI, T::MESSAGE_POPUP, T::WAITING, T::BLOCK},
         [](ShotWorld& world_)
         {
             // This set-up raises neither the waiting layer nor the block. They are in the list
             // because RunScreen tests only that a layer is registered, and naming them here keeps
             // UnlistedLayers from reporting them for the battle scene.
             Settle(world_);
             UILayerMessagePopup::OpenTwoButton(StringTable::Get(GameScene::GO_TO_LOBBY_STRING_ID), nullptr,
                                                nullptr);
             Settle(world_);
         }},
    };
    // Every page of the tutorial, its texts written over its picture in each language.
    for (int page = 1; page <= ResourceTable::ID::TUTORIAL_PAGE_COUNT; ++page)
        screens.push_back({fmt::format("tutorial-{:02d}", page),
                           LOBBY,
                           {T::LOBBY_MAIN, T::LOBBY_HOME, T::TUTORIAL_POPUP},
                           TutorialPage(page)});
    // The page number is padded to two digits, so page 7 is "tutorial-07" and the files sort in
    // page order.
    return screens;
}

} // namespace

// Built on the first call and kept until the program ends, so pointers from FindShotScreen stay
// valid, and begin() and end() taken from separate calls belong to the same vector.
const std::vector<ShotScreen>& ShotScreens()
{
    static const std::vector<ShotScreen> screens = MakeScreens();
    return screens;
}

// The match is exact, and an unknown name gives null. The tool tests each --screen argument with
// this before accepting it, which is why it can dereference the result later without asking again.
const ShotScreen* FindShotScreen(const std::string& name_)
{
    for (const ShotScreen& screen : ShotScreens())
        if (screen.name == name_)
            return &screen;
    return nullptr;
}

} // namespace mf::shots
