/*
 * Checks the world map of the battle menu against the player's mission data: which chapter it
 * opens on, how each stage button looks and what a tap on it starts. A test sets the progress
 * first and then opens the layer, because the layer picks its chapter when it is shown. Taps go
 * through the button's object, while direct calls of a handler test the limits that a hidden or
 * locked button would otherwise mask. Whether a battle started is read from the game manager, the
 * played sounds and the message popup.
 */
#include "LobbyBattleWorld.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "lobby/UILayerLobbyBattle.h"
#include "lobby/UILobbyBattleStageView.h"
#include "tables/SkillTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"
#include "ui/UIManager.h"

#include <cmath>
#include <string>

namespace mf::test
{
namespace
{

// Keeps one layer for the whole test. Stage and Looks read it without a null check, so Open has to
// come before them.
class LobbyBattleTest : public LobbyBattleWorld
{
protected:
    // Creates and registers the layer on the first call only. Later calls show the same layer
    // again, which lets a test see what opening resets and what it keeps.
    UILayerLobbyBattle* Open()
    {
        if (_layer == nullptr)
        {
            _layer = UILayerLobbyBattle::Create(&root().GetObject());
            UIManager::instance().AddLayer(_layer, false);
        }
        UIManager::instance().ShowLayer(UILayerType::LOBBY_BATTLE);
        return _layer;
    }
    // Replaces the held progress directly, without playing a stage. A layer that is already open
    // should be hidden and opened again to follow it.
    void SetMission(int clearChapter_, int clearStage_)
    {
        const IOPMissionData data{clearChapter_, clearStage_, 0};
        user().mission().ResetFromServer(&data);
    }
    // Stages count from 1 and the views from 0, so stage 5 is the view at index 4. A stage outside
    // the views throws instead of reading past the end.
    UILobbyBattleStageView* Stage(int stage_)
    {
        return _layer->stageViews().at(static_cast<std::size_t>(stage_ - 1));
    }
    // Looks at the widget's own active flag, not at its parents', and takes a missing widget as
    // not shown.
    static bool Shown(const toolkit::Widget* widget_)
    {
        return widget_ != nullptr && widget_->GetObject().activeSelf();
    }
    static bool Shown(const BaseView* view_) { return view_ != nullptr && view_->GetObject().activeSelf(); }
    static int ScenarioID(int chapter_, int stage_)
    {
        return TableManager::instance().worldMapTable()->GetScenarioInfo(chapter_, stage_)->id();
    }
    // The looks of one stage button, as a short code: C cleared, O open, L locked, N absent, with
    // a '*' when it takes touches and '-' when the button is hidden.
    static char Look(UILobbyBattleStageView* view_)
    {
        // The order of the checks matters: a cleared stage shows its open widget too, so C has to
        // be tried before O. A button with none of the known looks gives '?', which fails the
        // comparison visibly.
        if (!view_->GetObject().activeSelf())
            return '-';
        if (Shown(view_->clearSprite()) && Shown(view_->openWidget()))
            return 'C';
        if (Shown(view_->openWidget()))
            return 'O';
        if (Shown(view_->lockWidget()))
            return 'L';
        return Shown(view_->emptyWidget()) ? 'N' : '?';
    }
    // Joins the codes in stage order, with one or two characters for each button. With 1-4 cleared
    // this gives "C*C*C*C*O*LLLLL": four cleared stages and the open fifth take touches, the other
    // five are locked.
    std::string Looks()
    {
        std::string looks;
        for (UILobbyBattleStageView* view : _layer->stageViews())
        {
            looks += Look(view);
            if (view->isColliderActive())
                looks += '*';
        }
        return looks;
    }

