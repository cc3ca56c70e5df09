// The card board through the screen: cards dragged onto tiles with the pointer, merging of
// neighbours, the all-merge button and the MP gauge.

#include "BattleScreenFixture.h"
#include "battle/view/UnitView.h"
#include "ui/UIManager.h"

namespace mf::test
{
namespace
{

engine::Vector3 CardWorld(const CardView& card_)
{
    return card_.GetObject().position();
}

TEST_F(BattleScreenTest, ACardDraggedOntoAFreeSpawnerSpawnsItsUnitForOneMp)
{
    StartScene(102);
    Deal({101, 201});
    ASSERT_EQ(HandIDs(), (std::vector<int>{101, 201}));
    ASSERT_FLOAT_EQ(logic().currentMp(), 1.0f);
    CardView* card = cardBoard().useCardViewList()[1];
    Drag(CardWorld(*card), TileWorld(0, 2));
    AvatarUnit* unit = Tile(0, 2).avatarOnTile();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->currentCardData(), player.Card(201));
    EXPECT_FLOAT_EQ(logic().currentMp(), 0.0f);
    EXPECT_EQ(HandIDs(), (std::vector<int>{101}));
    EXPECT_EQ(cardBoard().poolCount(), cardBoard().limitCardCount - 1);
    // The markers of the free spawners are gone once the card is released.
    EXPECT_FALSE(Tile(0, 1).isSpawnTipActive());
    // The unit is drawn on its tile.
    Frames(1);
    const UnitView* view = scene().gameLayer()->FindUnitView(unit);
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->GetObject().localPosition().x, Tile(0, 2).position().x);
}

TEST_F(BattleScreenTest, WithoutMpTheCardStaysAndTheMessageOpens)
{
    StartScene(102);
    Deal({101, 201});
    logic().AddMp(-1.0f);
    CardView* card = cardBoard().useCardViewList()[0];
    Drag(CardWorld(*card), TileWorld(0, 1));
    EXPECT_EQ(Tile(0, 1).avatarOnTile(), nullptr);
    EXPECT_EQ(HandIDs(), (std::vector<int>{101, 201}));
    EXPECT_TRUE(UIManager::instance().IsActiveLayer(UILayerType::MESSAGE_POPUP));
    // The card went back to its slot.
    EXPECT_FLOAT_EQ(card->GetObject().localPosition().x,
                    cardBoard().SlotPosition(0, cardBoard().limitCardCount).x);
}

TEST_F(BattleScreenTest, DropsOnTilesThatTakeNoPlayerCardDoNothing)
{
    StartScene(102);
    logic().AddMp(3.0f);
    Deal({101, 201, 301});
    Tile(0, 3).OnSpawn(player.Card(401));
    const float mp = logic().currentMp();
    struct Case
    {
        const char* what;
        int x, y;
    };
    for (const Case& target :
         {Case{"normal tile", 3, 1}, Case{"monster spawner", 6, 1}, Case{"occupied", 0, 3}})
    {
        SCOPED_TRACE(target.what);
        AvatarUnit* before = Tile(target.x, target.y).avatarOnTile();
        Drag(CardWorld(*cardBoard().useCardViewList()[0]), TileWorld(target.x, target.y));
        EXPECT_EQ(Tile(target.x, target.y).avatarOnTile(), before);
        EXPECT_EQ(HandIDs(), (std::vector<int>{101, 201, 301}));
        EXPECT_FLOAT_EQ(logic().currentMp(), mp);
    }
    EXPECT_FALSE(UIManager::instance().IsActiveLayer(UILayerType::MESSAGE_POPUP));
}

TEST_F(BattleScreenTest, NeighboursOfOneCharacterMergeIntoTheSummedGrade)
{
    StartScene(102);
    Deal({101, 101});
    EXPECT_EQ(HandIDs(), (std::vector<int>{102}));
    // Grade 2 and a new grade 1 make the top grade.
    cardBoard().RegisterCard(player.Card(101));
    ASSERT_TRUE(StepUntil([&] { return cardBoard().IsCompleteRegisterAndMerge(); }));
    EXPECT_EQ(HandIDs(), (std::vector<int>{103}));
    EXPECT_EQ(cardBoard().poolCount(), cardBoard().limitCardCount - 1);
}

