// The battle screen around the rules: the end-turn button and the phases with their banners, the
// turn counter, damage numbers, and both results with their rewards and the way back to the lobby.

#include "BattleScreenFixture.h"
#include "battle/replay/ChallengeCode.h"
#include "battle/view/UILayerGameResult.h"
#include "battle/view/UILayerGameUITop.h"
#include "battle/view/UnitView.h"
#include "tables/StringTable.h"
#include "ui/DamageFont.h"
#include "ui/UIManager.h"
#include "ui/UISimpleLabelView.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace mf::test
{
namespace
{

// Reads the counter as the player sees it: the waves left in a stage, or the current turn in a
// ranking battle.
std::string CounterValue(UILayerGameUI& layer_)
{
    return layer_.countDownTurnView()->valueLabel()->text();
}

// Follows one full round on the real screen. The phases are sampled once a frame, so each one must
// last at least a frame to be recorded, and the setup gives each of them something to do.
TEST_F(BattleScreenTest, TheEndTurnButtonRunsThePhasesBackToThePlayer)
{
    StartScene(102);
    UILayerGameUI& ui = *scene().gameUILayer();
    UIGameMessageView& banner = *scene().gameTopUILayer()->gameMessageView();
    EXPECT_EQ(CounterValue(ui), "5");
    EXPECT_EQ(banner.messageLabel()->text(), "Player turn");

    // A unit on the board and the hand turned over, so that every phase lasts a while.
    Deal({101});
    // Dropping the card on the tile plays it, which gives the player action a unit to wait for.
    Drag(cardBoard().useCardViewList()[0]->GetObject().position(), TileWorld(0, 1));
    ASSERT_NE(Tile(0, 1).avatarOnTile(), nullptr);
    // Placed directly, without a card, so that the enemy action has a unit as well.
    ASSERT_NE(Tile(6, 3).OnSpawn(turns().GetEnemyCardData(5001)), nullptr);
    // The card dealt before has been played, so a new one is needed to have something in the hand
    // to flip.
    Deal({201});
    ui.OnClickCardFlip();
    EXPECT_TRUE(ui.isFlip());
    // The flip is animated, and the side of the card is checked only when that has finished.
    ASSERT_TRUE(StepUntil([&] { return cardBoard().useCardViewList()[0]->isCompleteTween(); }));
    EXPECT_FALSE(cardBoard().useCardViewList()[0]->isFront());

    // Only schedules the tap. The loop below has to watch from the first frame on, or it could
    // miss the short END_TURN.
    ScheduleTap(ui.endTurnButton()->GetObject().position());
    std::vector<TurnLogicStateType> phases{turns().turnLogicState()};
    std::vector<std::string> banners;
    ASSERT_TRUE(StepUntil(
        [&]
        {
            if (turns().turnLogicState() != phases.back())
            {
                phases.push_back(turns().turnLogicState());
                // The banner is read in the frame in which the phase changed. A phase without a
                // message of its own can therefore record the text of the phase before it.
                if (banner.IsActive())
                    banners.push_back(banner.messageLabel()->text());
            }
            // The size check keeps the loop from stopping at the player turn it starts in.
            return phases.size() > 1 && IsPhase(TurnLogicStateType::PLAYER_TURN);
        }));
    EXPECT_EQ(phases, (std::vector<TurnLogicStateType>{
                          TurnLogicStateType::PLAYER_TURN, TurnLogicStateType::END_TURN,
                          TurnLogicStateType::PLAYER_ACTION, TurnLogicStateType::ENEMY_TURN,
                          TurnLogicStateType::ENEMY_ACTION, TurnLogicStateType::ENEMY_RESPAWN,
                          TurnLogicStateType::PLAYER_TURN}));
    // The end of the turn showed the faces again.
    EXPECT_FALSE(ui.isFlip());
    EXPECT_TRUE(cardBoard().useCardViewList()[0]->isFront());
    // Only the last two texts are compared, because what was recorded before them depends on how
    // long the earlier banners stayed.
    ASSERT_GE(banners.size(), 2u);
    EXPECT_EQ(banners[banners.size() - 2], "Enemy turn");
    EXPECT_EQ(banners.back(), "Player turn");
    ASSERT_TRUE(WaitPlayerTurn());
    EXPECT_FALSE(ui.isBlocked());
    // One round took the counter from 5 to 4.
    EXPECT_EQ(CounterValue(ui), "4");
    // The banner goes after its second.
    StepSeconds(1.1);
    EXPECT_FALSE(banner.IsActive());
    // The respawned wave stands on the monster spawners and is drawn.
    Frames(1);
    ASSERT_FALSE(AvatarManager::instance().monsterActiveUnitList().empty());
    EXPECT_NE(scene().gameLayer()->FindUnitView(AvatarManager::instance().monsterActiveUnitList().front()),
              nullptr);
}

TEST_F(BattleScreenTest, DamageNumbersReuseTheirObjectsInTurn)
{
    StartScene(102);
    UILayerGame& game = *scene().gameLayer();
    const int count = static_cast<int>(game.damageFonts().size());
    ASSERT_EQ(count, UILayerGame::DAMAGE_FONT_COUNT);
    for (int i = 0; i < count + 1; ++i)
        game.ShowDamageFont(i + 1, {}, 0, DamageFontType::ATTACK);
    // One number more than there are objects: with 12 of them the 13th goes back to index 0, and
    // the next one will use index 1.
    EXPECT_EQ(game.currentDamageFontIndex(), 1);
    // The 13th number restarted the first object.
    EXPECT_TRUE(game.damageFonts()[0]->GetObject().activeSelf());
}

TEST_F(BattleScreenTest, ADamageNumberDrawsAboveItsUnitInThePositiveColour)
{
    StartScene(102);
    UILayerGame& game = *scene().gameLayer();
    AvatarUnit* base = AvatarManager::instance().playerBaseUnit();
    ASSERT_NE(base, nullptr);
    Frames(1);
    UnitView* view = game.FindUnitView(base);
    ASSERT_NE(view, nullptr);
    // The unit's card face drawn elsewhere than usual: the number must follow it.
    engine::Object* face = view->front() != nullptr ? view->front()->FindChild("Bg") : nullptr;
    ASSERT_NE(face, nullptr);
    // A depth the unit would not have by itself, so a fixed depth for the numbers could not pass
    // the check below.
    face->GetComponent<toolkit::Sprite>()->SetDepth(57);
    ASSERT_EQ(view->drawDepth(), 57);
    const engine::Color positive{10, 200, 10, 255};
    for (DamageFont* font : game.damageFonts())
    {
        // Two colours that differ clearly in red and green, so that the wrong choice shows up in
        // either channel.
        font->positiveColor = positive;
        font->negativeColor = {200, 10, 10, 255};
    }
    for (DamageFontType type : {DamageFontType::ATTACK, DamageFontType::CRITICAL, DamageFontType::HEAL})
    {
        SCOPED_TRACE(static_cast<int>(type));
        // Read before the call, because showing a number moves the index on to the next object.
        const int index = game.currentDamageFontIndex();
        game.HandleOnDamage(5, base, type);
        const DamageFont& font = *game.damageFonts()[static_cast<std::size_t>(index)];
        EXPECT_EQ(font.color.g, positive.g);
        EXPECT_EQ(font.color.r, positive.r);
        // The battle passes the unit's depth + 100.
        EXPECT_GE(font.firstDigitSprite()->depth(), 157);
        // Together with the line above this accepts 57 + 100 = 157 up to 169.
        EXPECT_LT(font.firstDigitSprite()->depth(), 170);
    }
}

class BattleResultTest : public BattleScreenTest
{
protected:
    // Fells a base the way a hit does and waits for the result layer.
    void FellBase(AvatarUnit& base_, int hpLeft_)
    {
        // The HP is set by hand because Die is called directly, without a hit that would have
        // lowered it.
        base_.stat().hp = hpLeft_;
        if (hpLeft_ <= 0)
            base_.Die(false);
        // The result is not reached at once: the death has to play out first. The two frames after
        // it let the result layer show itself.
        ASSERT_TRUE(StepUntil([&] { return logic().currentStateType() == GameLogicStateType::RESULT; }));
        Frames(2);
    }
    UILayerGameResult& result() { return *scene().gameResultLayer(); }
    std::vector<std::string> Amounts(UIGameResultView& view_)
    {
        std::vector<std::string> amounts;
        // The view can hold more item views than there are rewards, so only the active ones are
        // read.
        for (UIItemView* item : view_.itemViews())
            if (item->IsActive())
                amounts.push_back(item->amountLabel()->text());
        return amounts;
    }
};

TEST_F(BattleResultTest, AWinShowsTheWinPanelWithTheStageRewardAndTheBaseDamageGems)
{
    StartScene(102);
    AvatarUnit& monsterBase = *AvatarManager::instance().monsterBaseUnit();
    FellBase(monsterBase, 0);
    EXPECT_TRUE(UIManager::instance().IsActiveLayer(UILayerType::GAME_RESULT));
    ASSERT_TRUE(result().winView()->IsActive());
    EXPECT_FALSE(result().loseView()->IsActive());
    EXPECT_FALSE(result().rankingBattleView()->IsActive());
    // The second amount matches the 6 HP of the base that fell.
    EXPECT_EQ(Amounts(*result().winView()), (std::vector<std::string>{"+50", "+6"}));
    EXPECT_EQ(result().winView()->shownItemCount(), 2);
    // 120 for each shown item plus 140: two items make 380, and the single item of a loss makes
    // 260.
    EXPECT_FLOAT_EQ(result().winView()->bgWidth(), 2 * 120 + 140);
    // The base fell during the first turn, with no turn ended, and the panel still counts 1.
    EXPECT_EQ(result().winView()->endTurnCountLabel()->text(), "1");
}

TEST_F(BattleResultTest, TheResultShowsTheBattlesChallengeCodeAndCopiesItWithoutLeaving)
{
    // Names the base class to reach its Build, which takes levels by group. The map sorts its
    // keys, so group 4 comes last although it is written first.
    player.AllCardsPlayer::Build(std::map<int, int>{{4, 2}, {1, 1}, {2, 1}});
    // Has to be set before the scene starts, since the battle's challenge code is made from it.
    GameManager::instance().SetBattleSeed(77);
    StartScene(102);
    std::vector<std::string> copied;
    // Replaces the copying with a recorder that reports success, so the test can compare the exact
    // text.
    result().copyText = [&](const std::string& text_)
    {
        copied.push_back(text_);
        return true;
    };
    int lobbyLoads = 0;
    result().loadLobby = [&]
    {
        ++lobbyLoads;
    };
    FellBase(*AvatarManager::instance().monsterBaseUnit(), 0);
    const formats::Result<Challenge> challenge = ChallengeCode::Decode(result().challengeCode());
    ASSERT_TRUE(challenge) << challenge.error;
    EXPECT_EQ(challenge.value->worldMapID, 102u);
    EXPECT_EQ(challenge.value->seed, 77u);
    // The groups in the order the battle took them, each at its level.
    EXPECT_EQ(challenge.value->deck, (std::vector<formats::ReplayDeckEntry>{{1, 1}, {2, 1}, {4, 2}}));
    // The label may carry other words around the code, so it is searched and not compared as a
    // whole.
    EXPECT_NE(result().challengeLabel()->text().find(result().challengeCode()), std::string::npos);
    ASSERT_TRUE(result().copyView()->GetObject().activeInHierarchy());
    // A real tap instead of a direct call, because the question is also whether the tap reaches
    // the layer behind it, where a tap leads to the lobby.
    Tap(result().copyView()->GetObject().position());
    EXPECT_EQ(copied, std::vector<std::string>{result().challengeCode()});
    // The copy is confirmed by a popup, while the lobby count below stays at 0.
    EXPECT_TRUE(UIManager::instance().IsActiveLayer(UILayerType::MESSAGE_POPUP));
    EXPECT_EQ(lobbyLoads, 0);
}

// No seed is set here, so there is nothing a challenge could repeat: the code is empty and its
// button is hidden.
TEST_F(BattleResultTest, ABattleWithoutASeedShowsNoChallengeCode)
{
    StartScene(102);
    FellBase(*AvatarManager::instance().monsterBaseUnit(), 0);
    EXPECT_TRUE(result().challengeCode().empty());
    EXPECT_FALSE(result().copyView()->GetObject().activeInHierarchy());
}

TEST_F(BattleResultTest, ALossShowsTheLosePanelAndTheSecondTapLeavesAfterTheAd)
{
    StartScene(102);
    int interstitials = 0;
    int lobbyLoads = 0;
    // Keeps the callback of the ad, so the test decides when the ad closes.
    std::function<void()> closeAd;
    result().showInterstitial = [&](std::function<void()> onClosed_)
    {
        ++interstitials;
        closeAd = std::move(onClosed_);
    };
    result().loadLobby = [&]
    {
        ++lobbyLoads;
    };
    result().isAdsRemoved = []
    {
        return false;
    };
    FellBase(*AvatarManager::instance().playerBaseUnit(), 0);
    ASSERT_TRUE(result().loseView()->IsActive());
    EXPECT_FALSE(result().winView()->IsActive());
    EXPECT_EQ(Amounts(*result().loseView()), (std::vector<std::string>{"+10"}));
    EXPECT_FLOAT_EQ(result().loseView()->bgWidth(), 120 + 140);

    // The centre of the screen: the tap goes to the result layer itself, not to a button.
    Tap({0, 0, 0});
    EXPECT_EQ(interstitials, 1);
    // The first tap only opened the ad; the lobby is not loaded while it is showing.
    EXPECT_EQ(lobbyLoads, 0);
    ASSERT_TRUE(closeAd);
    closeAd(); // skipped, watched or failed: the same
    Tap({0, 0, 0});
    // The ad is shown once. With it closed, the second tap goes straight to the lobby.
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(lobbyLoads, 1);
}

// The opposite case to the loss above: with the ads removed there is nothing to wait for, so a
// single call loads the lobby.
TEST_F(BattleResultTest, WithTheAdsRemovedTheFirstTapLeaves)
{
    StartScene(102);
    int interstitials = 0;
    int lobbyLoads = 0;
    result().showInterstitial = [&](std::function<void()>)
    {
        ++interstitials;
    };
    result().loadLobby = [&]
    {
        ++lobbyLoads;
    };
    result().isAdsRemoved = []
    {
        return true;
    };
    FellBase(*AvatarManager::instance().playerBaseUnit(), 0);
    // Calls the handler directly, so this test does not depend on where the tap lands.
    result().OnClickGoLobby();
    EXPECT_EQ(interstitials, 0);
    EXPECT_EQ(lobbyLoads, 1);
}

TEST_F(BattleResultTest, TheRankingBattleCountsTurnsAndShowsItsOwnPanel)
{
    StartScene(900);
    UILayerGameUI& ui = *scene().gameUILayer();
    // A ranking battle counts its turns upwards from 1, where a stage shows the waves left.
    EXPECT_EQ(ui.countDownTurnView()->label()->text(), "Turn");
    EXPECT_EQ(CounterValue(ui), "1");
    // The player's base falls, and still the ranking panel appears and not the lose panel: the
    // mode decides before the outcome does.
    FellBase(*AvatarManager::instance().playerBaseUnit(), 0);
    EXPECT_TRUE(result().rankingBattleView()->IsActive());
    EXPECT_FALSE(result().winView()->IsActive());
    EXPECT_FALSE(result().loseView()->IsActive());
    EXPECT_EQ(result().rankingBattleView()->endTurnCountLabel()->text(), "1");
}

TEST(ItemAmountTest, CountsGetThousandsSeparators)
{
    EXPECT_EQ(UIItemView::FormatAmount(0), "0");
    EXPECT_EQ(UIItemView::FormatAmount(999), "999");
    EXPECT_EQ(UIItemView::FormatAmount(1000), "1,000");
    EXPECT_EQ(UIItemView::FormatAmount(1234567), "1,234,567");
    // The sign stays outside the grouping: 4500 becomes 4,500 and the minus goes in front.
    EXPECT_EQ(UIItemView::FormatAmount(-4500), "-4,500");
    // A reward of 1,000 gold must not read as one in Spanish: the lobby's counter groups its digits
    // the same way.
    StringTable::SetLanguageSource([] { return std::string(LanguageISOCode::ESP); });
    // Spanish separates thousands with a point, so 1.000 is one thousand there.
    EXPECT_EQ(UIItemView::FormatAmount(1000), "1.000");
    EXPECT_EQ(UIItemView::FormatAmount(1234567), "1.234.567");
    // The language source is static, so it is reset for the tests that follow.
    StringTable::SetLanguageSource(nullptr);
}

// Every caption of the battle screen reads from the string table: in another language each one
// changes. Numbers, and the buff types' short names (the same in every language), stay.
TEST_F(BattleResultTest, SwitchingTheLanguageChangesEveryCaption)
{
    StartScene(102);
    Deal({101});
    // Puts a unit on the field so that the texts drawn with units are checked as well.
    Tile(0, 1).OnSpawn(player.Card(301));
    scene().gameTopUILayer()->ShowDeckPopup(nullptr);
    // A banner keeps the text it was shown with for its second; it is not a caption.
    scene().gameTopUILayer()->HideGameMessage();
    // Switches the language, refreshes the layers and returns the text of the labels, keyed by the
    // label itself. Two calls can be compared only because a refresh keeps the labels and changes
    // nothing but their text.
    auto captions = [&](const std::string& language_)
    {
        // The language is captured by value because the source is kept after this call has
        // returned.
        StringTable::SetLanguageSource([language_] { return language_; });
        UIManager::instance().RefreshAllUILayer();
        Frames(1);
        std::map<const toolkit::Label*, std::string> texts;
        for (engine::Object* root :
             {&scene().gameUILayer()->GetObject(), &scene().gameTopUILayer()->GetObject(),
              &result().GetObject(), &scene().gameLayer()->GetObject()})
            for (const toolkit::Label* label : root->GetComponentsInChildren<toolkit::Label>(false))
            {
                const std::string& text = label->text();
                // Leaves out pure numbers. The Korean texts of the test table, such as k-deck,
                // contain Latin letters on purpose of this check: isalpha would not count the
                // bytes of Hangul in the default locale. The unsigned char parameter matters,
                // since isalpha is undefined for negative values.
                const bool hasLetters = std::any_of(text.begin(), text.end(),
                                                    [](unsigned char c_) { return std::isalpha(c_) != 0; });
                if (hasLetters && text != "ATK" && text != "CRI" && text != "DODGE")
                    texts[label] = text;
            }
        return texts;
    };
    auto expectAllChange = [&](std::size_t atLeast_) -> std::map<const toolkit::Label*, std::string>
    {
        SCOPED_TRACE(atLeast_);
        const auto english = captions("en");
        const auto korean = captions("ko");
        StringTable::SetLanguageSource(nullptr);
        // Without a minimum an empty collection would pass, as the loop below would have nothing
        // to compare.
        EXPECT_GE(english.size(), atLeast_);
        for (const auto& [label, text] : english)
        {
            SCOPED_TRACE(label->GetObject().name() + ": " + text);
            const auto found = korean.find(label);
            // Fails both for a caption that kept its text and for one that was not found after the
            // switch.
            EXPECT_TRUE(found != korean.end() && found->second != text);
        }
        return english;
    };
    // The HUD with the deck popup open: end turn, deck, speed, flip, gauge, counter, both sides' tags,
    // lobby, the popup's title and hint.
    expectAllChange(10);
    scene().gameTopUILayer()->deckPopupView()->Close();
    // The victory panel: title, description, turn caption, the way on.
    FellBase(*AvatarManager::instance().monsterBaseUnit(), 0);
    ASSERT_TRUE(result().winView()->IsActive());
    StepSeconds(1.0); // the panel's entrance
    const auto shown = expectAllChange(10);
    UIGameResultView& win = *result().winView();
    // Makes sure that these three captions were among those compared; the minimum count alone
    // could be reached without them.
    for (const toolkit::Label* label : {win.titleLabel(), win.endTurnLabel(), win.continueLabel()})
        EXPECT_EQ(shown.count(label), 1u) << label->GetObject().name();
}

} // namespace
} // namespace mf::test
