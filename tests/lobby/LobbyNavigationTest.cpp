// The lobby's menus and its back key: one menu layer at a time, the frame's buttons per menu, and
// the back cascade (popups, then home, then the question whether to quit).

#include "LobbyWorld.h"

namespace mf::test
{
namespace
{

// Moves through the lobby by menu changes, button clicks and the back key, and checks which layer,
// frame buttons and popups result. Each test starts in a freshly entered lobby. Where an action
// could pass by doing nothing, the test first puts the lobby in a different state. The back key is
// followed step by step: an open popup takes it first, then a menu returns to home, and at home it
// opens or closes the quit question.
class LobbyNavigationTest : public LobbyWorld
{
protected:
    // The lobby needs the world that the base class sets up. If entering fails, GoogleTest does
    // not run the test body.
    void SetUp() override
    {
        LobbyWorld::SetUp();
        ASSERT_NE(EnterLobby(), nullptr);
    }

    // A missing button counts as not shown, so the checks need no null test of their own.
    static bool IsButtonShown(UISimpleLabelView* view_) { return view_ != nullptr && view_->IsActive(); }
};

TEST_F(LobbyNavigationTest, EachMenuShowsItsLayerAloneAndSetsTheFrameButtons)
{
    struct Case
    {
        LobbyMenuType menu;
        bool back;
        bool option;
        bool mail;
    };
    // The back button is hidden only at home, the option button is shown only there, and the mail
    // badge disappears only in the mail menu. Home comes last, so it is entered from another menu
    // rather than found already open.
    const std::vector<Case> cases = {
        {LobbyMenuType::SHOP, true, false, true},   {LobbyMenuType::DECK, true, false, true},
        {LobbyMenuType::BATTLE, true, false, true}, {LobbyMenuType::RANKING_BATTLE, true, false, true},
        {LobbyMenuType::OPTION, true, false, true}, {LobbyMenuType::MAIL, true, false, false},
        {LobbyMenuType::HOME, false, true, true},
    };
    const std::vector<LobbyMenuType> menus = {
        LobbyMenuType::HOME,           LobbyMenuType::SHOP,   LobbyMenuType::DECK, LobbyMenuType::BATTLE,
        LobbyMenuType::RANKING_BATTLE, LobbyMenuType::OPTION, LobbyMenuType::MAIL};
    LobbyManager& lobby = LobbyManager::instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "menu " << static_cast<int>(c.menu));
        lobby.ChangeMenu(c.menu);
        EXPECT_EQ(lobby.currentMenuType(), c.menu);
        for (LobbyMenuType menu : menus)
        {
            // A menu may have no layer, as BATTLE has none here; its buttons are still checked
            // below.
            if (UILayerAbstract* layer = lobby.GetMenuLayer(menu))
            {
                EXPECT_EQ(layer->IsActive(), menu == c.menu) << "layer of menu " << static_cast<int>(menu);
            }
        }
        EXPECT_EQ(IsButtonShown(MainLayer()->backButton()), c.back);
        EXPECT_EQ(IsButtonShown(MainLayer()->optionButton()), c.option);
        EXPECT_EQ(IsButtonShown(MainLayer()->mailView()), c.mail);
        EXPECT_TRUE(IsShown(UILayerType::LOBBY_MAIN));
    }
}

TEST_F(LobbyNavigationTest, TheMenuAlreadyShownIsNotShownAgain)
{
    LobbyManager& lobby = LobbyManager::instance();
    lobby.ChangeMenu(LobbyMenuType::SHOP);
    // Taken after the first change, so only the effect of the second one is measured.
    const int actives = stubs.shop->activeCount;
    const int refreshes = stubs.shop->refreshCount;
    // Nothing at all: not even the frame's buttons are set again.
    MainLayer()->SetActiveMail(false);
    lobby.ChangeMenu(LobbyMenuType::SHOP);
    EXPECT_EQ(stubs.shop->activeCount, actives);
    EXPECT_EQ(stubs.shop->refreshCount, refreshes);
    // A real change to SHOP would have shown the mail badge again. That it stays hidden proves the
    // call returned before touching the frame.
    EXPECT_FALSE(IsButtonShown(MainLayer()->mailView()));
}