TEST_F(BattleScreenTest, MergesRespectTheTopGradeAndNeighbourhood)
{
    StartScene(102);
    logic().AddMp(2.0f);
    // Two grade 2 cards would make grade 4, past the top grade 3.
    Deal({102, 102});
    EXPECT_EQ(HandIDs(), (std::vector<int>{102, 102}));
    // Cards of one character apart from each other wait until the card between them is played.
    Deal({101, 201, 101});
    EXPECT_EQ(HandIDs(), (std::vector<int>{101, 201, 101}));
    Drag(CardWorld(*cardBoard().useCardViewList()[1]), TileWorld(0, 0));
    ASSERT_TRUE(StepUntil([&] { return cardBoard().IsCompleteRegisterAndMerge(); }));
    EXPECT_EQ(HandIDs(), (std::vector<int>{102}));
}

TEST_F(BattleScreenTest, AFullHandShowsTheAllMergeButtonAndGetsNoNewCards)
{
    StartScene(102);
    Deal({101, 201, 301, 401, 201});
    ASSERT_TRUE(cardBoard().IsFullCard());
    EXPECT_TRUE(cardBoard().isAllMergeShown());
    // Next turn: nothing is dealt to a full hand.
    scene().gameUILayer()->OnClickEndTurn();
    ASSERT_TRUE(StepUntil([&] { return IsPhase(TurnLogicStateType::ENEMY_RESPAWN); }));
    ASSERT_TRUE(WaitPlayerTurn());
    EXPECT_EQ(HandIDs(), (std::vector<int>{101, 201, 301, 401, 201}));

    // The button swaps the whole hand for one or two top-grade cards.
    cardBoard().OnClickAllMerge();
    EXPECT_FALSE(cardBoard().isAllMergeShown());
    ASSERT_TRUE(StepUntil([&] { return cardBoard().IsCompleteRegisterAndMerge(); }));
    const std::vector<int> hand = HandIDs();
    ASSERT_FALSE(hand.empty());
    EXPECT_LE(hand.size(), 2u);
    for (int id : hand)
        EXPECT_EQ(id, 103); // only group 1 has a grade 3 card
}

TEST_F(BattleScreenTest, TheMpGaugeShowsFullPointsAndBuysCardsOnlyWhenTheBoardIsIdle)
{
    StartScene(102);
    logic().AddMp(2.0f);
    UIManager::instance().RefreshUILayer(UILayerType::GAME_UI);
    MpView& mp = *scene().gameUILayer()->mpView();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(mp.IsPointTouchable(i), i < 3) << i;
    EXPECT_FLOAT_EQ(mp.PointFill(2), 1.0f);
    EXPECT_FLOAT_EQ(mp.PointFill(3), 0.0f);

    Deal({201});
    // While cards are arriving a click does nothing.
    cardBoard().RegisterCard(player.Card(301));
    ASSERT_TRUE(cardBoard().IsPlayingCardMotion());
    mp.OnClickPoint();
    EXPECT_FLOAT_EQ(logic().currentMp(), 3.0f);
    ASSERT_TRUE(StepUntil([&] { return cardBoard().IsCompleteRegisterAndMerge(); }));
    Deal({});
    mp.OnClickPoint();
    EXPECT_FLOAT_EQ(logic().currentMp(), 2.0f);
    ASSERT_TRUE(StepUntil([&] { return cardBoard().IsCompleteRegisterAndMerge(); }));
    ASSERT_EQ(HandIDs().size(), 1u);
    EXPECT_EQ(player.Card(HandIDs()[0])->cardInfo()->grade(), 1);
    EXPECT_FALSE(mp.IsPointTouchable(2));
}

} // namespace
} // namespace mf::test
