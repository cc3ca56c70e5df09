// The battle's preparation and its turn cycle: the deck, MP, the phase order with its waits and
// messages, the waves, the tutorial hold and the entry points of the game manager.

#include "BattleFixture.h"
#include "app/CommonUtil.h"

namespace mf::test
{
namespace
{

// Stands in for the hand of cards. The test sets full and complete to decide what the turn logic
// is told, and registered keeps one list for each deal, in order.
class TestCardBoard final : public IBattleCardBoard
{
public:
    bool IsFullCard() const override { return full; }
    void RegisterCard(const std::vector<CardData*>& cards_) override { registered.push_back(cards_); }
    bool IsCompleteRegisterAndMerge() const override { return complete; }

    bool full = false;
    bool complete = false;
    std::vector<std::vector<CardData*>> registered;
};

class BoardScreen final : public IBattleScreen
{
public:
    IBattleCardBoard* cardBoard() override { return &board; }
    void SetBlock(bool isBlock_) override { blocked = isBlock_; }
    TestCardBoard board;
    // Starts as true so that a later false can only come from the turn logic calling
    // SetBlock(false).
    bool blocked = true;
};

// A game UI layer whose cards were shown flipped.
class FlippedScreen final : public IBattleScreen
{
public:
    bool HasGameUILayer() const override { return true; }
    // Returning true reports that cards had to be turned back, and that answer is what holds the
    // turn in END_TURN for a while.
    bool ShowAllCardFaces() override
    {
        ++faceUpCalls;
        return true;
    }
    int faceUpCalls = 0;
};

class TurnLogicTest : public BattleFixture
{
protected:
    // Returns the ids in deck order. The deck has been shuffled by then, so tests that care only
    // about its contents sort the result first.
    std::vector<int> DeckIDs()
    {
        std::vector<int> ids;
        for (const CardData* card : turns().playerCardDeckList())
            ids.push_back(card->cardInfo()->id());
        return ids;
    }
};

TEST_F(TurnLogicTest, WithoutEquippedGroupsEveryFirstGradeCharacterIsInTheDeck)
{
    StartBattle(102);
    std::vector<int> ids = DeckIDs();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{101, 201, 301, 401}));
}

TEST_F(TurnLogicTest, WithEquippedGroupsOnlyTheirsAreInTheDeck)
{
    // Equipping has to come before StartBattle, because the deck is put together during the
    // battle's preparation.
    player.Group(1)->ChangeEquip(true);
    player.Group(3)->ChangeEquip(true);
    StartBattle(102);
    std::vector<int> ids = DeckIDs();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{101, 301}));
}

// The expected deck is predicted by replaying the shuffle: same seed, same starting order, then
// the front is cut off. This holds only while StartBattle draws no other random number before its
// own shuffle.
TEST_F(TurnLogicTest, ALongDeckLosesCardsFromTheFrontAfterTheShuffle)
{
    auto files = BattleTableFiles();
    const std::string from = R"({"ID":10010,"Value":5})";
    // The searched text must match the table exactly. If it is missing, find returns npos and
    // replace throws std::out_of_range instead of leaving the table unchanged.
    files["Const"].replace(files["Const"].find(from), from.size(), R"({"ID":10010,"Value":2})");
    LoadTables(files);
    player.Build();
    std::vector<CardData*> expected;
    // Keeps the inventory's order, which must be the order the battle starts from, since the same
    // shuffle of another order gives another deck.
    for (CardData* card : player.GetInventoryCards())
        if (card->cardInfo()->grade() == 1)
            expected.push_back(card);
    engine::Random::Seed(11);
    CommonUtil::Shufle(expected);
    // Four first-grade cards against a limit of 2: the first 4 - 2 = 2 after the shuffle go and
    // the last two stay.
    expected.erase(expected.begin(), expected.begin() + 2);
    // Seeds again because the shuffle above has used up random numbers; the battle must start from
    // the same state.
    engine::Random::Seed(11);
    StartBattle(102);
    EXPECT_EQ(turns().playerCardDeckList(), expected);
}