TEST_F(LobbyNavigationTest, TheHomeButtonsAndTheFrameButtonsLeadToTheirMenus)
{
    struct Case
    {
        const char* name;
        // The layer is looked up when the click runs, not when the table is built.
        std::function<void()> click;
        LobbyMenuType menu;
    };
    const std::vector<Case> cases = {
        {"battle", [] { HomeLayer()->OnClickBattle(); }, LobbyMenuType::BATTLE},
        {"ranking", [] { HomeLayer()->OnClickRanking(); }, LobbyMenuType::RANKING_BATTLE},
        {"deck", [] { HomeLayer()->OnClickDeck(); }, LobbyMenuType::DECK},
        {"shop", [] { HomeLayer()->OnClickShop(); }, LobbyMenuType::SHOP},
        {"option", [] { MainLayer()->OnClickOption(); }, LobbyMenuType::OPTION},
        {"gold", [] { MainLayer()->OnClickGold(); }, LobbyMenuType::SHOP},
        {"gem", [] { MainLayer()->OnClickGem(); }, LobbyMenuType::SHOP},
        {"mail", [] { MainLayer()->OnClickMail(); }, LobbyMenuType::MAIL},
        {"back", [] { MainLayer()->OnClickBack(); }, LobbyMenuType::HOME},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts on a menu other than the target, since otherwise the check would pass even if the
        // click did nothing: DECK for the back button, HOME for the rest.
        LobbyManager::instance().ChangeMenu(c.menu == LobbyMenuType::HOME ? LobbyMenuType::DECK
                                                                          : LobbyMenuType::HOME);
        c.click();
        EXPECT_EQ(LobbyManager::instance().currentMenuType(), c.menu);
    }
}

TEST_F(LobbyNavigationTest, BackReturnsHomeThenAsksOnceWhetherToQuit)
{
    LobbyManager::instance().ChangeMenu(LobbyMenuType::RANKING_BATTLE);
    PressBack();
    EXPECT_EQ(LobbyManager::instance().currentMenuType(), LobbyMenuType::HOME);
    EXPECT_FALSE(IsShown(UILayerType::MESSAGE_POPUP));

    // Already at home, so this press has no menu to leave and asks instead.
    PressBack();
    ASSERT_TRUE(IsShown(UILayerType::MESSAGE_POPUP));
    EXPECT_EQ(TwoButtonMessage(), StringTable::Get(LobbyManager::QUIT_STRING_ID));
    // Pressed again, the key closes the question instead of asking a second time.
    PressBack();
    EXPECT_FALSE(IsShown(UILayerType::MESSAGE_POPUP));
    // The question is closed, not covered by a second popup.
    EXPECT_EQ(UIManager::instance().GetActivePopupLayerCount(), 0);
    EXPECT_FALSE(engine().quitRequested());

    PressBack();
    ASSERT_TRUE(IsShown(UILayerType::MESSAGE_POPUP));
    // No and the back key both close the question without quitting; only Yes requests it.
    Popup()->_OnClickNo();
    EXPECT_FALSE(engine().quitRequested());
    PressBack();
    Popup()->_OnClickYes();
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(LobbyNavigationTest, BackGoesToTheTopPopupBeforeTheMenu)
{
    LobbyManager::instance().ChangeMenu(LobbyMenuType::DECK);
    // Activated directly, without going through a menu. The assertion that follows makes sure the
    // UI manager has it on top, as the back key depends on that.
    stubs.deckPopup->OnActive();
    ASSERT_EQ(UIManager::instance().GetTopActivePopupLayer(), stubs.deckPopup);
    PressBack();
    EXPECT_EQ(stubs.deckPopup->backCount, 1);
    EXPECT_FALSE(stubs.deckPopup->IsActive());
    // The popup used up the first press, so the menu is unchanged until the second one.
    EXPECT_EQ(LobbyManager::instance().currentMenuType(), LobbyMenuType::DECK);
    PressBack();
    EXPECT_EQ(LobbyManager::instance().currentMenuType(), LobbyMenuType::HOME);
}

TEST_F(LobbyNavigationTest, BackOnAMenuWithoutLayerIsLoggedAndChangesNothing)
{
    LobbyManager::instance().ChangeMenu(LobbyMenuType::BATTLE);
    PressBack();
    // The error text ends with the menu's name and must match the manager's message. Without a
    // layer the key neither returns home nor asks to quit.
    EXPECT_TRUE(log.HasError("LobbyManager::OnBack currentLayer is null. currentMenuType : BATTLE"));
    EXPECT_EQ(LobbyManager::instance().currentMenuType(), LobbyMenuType::BATTLE);
    EXPECT_FALSE(IsShown(UILayerType::MESSAGE_POPUP));
    EXPECT_FALSE(engine().quitRequested());
}

TEST_F(LobbyNavigationTest, LeavingTheLobbyResetsTheNavigation)
{
    // The managers are reached through instance() and are still there after the scene has gone, so
    // they must not keep pointers to its layers. Both the lobby manager's home layer and the UI
    // manager's entry for the frame have to be null.
    LeaveLobby();
    EXPECT_FALSE(LobbyManager::instance().isInitialize());
    EXPECT_EQ(LobbyManager::instance().homeLayer(), nullptr);
    EXPECT_EQ(UIManager::instance().GetLayer(UILayerType::LOBBY_MAIN), nullptr);
    EXPECT_EQ(SceneManager::instance().currentScene(), nullptr);
}

} // namespace
} // namespace mf::test
