// A unit as drawn on the board: its card's grade, its numbers, the icons of the states it is in, the
// turn-over with its timing, and the buff button.

#include "battle/view/UnitView.h"

#include "BattleScreenFixture.h"
#include "battle/AvatarUnitStates.h"
#include "battle/view/CardTurnOver.h"

namespace mf::test
{
namespace
{

class UnitViewTest : public BattleScreenTest
{
protected:
    UnitView& ViewOf(const AvatarUnit* unit_)
    {
        Frames(1);
        UnitView* view = scene().gameLayer()->FindUnitView(unit_);
        EXPECT_NE(view, nullptr);
        return *view;
    }
    AvatarUnit* Put(int cardID_, int x_, int y_) { return Tile(x_, y_).OnSpawn(player.Card(cardID_)); }
};

TEST_F(UnitViewTest, AUnitShowsItsCardsGradeAndItsAdjustedNumbers)
{
    StartScene(102);
    struct Case
    {
        int cardID;
        int x, y;
    };
    // One grade of each, then a buffer whose aura raises the attack of the units it reaches.
    for (const Case& c : {Case{101, 0, 0}, Case{102, 0, 1}, Case{103, 0, 2}})
    {
        SCOPED_TRACE(c.cardID);
        AvatarUnit* unit = Put(c.cardID, c.x, c.y);
        ASSERT_NE(unit, nullptr);
        UnitView& view = ViewOf(unit);
        EXPECT_EQ(view.bgSpriteName(), unit->currentCardData()->GetSquareCardBgSpriteName());
        EXPECT_EQ(view.frameSpriteName(), unit->currentCardData()->GetSquareCardFrameSpriteName());
        EXPECT_EQ(view.attackText(), std::to_string(unit->stat().GetAdjustAtk()));
        EXPECT_EQ(view.hpText(), std::to_string(unit->stat().hp));
        EXPECT_TRUE(view.isPictureMirrored());
        EXPECT_FALSE(view.isHpBarShown());
        EXPECT_FALSE(view.isBuffButtonShown());
    }
    const std::string grade1 = ViewOf(Tile(0, 0).avatarOnTile()).frameSpriteName();
    EXPECT_NE(grade1, ViewOf(Tile(0, 1).avatarOnTile()).frameSpriteName());
    EXPECT_NE(grade1, ViewOf(Tile(0, 2).avatarOnTile()).frameSpriteName());

    AvatarUnit* knight = Tile(0, 0).avatarOnTile();
    AvatarUnit* buffer = Put(301, 0, 3);
    ASSERT_NE(buffer, nullptr);
    knight->unitBuff().AddActiveBuff(buffer->unitBuff().ownedBuffData());
    EXPECT_GT(knight->stat().GetAdjustAtk(), knight->currentCardData()->GetCurrentAttack());
    EXPECT_EQ(ViewOf(knight).attackText(), std::to_string(knight->stat().GetAdjustAtk()));

    // A pooled unit handed out again with another card is drawn as that card.
    AvatarUnit* reused = Tile(0, 0).avatarOnTile();
    reused->ResetData(player.Card(103));
    EXPECT_EQ(ViewOf(reused).frameSpriteName(), player.Card(103)->GetSquareCardFrameSpriteName());

    AvatarUnit* monster = Tile(6, 1).OnSpawn(turns().GetEnemyCardData(5001));
    ASSERT_NE(monster, nullptr);
    EXPECT_FALSE(ViewOf(monster).isPictureMirrored());

    // The bases carry an HP bar; a destroyed one reads 0 on an empty bar.
    AvatarUnit* base = AvatarManager::instance().monsterBaseUnit();
    UnitView& baseView = ViewOf(base);
    EXPECT_TRUE(baseView.isHpBarShown());
    EXPECT_FLOAT_EQ(baseView.hpBarValue(), 1.0f);
    base->stat().hp = 0;
    EXPECT_EQ(ViewOf(base).hpText(), "0");
    EXPECT_FLOAT_EQ(ViewOf(base).hpBarValue(), 0.0f);
    EXPECT_TRUE(ViewOf(AvatarManager::instance().playerBaseUnit()).isHpBarShown());
}

TEST_F(UnitViewTest, TheIconsFollowTheUnitsState)
{
    StartScene(102);
    AvatarUnit* unit = Put(101, 0, 1);
    ASSERT_NE(unit, nullptr);
    UnitView& view = ViewOf(unit);
    EXPECT_EQ(view.attackIconName(), "");
    for (const auto& [job, icon] :
         {std::pair{AIJobType::BASIC, "Icon_Attack"}, std::pair{AIJobType::HEALER, "Icon_Cure"},
          std::pair{AIJobType::NONE, ""}})
    {
        unit->SetTargetedByJob(job);
        EXPECT_EQ(ViewOf(unit).attackIconName(), icon);
    }
    EXPECT_FALSE(view.isActionMarkerShown());
    unit->PlayAction();
    EXPECT_TRUE(ViewOf(unit).isActionMarkerShown());
    ASSERT_TRUE(StepUntil([&] { return !unit->isPlayingAction(); }));
    EXPECT_FALSE(ViewOf(unit).isActionMarkerShown());

    // A hit tints the unit for a moment.
    unit->stat().hp -= 3;
    EXPECT_TRUE(ViewOf(unit).isTintedForHit());
    StepSeconds(UnitView::FLASH_TIME + 0.05);
    EXPECT_FALSE(ViewOf(unit).isTintedForHit());
}

TEST_F(UnitViewTest, ASpawnCutShortStillLeavesTheUnitOpaque)
{
    StartScene(102);
    AvatarUnit* unit = Put(101, 0, 1);
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->currentUnitStateType(), AvatarUnitStateType::SPAWN);
    Frames(1);
    ASSERT_LT(unit->alpha(), 1.0f);
    unit->PlayAction();
    EXPECT_FLOAT_EQ(unit->alpha(), 1.0f);
}

TEST_F(UnitViewTest, ATapTurnsTheUnitOverWithTheCardsTiming)
{
    StartScene(102);
    AvatarUnit* unit = Put(101, 0, 1);
    ASSERT_NE(unit, nullptr);
    UnitView& view = ViewOf(unit);
    // Move 101: start in the middle left, one step ahead; attack 201: the tile ahead.
    const std::array<CardCubeView, 9>& cubes = view.cubes();
    EXPECT_TRUE(cubes[3].isStartShown());
    EXPECT_TRUE(cubes[4].isBoxShown());
    EXPECT_TRUE(cubes[4].isAttackShown());
    EXPECT_FALSE(cubes[5].isBoxShown());

    ScheduleTap(TileWorld(0, 1));
    Frames(2);
    EXPECT_FALSE(unit->isFront());
    EXPECT_FALSE(view.isCompleteTween());
    const double start = engine::Engine::Current().GetTime().time();
    // A second tap while it turns changes nothing.
    view.OnClick();
    EXPECT_FALSE(unit->isFront());
    ASSERT_TRUE(StepUntil([&] { return !view.front()->activeSelf(); }));
    EXPECT_NEAR(engine::Engine::Current().GetTime().time() - start, CardTurnOver::HALF_TIME, 0.04);
    EXPECT_TRUE(view.back()->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return view.isCompleteTween(); }));
    EXPECT_NEAR(engine::Engine::Current().GetTime().time() - start, 2 * CardTurnOver::HALF_TIME, 0.04);
    EXPECT_FALSE(view.isFrontShown());

    // The flip button turns every unit and every card; the end of the turn shows the faces again.
    AvatarUnit* other = Put(101, 0, 2);
    ASSERT_NE(other, nullptr);
    Deal({201});
    UILayerGameUI& ui = *scene().gameUILayer();
    EXPECT_EQ(ui.cardFlipSprite()->spriteName(), UILayerGameUI::FLIP_SPRITE_FACES);
    ui.OnClickCardFlip();
    EXPECT_EQ(ui.cardFlipSprite()->spriteName(), UILayerGameUI::FLIP_SPRITE_FLIPPED);
    EXPECT_FALSE(other->isFront());
    EXPECT_FALSE(unit->isFront()); // it already showed its back
    ASSERT_TRUE(StepUntil([&] { return ViewOf(other).isCompleteTween() && !ViewOf(other).isFrontShown(); }));
    EXPECT_FALSE(cardBoard().useCardViewList()[0]->isFront());
    scene().gameUILayer()->OnClickCardFlip();
    ASSERT_TRUE(StepUntil([&] { return ViewOf(other).isCompleteTween() && ViewOf(unit).isCompleteTween(); }));
    EXPECT_TRUE(ViewOf(other).isFrontShown());
    EXPECT_TRUE(ViewOf(unit).isFrontShown());
}