TEST_F(TurnLogicTest, PreparationPlacesBothBasesWithTheStageHp)
{
    StartBattle(102);
    AvatarUnit* playerBase = AvatarManager::instance().playerBaseUnit();
    AvatarUnit* monsterBase = AvatarManager::instance().monsterBaseUnit();
    // The bases have ids of their own, far from those of the pooled units, which count up from 1.
    EXPECT_EQ(playerBase->uniqueID(), 90000);
    EXPECT_EQ(monsterBase->uniqueID(), 90001);
    EXPECT_EQ(playerBase->stat().maxHp, 10);
    EXPECT_EQ(monsterBase->stat().maxHp, 6);
    EXPECT_EQ(playerBase->GetNameID(), 1001);
    EXPECT_EQ(monsterBase->GetNameID(), 3001);
    EXPECT_EQ(playerBase->direction(), 1);
    EXPECT_EQ(monsterBase->direction(), -1);
    EXPECT_EQ(board().playerBaseTile()->avatarOnTile(), playerBase);
    EXPECT_EQ(board().monsterBaseTile()->avatarOnTile(), monsterBase);
    // A base neither moves nor attacks by a pattern, so code that walks these collections has to
    // expect null for it.
    EXPECT_EQ(playerBase->aiMoveTileCollection(), nullptr);
    EXPECT_EQ(playerBase->aiAtkTileCollection(), nullptr);
    EXPECT_EQ(turns().GetEnemyCardData(5001)->cardInfo()->id(), 5001);
    // The lookup covers the stage's monsters only: a player's card id gives null, not that card.
    EXPECT_EQ(turns().GetEnemyCardData(101), nullptr);
}

TEST_F(TurnLogicTest, UnitsComeFromAPoolOfOnePerTileInTurn)
{
    StartBattle(102);
    AvatarManager& units = AvatarManager::instance();
    // Both bases already stand on the board here, so the 28 pooled units do not include them.
    EXPECT_EQ(units.poolCount(), 28);
    AvatarUnit* first = Put(player.Card(101), 1, 1);
    AvatarUnit* second = Put(Monster(5001), 5, 1);
    EXPECT_EQ(first->uniqueID(), 1);
    // Ids are handed out in one sequence for both sides: the player's unit got 1 and the monster
    // gets 2.
    EXPECT_EQ(second->uniqueID(), 2);
    EXPECT_EQ(units.playerActiveUnitList(), std::vector<AvatarUnit*>{first});
    EXPECT_EQ(units.monsterActiveUnitList(), std::vector<AvatarUnit*>{second});
    first->Die(false);
    // Die only starts the death. The unit goes back to the pool when isDeath turns true, so the
    // checks below have to wait for it.
    ASSERT_TRUE(StepUntil([&] { return first->isDeath(); }));
    EXPECT_EQ(first->uniqueID(), 0);
    EXPECT_TRUE(units.playerActiveUnitList().empty());
    // 28 units less the two taken is 26, and the dead one returned makes 27.
    EXPECT_EQ(units.poolCount(), 27);
    units.RestoreUnit(first); // already pooled: nothing changes
    EXPECT_EQ(units.poolCount(), 27);
    EXPECT_EQ(units.GetUnit(nullptr), nullptr);
    EXPECT_EQ(board().GetTile(2, 2)->OnSpawn(nullptr), nullptr);

    // Units still dying are off their tiles but not pooled: an empty pool grows instead of failing.
    while (units.poolCount() > 0)
        ASSERT_NE(units.GetUnit(player.Card(101)), nullptr);
    AvatarUnit* extra = units.GetUnit(player.Card(101));
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(units.poolCount(), 0);
    // Still the message of the null spawn further up, so emptying the pool and growing it logged
    // no error of their own.
    EXPECT_EQ(log.LastError(), "[ERROR] TileView::OnSpawn cardData_ is null.");
}

TEST_F(TurnLogicTest, MpStaysWithinItsBounds)
{
    StartBattle(102);
    EXPECT_FLOAT_EQ(logic().currentMp(), 1.0f); // the first player turn
    struct Case
    {
        float delta, expected;
    };
    // The cases build on each other, starting from 1: 1 - 3 stops at 0, 0 + 2.5 is 2.5, 2.5 + 10
    // stops at 5, and 5 - 0.5 is 4.5. Changing their order changes the expected values.
    const std::vector<Case> cases = {{-3.0f, 0.0f}, {2.5f, 2.5f}, {10.0f, 5.0f}, {-0.5f, 4.5f}};
    for (const Case& c : cases)
    {
        logic().AddMp(c.delta);
        EXPECT_FLOAT_EQ(logic().currentMp(), c.expected) << c.delta;
    }
}