    // Null until Open is called. The layer's object is created under the UI root.
    UILayerLobbyBattle* _layer = nullptr;
};

TEST_F(LobbyBattleTest, StagesFollowTheMissionData)
{
    struct Case
    {
        int clearChapter;
        int clearStage;
        int shownChapter;
        const char* looks;
    };
    // Clearing 1-10 completes the chapter, so the menu opens on chapter 2 with only its first
    // stage open. After 2-9 the last stage is the open one, and the menu stays on chapter 2.
    const Case cases[] = {
        {1, 0, 1, "O*LLLLLLLLL"},
        {1, 4, 1, "C*C*C*C*O*LLLLL"},
        {1, 10, 2, "O*LLLLLLLLL"},
        {2, 9, 2, "C*C*C*C*C*C*C*C*C*O*"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "cleared " << c.clearChapter << "-" << c.clearStage);
        SetMission(c.clearChapter, c.clearStage);
        UILayerLobbyBattle* layer = Open();
        EXPECT_EQ(layer->currentChapter(), c.shownChapter);
        EXPECT_EQ(Looks(), c.looks);
        EXPECT_EQ(layer->chapterLabel()->text(),
                  StringTable::Get(900901) + " " + std::to_string(c.shownChapter));
        EXPECT_EQ(Stage(3)->stageLabel()->text(), "3");
        EXPECT_EQ(Stage(3)->chapter(), c.shownChapter);
        EXPECT_EQ(Stage(3)->stage(), 3);
        // Hiding makes the next Open a new showing, which chooses the chapter from the next case's
        // progress.
        UIManager::instance().HideLayer(UILayerType::LOBBY_BATTLE);
    }
}

TEST_F(LobbyBattleTest, ArrowsSwitchChaptersAndOpeningReturnsToTheOpenStage)
{
    SetMission(2, 3);
    UILayerLobbyBattle* layer = Open();
    ASSERT_EQ(layer->currentChapter(), 2);
    EXPECT_TRUE(Shown(layer->prevChapterButton()));
    EXPECT_TRUE(Shown(layer->nextChapterButton()));

    TapAt(layer->nextChapterButton()->GetObject());
    EXPECT_EQ(layer->currentChapter(), 3);
    EXPECT_TRUE(PlayedSound(1001));
    EXPECT_EQ(Looks(), "LLLLLLLLLL") << "a locked chapter shows its locks and takes no touches";
    EXPECT_FALSE(Shown(layer->nextChapterButton())) << "the last chapter";
    EXPECT_EQ(layer->chapterLabel()->text(), StringTable::Get(900901) + " 3");
    // The button is hidden by now and cannot be tapped, so the handler is called directly to test
    // its own limit.
    layer->OnClickNextChapter();
    EXPECT_EQ(layer->currentChapter(), 3) << "not past the last chapter";

    TapAt(layer->prevChapterButton()->GetObject());
    TapAt(layer->prevChapterButton()->GetObject());
    EXPECT_EQ(layer->currentChapter(), 1);
    // Two taps lead from chapter 3 over 2 to 1. Progress stands at 2-3, so all ten stages of
    // chapter 1 are cleared and can be played again.
    EXPECT_EQ(Looks(), "C*C*C*C*C*C*C*C*C*C*");
    EXPECT_FALSE(Shown(layer->prevChapterButton())) << "chapter 1";
    EXPECT_TRUE(Shown(layer->nextChapterButton()));
    layer->OnClickPrevChapter();
    EXPECT_EQ(layer->currentChapter(), 1) << "not below chapter 1";

    UIManager::instance().HideLayer(UILayerType::LOBBY_BATTLE);
    Open();
    EXPECT_EQ(layer->currentChapter(), 2) << "the chapter of the open stage, not the one viewed last";
}

TEST_F(LobbyBattleTest, TheBuffLabelNamesTheChaptersBuff)
{
    SetMission(3, 0);
    UILayerLobbyBattle* layer = Open();
    const TableManager& tables = TableManager::instance();
    for (int chapter = 1; chapter <= tables.worldMapTable()->maxChapter(); ++chapter)
    {
        SCOPED_TRACE(chapter);
        // Each handler moves by one chapter. The menu opens on chapter 3, so the first pass walks
        // down to 1 and the later ones step up.
        while (layer->currentChapter() > chapter)
            layer->OnClickPrevChapter();
        while (layer->currentChapter() < chapter)
            layer->OnClickNextChapter();
        // The expected buff is the one on the chapter's first stage.
        const WorldMapTableInfo* first = tables.worldMapTable()->GetScenarioInfo(chapter, 1);
        const BuffTableInfo* buff = tables.buffTable()->GetInfo(first->buffID());
        if (buff == nullptr)
        {
            EXPECT_FALSE(Shown(layer->buffLabelView()));
            continue;
        }
        EXPECT_TRUE(Shown(layer->buffLabelView()));
        EXPECT_EQ(layer->buffLabelView()->label()->text(),
                  StringTable::Get(buff->nameID()) + " " + std::to_string(buff->value()) + "%");
    }
    // The shipped world: the gentle first chapter has no buff, the others have one.
    layer->OnClickPrevChapter();
    // The loop ended on chapter 3, the last, so this second step back arrives at chapter 1.
    layer->OnClickPrevChapter();
    EXPECT_FALSE(Shown(layer->buffLabelView()));
    layer->OnClickNextChapter();
    EXPECT_TRUE(Shown(layer->buffLabelView()));
}

TEST_F(LobbyBattleTest, APlayableStageStartsItsBattle)
{
    struct Case
    {
        int stage;
        const char* what;
    };
    for (const Case& c : {Case{5, "the open stage"}, Case{2, "a cleared stage, played again"}})
    {
        SCOPED_TRACE(c.what);
        // Drops the battle of the case before, so that the selected stage and the game logic found
        // below can only come from this tap.
        GameManager::instance().UnInitialize();
        ConnectGame();
        SetMission(1, 4);
        // Five groups make a full deck, the least that passes the start check; the next test shows
        // that four do not.
        EquipGroups(5);
        UILayerLobbyBattle* layer = Open();
        // Cleared after opening, so that a sound found later belongs to the tap.
        ClearSounds();
        TapAt(Stage(c.stage)->GetObject());
        const WorldMapTableInfo* started = GameManager::instance().lastSelectedInfo();
        ASSERT_NE(started, nullptr);
        EXPECT_EQ(started->id(), ScenarioID(1, c.stage));
        ASSERT_NE(GameManager::instance().gameLogic(), nullptr);
        EXPECT_EQ(GameManager::instance().gameLogic()->modeType(), GameModeType::SCENARIO);
        EXPECT_TRUE(PlayedSound(2101));
        (void)layer;
    }
}

TEST_F(LobbyBattleTest, TooFewEquippedCardsShowTheMessageAndStartNothing)
{
    SetMission(1, 4);
    EquipGroups(4); // one short of a full deck
    UILayerLobbyBattle* layer = Open();
    ClearSounds();
    // With 1-4 cleared, stage 5 is open, so the short deck is the only thing that can stop the
    // start.
    TapAt(Stage(5)->GetObject());
    EXPECT_EQ(OpenPopupMessage(), StringTable::Get(908036));
    EXPECT_EQ(GameManager::instance().lastSelectedInfo(), nullptr);
    EXPECT_EQ(GameManager::instance().gameLogic(), nullptr);
    EXPECT_FALSE(PlayedSound(2101));
    (void)layer;
}

TEST_F(LobbyBattleTest, ALockedStageDoesNotReact)
{
    SetMission(1, 4);
    // With no cards at all, the start check would put up its message if it ran. The empty popup
    // text below therefore proves that the lock is tested first.
    EquipGroups(0);
    UILayerLobbyBattle* layer = Open();
    ClearSounds();
    TapAt(Stage(7)->GetObject());
    layer->OnClickStage(Stage(7)); // the handler checks again
    EXPECT_EQ(OpenPopupMessage(), "") << "a locked stage does not even run the start check";
    EXPECT_EQ(GameManager::instance().lastSelectedInfo(), nullptr);
    EXPECT_FALSE(PlayedSound(2101));
}

// A world of one short chapter whose buff id names no buff.
class LobbyBattleSmallWorldTest : public LobbyBattleTest
{
protected:
    // Stages 1 and 2 carry an id without a buff row, stage 3 carries -1. Row 9001 has the same
    // chapter and stage as row 101 but another mode, and it must not appear as a stage of the map.
    std::map<std::string, std::string> ReplacedTables() const override
    {
        return {{"TableDatas/WorldMap", R"({"Infos":[
            {"ID":101,"RespawnID":101,"Chapter":1,"Stage":1,"ModeType":"SCENARIO","BuffID":999999},
            {"ID":102,"RespawnID":102,"Chapter":1,"Stage":2,"ModeType":"SCENARIO","BuffID":999999},
            {"ID":103,"RespawnID":103,"Chapter":1,"Stage":3,"ModeType":"SCENARIO","BuffID":-1},
            {"ID":9001,"RespawnID":9001,"Chapter":1,"Stage":1,"ModeType":"RANKING_BATTLE"}]})"}};
    }
};

TEST_F(LobbyBattleSmallWorldTest, AbsentStagesAreHiddenAndBothArrowsToo)
{
    SetMission(1, 1);
    UILayerLobbyBattle* layer = Open();
    EXPECT_EQ(layer->currentChapter(), 1);
    EXPECT_EQ(Looks(), "C*O*L-------") << "stages past the chapter's last are hidden";
    EXPECT_FALSE(Shown(layer->prevChapterButton()));
    EXPECT_FALSE(Shown(layer->nextChapterButton()));
    EXPECT_FALSE(Shown(layer->buffLabelView())) << "a buff id without a buff row";
    // The path leads 1 -> 2 (walked: stage 1 is cleared) and 2 -> 3 (ahead), nowhere past stage 3.
    engine::Object* path = layer->pathObject();
    // Each segment joins two neighbouring stages, so there is one fewer than there are stage
    // buttons: nine for ten.
    ASSERT_EQ(path->childCount(), layer->stageViews().size() - 1);
    std::string segments;
    for (std::size_t i = 0; i < path->childCount(); ++i)
    {
        const engine::Object* segment = path->GetChild(i);
        const auto* band = segment->GetComponent<toolkit::Sprite>();
        // Hidden is tested first, so the colour counts only for visible segments. Full opacity
        // means walked, a fainter band means still ahead.
        segments += !segment->activeSelf() ? '-' : band->color().a == 255 ? 'W' : 'A';
    }
    EXPECT_EQ(segments, "WA-------");
}

TEST_F(LobbyBattleTest, NoTwoStageTilesOverlap)
{
    UILayerLobbyBattle* layer = Open();
    const auto& views = layer->stageViews();
    const float size = UILobbyBattleStageView::BUTTON_SIZE;
    // The inner loop starts after the outer index, so a tile is not compared with itself and each
    // pair is looked at once.
    for (std::size_t i = 0; i < views.size(); ++i)
        for (std::size_t j = i + 1; j < views.size(); ++j)
        {
            const engine::Vector3 a = views[i]->GetObject().localPosition();
            const engine::Vector3 b = views[j]->GetObject().localPosition();
            // Two squares of equal size are apart when their centres differ by at least one side
            // length on either axis. Tiles that merely touch at an edge pass.
            EXPECT_TRUE(std::abs(a.x - b.x) >= size || std::abs(a.y - b.y) >= size)
                << "stages " << i + 1 << " and " << j + 1;
        }
}

} // namespace
} // namespace mf::test
