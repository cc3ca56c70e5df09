// The lobby scene's start: the read of every saved record on the first entry of a run only, and the
// store-review question once the player has come far enough.

#include "LobbyWorld.h"
#include "app/LocalPrefsManager.h"
#include "server/ServerManager.h"
#include "user/IOProcessManager.h"

namespace mf::test
{
namespace
{

// Judges the review question by what the open popup says and by the answer kept in the
// preferences, and lets pending record writes finish before a test compares stored with held
// values.
class LobbySceneTest : public LobbyWorld
{
protected:
    // An empty queue alone is not enough: the last request has left it while its response is still
    // awaited, so both conditions must hold in the same frame. The result is that of StepUntil, so
    // callers assert it before going on.
    bool WaitForSaves()
    {
        return StepUntil(
            []
            {
                const IOProcessManager& pipeline = IOProcessManager::instance();
                return pipeline.GetWaitingQueCount() == 0 && !pipeline.IsWaitingForResponse();
            });
    }
    static bool ReviewAnswered()
    {
        return LocalPrefsManager::instance().LoadBoolData(LocalPrefsManager::Key::REVIEW_REQUEST, false,
                                                          false);
    }
    // Compares the message itself, not just the popup's presence, so another two-button question
    // does not count as the review question.
    static bool ReviewAsked()
    {
        return TwoButtonMessage() == StringTable::Get(LobbyScene::REVIEW_REQUEST_STRING_ID);
    }
};

TEST_F(LobbySceneTest, TheSavedRecordsAreReadOnTheFirstEntryOfARunOnly)
{
    EXPECT_TRUE(LobbyScene::isFirstEnterLobby());
    ASSERT_NE(EnterLobby(), nullptr);
    EXPECT_FALSE(LobbyScene::isFirstEnterLobby());
    // A new player's first read ends in the lobby tutorial, which leads to the options.
    EXPECT_TRUE(tutorialWasOpen);
    EXPECT_EQ(menuAfterTutorial, LobbyMenuType::OPTION);
    EXPECT_EQ(SceneManager::instance().GetCurrentSceneType(), SceneType::LOBBY);
    EXPECT_FALSE(IsShown(UILayerType::WAITING));

    // What is stored now differs from what is held: a second read would bring the stored amount back.
    User().money().AddGold(100);
    // The added gold has to reach the store before the held amounts are replaced. Otherwise the
    // two might not differ, and a repeated read would go unnoticed.
    ASSERT_TRUE(WaitForSaves());
    IOPMoneyData held;
    held.gold = 777777;
    held.gem = 12;
    User().money().ResetFromServer(&held);
    // Two more entries, so that the rule is seen to hold beyond the first return to the lobby.
    for (int entry = 0; entry < 2; ++entry)
    {
        LeaveLobby();
        ASSERT_NE(EnterLobby(), nullptr);
        EXPECT_FALSE(tutorialWasOpen);
        // The queue check catches a read that is still pending, the two amounts below catch one
        // that has already been applied.
        EXPECT_EQ(IOProcessManager::instance().GetWaitingQueCount(), 0);
        EXPECT_EQ(User().money().gold(), 777777);
        EXPECT_EQ(User().money().gem(), 12);
    }
}

TEST_F(LobbySceneTest, TheReviewIsOfferedFromChapterOneStageFiveByTheRuleOfBothNumbers)
{
    ASSERT_NE(EnterLobby(), nullptr);
    struct Case
    {
        int chapter;
        int stage;
        bool answered;
        bool asked;
    };
    // Both the chapter and the stage number must reach their least values, whatever the chapter.
    const std::vector<Case> cases = {
        {1, 5, false, true},  {1, 9, false, true},  {3, 6, false, true}, {1, 4, false, false},
        {2, 3, false, false}, {0, 5, false, false}, {1, 5, true, false},
    };
    // Chapter 2 stage 3 lies further on than chapter 1 stage 5, yet it is not asked, because 3 is
    // below the least stage of 5. Chapter 3 stage 6 passes both limits. The last case has enough
    // progress and is held back only by the stored answer.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "chapter " << c.chapter << " stage " << c.stage);
        // A popup left up by the case before would make ReviewAsked true for a case that expects
        // no question.
        UIManager::instance().HideLayer(UILayerType::MESSAGE_POPUP);
        LocalPrefsManager::instance().SaveBoolData(LocalPrefsManager::Key::REVIEW_REQUEST, c.answered, false);
        IOPMissionData progress;
        progress.clearChapter = c.chapter;
        progress.clearStage = c.stage;
        User().mission().ResetFromServer(&progress);
        LobbyScene::CheckReviewRequest();
        EXPECT_EQ(ReviewAsked(), c.asked);
    }
}

TEST_F(LobbySceneTest, TheReviewIsAskedOnceAndYesOpensTheStorePage)
{
    ASSERT_NE(EnterLobby(), nullptr);
    EXPECT_FALSE(ReviewAsked());
    // Chapter 1 stage 5 is the least progress that qualifies, so the next entry is the first that
    // can ask.
    User().mission().ClearGameScenario(1, 5);
    ASSERT_TRUE(WaitForSaves());

    LeaveLobby();
    ASSERT_NE(EnterLobby(), nullptr);
    ASSERT_TRUE(ReviewAsked());
    Popup()->_OnClickNo();
    // Declining is an answer as well: it is stored, and the next entry stays silent although the
    // progress still qualifies.
    EXPECT_TRUE(ReviewAnswered());
    EXPECT_TRUE(openedUrls.empty());
    LeaveLobby();
    ASSERT_NE(EnterLobby(), nullptr);
    EXPECT_FALSE(ReviewAsked());

    // Closed with the back key, the question is not answered and comes again.
    LocalPrefsManager::instance().SaveBoolData(LocalPrefsManager::Key::REVIEW_REQUEST, false, false);
    LobbyScene::CheckReviewRequest();
    PressBack();
    EXPECT_FALSE(ReviewAnswered());
    LobbyScene::CheckReviewRequest();
    ASSERT_TRUE(ReviewAsked());
    Popup()->_OnClickYes();
    EXPECT_TRUE(ReviewAnswered());
    // Comparing the whole list shows that yes opened one page and that neither the no nor the back
    // key before it added another.
    EXPECT_EQ(openedUrls, std::vector<std::string>{ServerManager::settings().StorePage()});
}

TEST_F(LobbySceneTest, TheSceneSwitchReachesTheLobbyByItsName)
{
    // The engine has to know the scene by name before the switch asks for it. EnterLobby is not
    // used here, so the real layers stay in place of the stubs.
    RegisterLobbyScene(engine().GetScene());
    SceneManager::instance().LoadScene(SceneType::LOBBY);
    ASSERT_TRUE(StepUntil([] { return SceneManager::instance().GetCurrentSceneType() == SceneType::LOBBY; }));
    EXPECT_EQ(activeScene(), LobbyScene::SCENE_NAME);
    EXPECT_TRUE(LobbyManager::instance().isInitialize());
    EXPECT_EQ(LobbyManager::instance().currentMenuType(), LobbyMenuType::HOME);
    EXPECT_TRUE(IsShown(UILayerType::LOBBY_MAIN));
    EXPECT_TRUE(IsShown(UILayerType::LOBBY_HOME));
    // These two layers are only checked for being held by the manager, not for being shown.
    EXPECT_NE(UIManager::instance().GetLayerAs<UILayerTutorialPopup>(UILayerType::TUTORIAL_POPUP), nullptr);
    EXPECT_NE(UIManager::instance().GetLayerAs<UILayerLobbyFx>(UILayerType::LOBBY_FX), nullptr);
}

TEST_F(LobbySceneTest, BackBeforeTheNavigationIsUpQuits)
{
    LobbyScene* scene = LobbyScene::Build();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(LobbyManager::instance().isInitialize());
    // Build has run but no frame has been stepped, so the lobby manager is not initialized and
    // there is no menu to go back to.
    scene->OnBack();
    EXPECT_TRUE(engine().quitRequested());
}

} // namespace
} // namespace mf::test