TEST_F(TurnLogicTest, PhasesRunInOrderWithTheirWaitsAndMessages)
{
    StartBattle(102);
    ASSERT_TRUE(IsPhase(TurnLogicStateType::PLAYER_TURN));
    EXPECT_EQ(turns().turnNumber(), 1);
    EXPECT_EQ(turns().GetRemainWave(), 5);
    ASSERT_EQ(screen.messages.size(), 1u);
    EXPECT_EQ(screen.messages[0], std::make_pair(std::string("Player turn"), GameMessageBgColorType::BLUE));

    // No units: the action phases pass at once, so the end-turn button leads straight to the enemy turn.
    const double ended = engineRef().GetTime().time();
    // This one call runs through END_TURN and PLAYER_ACTION and returns with the enemy turn
    // already entered, because neither phase has anything to wait for.
    EXPECT_TRUE(turns().ChangeTurnLogic(TurnLogicStateType::END_TURN));
    EXPECT_FALSE(turns().ChangeTurnLogic(TurnLogicStateType::ENEMY_TURN)); // already there
    EXPECT_TRUE(IsPhase(TurnLogicStateType::ENEMY_TURN));
    // The phases nest: the enemy turn is entered, and announced, inside the player action's entry.
    ASSERT_EQ(screen.messages.size(), 3u);
    EXPECT_EQ(screen.messages[1], std::make_pair(std::string("Enemy turn"), GameMessageBgColorType::RED));
    EXPECT_EQ(screen.messages[2], std::make_pair(std::string("Player action"), GameMessageBgColorType::BLUE));

    ASSERT_TRUE(StepUntil([&] { return !IsPhase(TurnLogicStateType::ENEMY_TURN); }));
    const double enemyTurn = engineRef().GetTime().time() - ended;
    EXPECT_GT(enemyTurn, TurnLogic::ENEMY_TURN_TIME);
    // The extra 0.1 s leaves room for the frames in which the end of the wait is noticed.
    EXPECT_LT(enemyTurn, TurnLogic::ENEMY_TURN_TIME + 0.1);
    // The empty enemy action passes at once into the respawn of wave 1.
    EXPECT_TRUE(IsPhase(TurnLogicStateType::ENEMY_RESPAWN));
    // Wave 1 brings two monsters, one for each of its spawners.
    EXPECT_EQ(AvatarManager::instance().monsterActiveUnitList().size(), 2u);
    EXPECT_EQ(screen.sounds.back(), TurnLogic::ENEMY_RESPAWN_SOUND_ID);
    const double respawned = engineRef().GetTime().time();
    ASSERT_TRUE(StepUntil([&] { return IsPhase(TurnLogicStateType::PLAYER_TURN); }));
    EXPECT_GT(engineRef().GetTime().time() - respawned, TurnLogic::ENEMY_RESPAWN_TIME);
    EXPECT_EQ(turns().turnNumber(), 2);
    // The waves left fall as the turn number rises: 5 on turn 1, 4 on turn 2.
    EXPECT_EQ(turns().GetRemainWave(), 4);
    // The second player turn raised the MP from 1 to 2.
    EXPECT_FLOAT_EQ(logic().currentMp(), 2.0f);
    EXPECT_EQ(screen.messages.size(), 4u); // entering END_TURN, ENEMY_ACTION and ENEMY_RESPAWN shows nothing
}