// At double speed the turn-over's tweens keep pace with its waits: the shown side has fully closed
// when it is switched off (on real time it would be two thirds of the way there).
TEST_F(UnitViewTest, AtDoubleSpeedATurnOverClosesBeforeItsSideGoes)
{
    StartScene(102);
    AvatarUnit* unit = Put(101, 0, 1);
    ASSERT_NE(unit, nullptr);
    UnitView& view = ViewOf(unit);
    StepSeconds(0.6); // the spawn fade
    engine::Engine::Current().GetTime().SetTimeScale(2.0f);
    view.OnClick();
    float closedAt = -1;
    ASSERT_TRUE(StepUntil(
        [&]
        {
            if (closedAt < 0 && !view.front()->activeSelf())
                closedAt = view.front()->localRotation().y;
            return view.isCompleteTween();
        },
        30));
    engine::Engine::Current().GetTime().SetTimeScale(1.0f);
    EXPECT_NEAR(closedAt, 90.0f, 0.5f);
    EXPECT_TRUE(view.back()->activeSelf());
}

TEST_F(UnitViewTest, TheBuffButtonGivesUnitsPlayedSinceTheLastCastTheirCopy)
{
    StartScene(102);
    AvatarUnit* buffer = Put(301, 0, 1);
    ASSERT_NE(buffer, nullptr);
    AvatarUnit* later = Put(101, 0, 2);
    ASSERT_NE(later, nullptr);
    UnitView& view = ViewOf(buffer);
    ASSERT_TRUE(view.isBuffButtonShown());
    EXPECT_TRUE(view.isBuffButtonReady());
    EXPECT_EQ(later->unitBuff().GetActiveBuffValue(BuffType::BUFF_ATK), 0);

    // A tap on the button casts; it does not turn the card over.
    Tap(view.buffButton()->position());
    EXPECT_EQ(later->unitBuff().GetActiveBuffValue(BuffType::BUFF_ATK), 10);
    EXPECT_EQ(buffer->unitBuff().GetActiveBuffValue(BuffType::BUFF_ATK), 10);
    EXPECT_TRUE(buffer->isFront());
    EXPECT_FALSE(ViewOf(buffer).isBuffButtonReady());
    Tap(view.buffButton()->position());
    EXPECT_EQ(later->unitBuff().GetActiveBuffValue(BuffType::BUFF_ATK), 10);

    // A Murk buffer shows its button but takes no press.
    AvatarUnit* murk = Tile(6, 1).OnSpawn(turns().GetEnemyCardData(5003));
    ASSERT_NE(murk, nullptr);
    EXPECT_TRUE(ViewOf(murk).isBuffButtonShown());
    EXPECT_FALSE(ViewOf(murk).isBuffButtonReady());
    const int murkAtk = murk->unitBuff().GetActiveBuffValue(BuffType::BUFF_ATK);
    ViewOf(murk).PressBuffButton();
    EXPECT_EQ(murk->unitBuff().GetActiveBuffValue(BuffType::BUFF_ATK), murkAtk);
}

} // namespace
} // namespace mf::test