// A unit of the phase's snapshot that died before its turn is skipped: it does not act, and the phase
// spends neither its action's frames nor its half-second pause on it.
TEST_F(TurnLogicTest, AUnitThatDiedDuringThePhaseIsSkippedWithItsPause)
{
    StartBattle(102);
    AvatarUnit* first = Put(player.Card(101), 1, 1);
    AvatarUnit* second = Put(player.Card(101), 1, 2);
    StepSeconds(0.7);
    turns().ChangeTurnLogic(TurnLogicStateType::END_TURN);
    // The first unit acts as soon as the phase is entered, so the second can die while it is still
    // waiting for its turn.
    ASSERT_TRUE(first->isPlayingAction());
    second->Die(false);
    ASSERT_TRUE(StepUntil([&] { return second->isDeath(); }));
    ASSERT_TRUE(StepUntil([&] { return !first->isPlayingAction(); }));
    // The clock starts when the first unit is done, so that what remains of the phase is pauses
    // only.
    const double firstDone = engineRef().GetTime().time();
    ASSERT_TRUE(StepUntil([&] { return !IsPhase(TurnLogicStateType::PLAYER_ACTION); }));
    const double pause = engineRef().GetTime().time() - firstDone;
    // With the half-second pause the rest of the phase must take between 0.5 and 0.6 s. A second
    // pause for the dead unit would bring it to 1 s.
    EXPECT_GE(pause, TurnLogic::UNIT_ACTION_INTERVAL);
    EXPECT_LT(pause, TurnLogic::UNIT_ACTION_INTERVAL + 0.1) << "one pause, for the one unit that acted";
    EXPECT_TRUE(IsPhase(TurnLogicStateType::ENEMY_TURN));
    EXPECT_FALSE(second->isPlayingAction());
}

TEST_F(TurnLogicTest, EndingTheTurnWithFlippedCardsWaitsForThemToTurnBack)
{
    FlippedScreen flipped;
    GameManager::instance().SetScreen(&flipped);
    StartBattle(102);
    turns().ChangeTurnLogic(TurnLogicStateType::END_TURN);
    EXPECT_EQ(flipped.faceUpCalls, 1);
    EXPECT_TRUE(IsPhase(TurnLogicStateType::END_TURN));
    // Checked at 0.25 s and again at 0.35 s, so the wait for the cards must end between the two.
    StepSeconds(0.25);
    EXPECT_TRUE(IsPhase(TurnLogicStateType::END_TURN));
    StepSeconds(0.1);
    // PLAYER_ACTION is passed within the same step because the board has no player units.
    EXPECT_TRUE(IsPhase(TurnLogicStateType::ENEMY_TURN));
}

TEST_F(TurnLogicTest, AnOccupiedSpawnerLosesItsSpawn)
{
    StartBattle(102);
    Put(Monster(5001), 6, 2); // stays: its front is blocked and its pattern has no diagonal
    // Moves on to (4, 2) in the enemy action. The unit behind it has had its turn by then, so it
    // still stands on its spawner when the wave arrives.
    Put(Monster(5001), 5, 2);
    turns().ChangeTurnLogic(TurnLogicStateType::END_TURN);
    ASSERT_TRUE(StepUntil([&] { return IsPhase(TurnLogicStateType::ENEMY_RESPAWN); }));
    const auto& monsters = AvatarManager::instance().monsterActiveUnitList();
    // Two units from before plus a wave of two, less the spawn lost at (6, 2), makes three. The
    // lost monster is not moved to another tile.
    ASSERT_EQ(monsters.size(), 3u);
    EXPECT_EQ(monsters[0]->currentTile(), board().GetTile(6, 2));
    EXPECT_EQ(monsters[1]->currentTile(), board().GetTile(4, 2));
    EXPECT_EQ(monsters[2]->currentTile(), board().GetTile(6, 0));
}

TEST_F(TurnLogicTest, TheCardBoardGetsCardsUnlessFullAndTheScreenUnblocksWhenItIsDone)
{
    BoardScreen boardScreen;
    GameManager::instance().SetScreen(&boardScreen);
    StartBattle(102);
    ASSERT_EQ(boardScreen.board.registered.size(), 1u);
    // The first player turn deals two cards in a single call.
    EXPECT_EQ(boardScreen.board.registered[0].size(), 2u);
    for (const CardData* card : boardScreen.board.registered[0])
        EXPECT_EQ(card->cardInfo()->grade(), 1);
    StepSeconds(0.2);
    // Time alone does not lift the block: the board has not reported that its cards are placed and
    // merged.
    EXPECT_TRUE(boardScreen.blocked);
    boardScreen.board.complete = true;
    // One step is enough once the board reports that it is done.
    engineRef().Step();
    EXPECT_FALSE(boardScreen.blocked);

    boardScreen.board.full = true;
    // Fills the MP to its limit of 5, so the gain of the next turn has nowhere to go.
    logic().AddMp(10.0f);
    turns().ChangeTurnLogic(TurnLogicStateType::END_TURN);
    ASSERT_TRUE(StepUntil([&] { return turns().turnNumber() == 2; }));
    // Still the one deal from the first turn: a full board is not asked to take more.
    EXPECT_EQ(boardScreen.board.registered.size(), 1u);
    EXPECT_FLOAT_EQ(logic().currentMp(), 5.0f);
}

TEST_F(TurnLogicTest, TheFirstStageWaitsForItsTutorial)
{
    // Makes the test screen keep the tutorial open and hand over the callback that closes it.
    screen.holdTutorial = true;
    StartBattle(101);
    EXPECT_EQ(logic().currentStateType(), GameLogicStateType::START);
    StepSeconds(1.0);
    EXPECT_EQ(turns().turnNumber(), 0);
    // No turn has begun, and the count still stands at 6.
    EXPECT_EQ(turns().GetRemainWave(), 6);
    ASSERT_TRUE(screen.tutorialClose);
    // Closing the tutorial carries the battle from START into its first player turn within this
    // call, without another frame.
    screen.tutorialClose();
    EXPECT_EQ(logic().currentStateType(), GameLogicStateType::IN_GAME);
    EXPECT_TRUE(IsPhase(TurnLogicStateType::PLAYER_TURN));
}

TEST_F(TurnLogicTest, TheStageBuffIsAnnouncedBeforeTheFirstTurn)
{
    StartBattle(103);
    ASSERT_EQ(screen.messages.size(), 1u);
    EXPECT_EQ(screen.messages[0], std::make_pair(std::string("Attack up 20%"), GameMessageBgColorType::BLUE));
    EXPECT_TRUE(IsPhase(TurnLogicStateType::NONE));
    // Checked at 1.9 s and at 2.1 s, so the announcement holds back the first turn for about two
    // seconds.
    StepSeconds(1.9);
    EXPECT_TRUE(IsPhase(TurnLogicStateType::NONE));
    StepSeconds(0.2);
    EXPECT_TRUE(IsPhase(TurnLogicStateType::PLAYER_TURN));
}

TEST_F(TurnLogicTest, TheGameManagerCreatesTheLogicOfEachMode)
{
    GameManager& game = GameManager::instance();
    auto scenario = game.CreateGameLogic(GameModeType::SCENARIO);
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(scenario->modeType(), GameModeType::SCENARIO);
    EXPECT_TRUE(scenario->IsResultGame()); // before PREPARE
    EXPECT_EQ(game.CreateGameLogic(GameModeType::RANKING_BATTLE)->modeType(), GameModeType::RANKING_BATTLE);
    EXPECT_EQ(game.CreateGameLogic(GameModeType::NONE), nullptr);
    EXPECT_EQ(log.LastError(), "[ERROR] GameManager::CreateGameLogic modeType is invalid. modeType : NONE");
    scenario->UnInitialize();

    EXPECT_FALSE(game.LoadGame(4242));
    // The manager has no current logic after the failed load, although two were created through it
    // above.
    EXPECT_EQ(game.gameLogic(), nullptr);
    // The scene it loads 0.2 s later is the scene flow's business (GameSceneFlowTest).
    EXPECT_TRUE(game.LoadGame(900));
    EXPECT_EQ(game.gameLogic()->modeType(), GameModeType::RANKING_BATTLE);
    EXPECT_EQ(game.lastSelectedInfo()->id(), 900);
}

TEST_F(TurnLogicTest, TooFewEquippedGroupsStartNoBattle)
{
    // Starts at -1, which is no text id, so the check below shows that the popup was really
    // called.
    int shown = -1;
    GameManager::instance().SetMessagePopup([&](int id_) { shown = id_; });
    EXPECT_FALSE(GameManager::instance().IsGameStartCondition());
    EXPECT_EQ(shown, 908036);
    // A single equipped group is enough to pass; with none the check fails and shows its message.
    player.Group(2)->ChangeEquip(true);
    EXPECT_TRUE(GameManager::instance().IsGameStartCondition());
}

} // namespace
} // namespace mf::test
