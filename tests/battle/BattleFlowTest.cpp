// Whole actions and whole battles: attack in place after the preview, move and attack, the bonus move
// after a kill, self-destruction on a base, kill buffs, results and rewards, and a golden replay.

#include "BattleFixture.h"
#include "battle/AvatarUnitStates.h"

#include <cstdint>

namespace mf::test
{
namespace
{

// Player units advance towards higher x and monsters towards lower x. A player unit in column 6
// therefore stands before the monster base, and a monster in column 0 before the player base.
class BattleFlowTest : public BattleFixture
{
protected:
    // Ends the player's turn and runs until the player's action phase is over.
    void RunPlayerAction()
    {
        // The action has already begun when this call returns, so it is enough to wait until the
        // phase is left.
        turns().ChangeTurnLogic(TurnLogicStateType::END_TURN);
        ASSERT_TRUE(StepUntil([&] { return !IsPhase(TurnLogicStateType::PLAYER_ACTION); }));
    }
    using Cell = std::pair<int, int>;
    double Now() { return engineRef().GetTime().time(); }
    // A unit that stands on no tile gives (-1,-1), which equals no cell of the board, so
    // comparisons stay valid for units that have left it.
    Cell TileOf(const AvatarUnit* unit_)
    {
        return unit_->currentTile() != nullptr
                   ? Cell{unit_->currentTile()->tileX(), unit_->currentTile()->tileY()}
                   : Cell{-1, -1};
    }
};

TEST_F(BattleFlowTest, AUnitWithAnEnemyInReachAttacksInPlaceAfterThePreview)
{
    StartBattle(102);
    AvatarUnit* knight = Put(player.Card(101), 2, 1);
    // Monster 5002 neither dodges nor dies from one hit, which leaves its hp readable after the
    // attack.
    AvatarUnit* monster = Put(Monster(5002), 3, 1);
    StepSeconds(0.7); // both spawned
    const double start = Now();
    turns().ChangeTurnLogic(TurnLogicStateType::END_TURN);
    EXPECT_EQ(knight->currentUnitStateType(), AvatarUnitStateType::MOVE);
    EXPECT_TRUE(knight->isPlayingAction());
    // Still inside the preview: the target is already marked with the attacker's job, but its hp
    // is untouched.
    StepSeconds(0.55);
    EXPECT_EQ(monster->stat().hp, 40);
    EXPECT_EQ(monster->targetedByJob(), AIJobType::BASIC);
    ASSERT_TRUE(StepUntil([&] { return monster->stat().hp < 40; }));
    // The first damage may not come before the preview time is over. After the hit the mark on the
    // target must be gone too.
    EXPECT_GE(Now() - start, AvatarUnitStateMove::SHOW_NAVI_ROUTE_TIME);
    EXPECT_EQ(monster->stat().hp, 35);
    EXPECT_EQ(monster->targetedByJob(), AIJobType::NONE);
    EXPECT_EQ(knight->currentUnitStateType(), AvatarUnitStateType::ATTACK);
    EXPECT_EQ(TileOf(knight), std::make_pair(2, 1));
    ASSERT_TRUE(StepUntil([&] { return !knight->isPlayingAction(); }));
    // The attack runs its full second; then the routine pauses half a second before the next phase.
    EXPECT_GT(Now() - start, 0.6 + 1.0);
    EXPECT_TRUE(IsPhase(TurnLogicStateType::PLAYER_ACTION));
    StepSeconds(0.55);
    EXPECT_TRUE(IsPhase(TurnLogicStateType::ENEMY_TURN));
}

TEST_F(BattleFlowTest, AKillMovesTheAttackerOneMoreTile)
{
    StartBattle(102);
    AvatarUnit* knight = Put(player.Card(101), 1, 1);
    AvatarUnit* monster = Put(Monster(5001), 3, 1);
    monster->stat().avoid = 0;
    // Equal to the knight's Atk of 5, so the first hit kills. The knight steps from (1,1) to
    // (2,1), strikes (3,1) and then takes the freed tile.
    monster->stat().hp = 5;
    StepSeconds(0.7);
    RunPlayerAction();
    EXPECT_TRUE(monster->isDeath());
    EXPECT_EQ(TileOf(knight), std::make_pair(3, 1));
    // Unit and board each hold their side of the link, so both are checked: the new tile must know
    // the knight and the tile it passed through must be empty again.
    EXPECT_EQ(board().GetTile(3, 1)->avatarOnTile(), knight);
    EXPECT_EQ(board().GetTile(2, 1)->avatarOnTile(), nullptr);
    EXPECT_FLOAT_EQ(knight->position().x, board().GetTile(3, 1)->position().x);
    EXPECT_TRUE(knight->reservationStateStack().empty());
}

TEST_F(BattleFlowTest, AHealerMendsTheWoundedAllyInFront)
{
    StartBattle(102);
    AvatarUnit* healer = Put(player.Card(201), 1, 1);
    AvatarUnit* ally = Put(player.Card(101), 2, 1);
    // Half of the 20 hp, so there is room to heal. The healer's Atk of 4 is the amount restored:
    // 10 + 4 = 14.
    ally->stat().hp = 10;
    StepSeconds(0.7);
    turns().ChangeTurnLogic(TurnLogicStateType::END_TURN);
    ASSERT_TRUE(StepUntil([&] { return ally->stat().hp > 10; }));
    EXPECT_EQ(ally->stat().hp, 14);
    // Healing is over within the frame of the hit.
    EXPECT_EQ(ally->currentUnitStateType(), AvatarUnitStateType::IDLE);
    EXPECT_EQ(TileOf(healer), std::make_pair(1, 1));
    ASSERT_TRUE(StepUntil([&] { return !IsPhase(TurnLogicStateType::PLAYER_ACTION); }));
    // Still 14 at the end of the phase, so the healer acted once.
    EXPECT_EQ(ally->stat().hp, 14);
    EXPECT_EQ(TileOf(ally), std::make_pair(3, 1)); // then walked on
}

TEST_F(BattleFlowTest, AUnitThatFindsNothingStaysAndTheActionEnds)
{
    StartBattle(102);
    AvatarUnit* blocked = Put(player.Card(101), 1, 1);
    // Occupies (2,1), the only cell the first knight's pattern lets it move to. It is an ally, so
    // there is nothing to attack either.
    Put(player.Card(101), 2, 1);
    StepSeconds(0.7);
    RunPlayerAction();
    EXPECT_EQ(TileOf(blocked), std::make_pair(1, 1));
    EXPECT_FALSE(blocked->isPlayingAction());
}

TEST_F(BattleFlowTest, StrikingTheBaseCostsTheStrikerItsLifeAndGivesMpBack)
{
    StartBattle(102);
    AvatarUnit* striker = Put(player.Card(103), 6, 1);
    AvatarUnit* base = AvatarManager::instance().monsterBaseUnit();
    StepSeconds(0.7);
    // Read before the turn ends, so the comparison below shows just what the strike gave back.
    const float mpBefore = logic().currentMp();
    turns().ChangeTurnLogic(TurnLogicStateType::END_TURN);
    ASSERT_TRUE(StepUntil([&] { return base->stat().hp < 6; }));
    EXPECT_EQ(base->stat().hp, 3); // grade 3
    ASSERT_TRUE(StepUntil([&] { return striker->currentUnitStateType() == AvatarUnitStateType::DIE; }));
    EXPECT_TRUE(striker->isSelfDie());
    EXPECT_EQ(board().GetTile(6, 1)->avatarOnTile(), nullptr);
    // The MP comes about one second after the striker enters DIE. The checks at 0.9 and 1.1
    // seconds enclose that moment: nothing yet at the first, exactly one more at the second.
    StepSeconds(0.9);
    EXPECT_FLOAT_EQ(logic().currentMp(), mpBefore);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(logic().currentMp(), mpBefore + 1.0f);
    EXPECT_FALSE(base->isDeath());
}

TEST_F(BattleFlowTest, StrikingTheBaseWithFullMpGivesNothing)
{
    StartBattle(102);
    Put(player.Card(101), 6, 1);
    logic().AddMp(10.0f);
    StepSeconds(0.7);
    // Fills the MP again right before the action, whatever happened during the spawn wait. Adding
    // 10 is more than fits; the maximum is the 5 checked below.
    logic().AddMp(10.0f);
    RunPlayerAction();
    // Longer than the second or so that the refund needs, so a late gift would have arrived by the
    // check.
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(logic().currentMp(), 5.0f);
    EXPECT_EQ(BuffManager::instance().playerBuffList().size(), 0u);
}

TEST_F(BattleFlowTest, AScenarioKillSendsABuffToThePlayerSide)
{
    StartBattle(102);
    AvatarUnit* knight = Put(player.Card(103), 2, 1);
    AvatarUnit* monster = Put(Monster(5001), 3, 1);
    monster->stat().avoid = 0;
    StepSeconds(0.7);
    RunPlayerAction();
    ASSERT_TRUE(monster->isDeath());
    // The buff does not arrive in the frame of the kill, so the test gives it a second.
    StepSeconds(1.0);
    ASSERT_EQ(BuffManager::instance().playerBuffList().size(), 1u);
    const BuffData* kill = BuffManager::instance().playerBuffList()[0];
    EXPECT_EQ(kill->value(), 5);
    // The type of the buff is not fixed by the test. It is read from the buff itself, and the
    // knight must have the same value active for that type.
    EXPECT_EQ(knight->unitBuff().GetActiveBuffValue(kill->type()), 5);
}

TEST_F(BattleFlowTest, AMonsterWithEveryBuffAtAHundredSendsNoKillBuff)
{
    StartBattle(102);
    Put(player.Card(103), 2, 1);
    AvatarUnit* monster = Put(Monster(5001), 3, 1);
    monster->stat().avoid = 0;
    BuffManager& buffs = BuffManager::instance();
    // The three buffs land in the list of the player side. A kill buff would be a fourth entry, so
    // the final size of 3 shows that none was sent.
    for (BuffType type : {BuffType::BUFF_ATK, BuffType::BUFF_AVOID, BuffType::BUFF_CRITICALL})
        buffs.AddUnownedGlobalBuff(type, 100);
    monster->stat().avoid = 0; // its buffed avoid would be 0 + ceil(0) anyway
    StepSeconds(0.7);
    RunPlayerAction();
    ASSERT_TRUE(monster->isDeath());
    StepSeconds(1.5);
    EXPECT_EQ(buffs.playerBuffList().size(), 3u);
}

TEST_F(BattleFlowTest, OfTwoOpenDiagonalsTheOneWithATargetIsChosen)
{
    // From (4,1) the walker can go to (3,0) or (3,2), and only (3,0) has the knight on (2,0) in
    // front of it. Several seeds keep luck out: an even random choice would pass all eight only
    // once in 256 times.
    for (std::uint64_t seed = 1; seed <= 8; ++seed)
    {
        SCOPED_TRACE(seed);
        // The framework has already called SetUp() once, so that world is taken down before a
        // fresh one is built. The last world of the loop is left to the framework's own
        // TearDown().
        TearDown();
        SetUp();
        engine::Random::Seed(seed);
        StartBattle(102);
        AvatarUnit* walker = Put(Monster(5004), 4, 1);
        turns().ChangeTurnLogic(TurnLogicStateType::END_TURN);
        // With no player unit on the board the action phase has nothing to play, and the enemy
        // turn follows within the same call.
        ASSERT_TRUE(IsPhase(TurnLogicStateType::ENEMY_TURN));
        Put(player.Card(101), 2, 0); // after the player's action, so it stays there
        ASSERT_TRUE(StepUntil([&] { return IsPhase(TurnLogicStateType::ENEMY_ACTION); }));
        ASSERT_TRUE(StepUntil([&] { return walker->currentUnitStateType() == AvatarUnitStateType::ATTACK; }));
        EXPECT_EQ(TileOf(walker), std::make_pair(3, 0));
    }
}

TEST_F(BattleFlowTest, ARankingKillSendsNoBuff)
{
    // Same units and same kill as in the scenario test, so the mode of the stage is the only
    // difference that can keep the list empty.
    StartBattle(900);
    Put(player.Card(103), 2, 1);
    AvatarUnit* monster = Put(Monster(5001), 3, 1);
    monster->stat().avoid = 0;
    StepSeconds(0.7);
    RunPlayerAction();
    ASSERT_TRUE(monster->isDeath());
    StepSeconds(1.5);
    EXPECT_TRUE(BuffManager::instance().playerBuffList().empty());
}

TEST_F(BattleFlowTest, DestroyingTheMonsterBaseWinsWithTheStageRewardAndGems)
{
    StartBattle(102);
    // Two strikers of grade 3 take 3 each from the base of 6, so the second one ends the battle.
    Put(player.Card(103), 6, 0);
    Put(player.Card(103), 6, 1);
    StepSeconds(0.7);
    turns().ChangeTurnLogic(TurnLogicStateType::END_TURN);
    ASSERT_TRUE(StepUntil([&] { return logic().currentStateType() == GameLogicStateType::RESULT; }));
    EXPECT_EQ(logic().resultType(), GameResultType::WIN);
    EXPECT_EQ(player.clearedStages, (std::vector<std::pair<int, int>>{{1, 2}}));
    // The gold is reward 1001 of the stage. The gems follow the damage done to the base, here all
    // 6 points; the defeat with 2 points of damage below gives 2.
    EXPECT_EQ(player.granted,
              (std::vector<std::pair<ItemType, int>>{{ItemType::GOLD, 50}, {ItemType::GEM, 6}}));
    ASSERT_NE(logic().reward(), nullptr);
    // The gems are the second entry, and their resource ID is the value of constant 30002 in the
    // test tables.
    EXPECT_EQ(logic().reward()->rewardDataList()[1].resourceID, 700102);
    EXPECT_EQ(player.resultLogs, (std::vector<GameResultType>{GameResultType::WIN}));
    EXPECT_EQ(screen.resultShown, 1);
    // The battle freezes in its last phase.
    const TurnLogicStateType frozen = turns().turnLogicState();
    StepSeconds(3.0);
    EXPECT_EQ(turns().turnLogicState(), frozen);
    EXPECT_FALSE(turns().ChangeTurnLogic(TurnLogicStateType::PLAYER_TURN));
    EXPECT_EQ(screen.resultShown, 1);
}

TEST_F(BattleFlowTest, ResultsAndRewardsByStage)
{
    struct Case
    {
        int stage;
        // Taken straight off the hp of the base instead of being fought for, so each case sets its
        // gem count exactly.
        int monsterBaseDamage;
        GameResultType result;
        std::vector<std::pair<ItemType, int>> granted;
    };
    const std::vector<Case> cases = {
        {102, 0, GameResultType::LOSE, {{ItemType::GOLD, 10}}},
        {102, 2, GameResultType::LOSE, {{ItemType::GOLD, 10}, {ItemType::GEM, 2}}},
        {103, 2, GameResultType::LOSE, {}}, // no reward ids: not even the gems
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stage);
        TearDown();
        SetUp();
        StartBattle(c.stage);
        StepSeconds(2.1);
        // One hp left lets a single strike of the monster placed in column 0 decide the battle.
        AvatarManager::instance().playerBaseUnit()->stat().hp = 1;
        AvatarManager::instance().monsterBaseUnit()->stat().hp -= c.monsterBaseDamage;
        Put(Monster(5002), 0, 2);
        turns().ChangeTurnLogic(TurnLogicStateType::END_TURN);
        ASSERT_TRUE(StepUntil([&] { return logic().currentStateType() == GameLogicStateType::RESULT; }));
        EXPECT_EQ(logic().resultType(), c.result);
        EXPECT_EQ(player.granted, c.granted);
        EXPECT_TRUE(player.clearedStages.empty());
        // Without reward IDs there is no reward object at all, rather than an empty one.
        EXPECT_EQ(logic().reward() != nullptr, !c.granted.empty());
    }
}

TEST_F(BattleFlowTest, ARankingBattleRecordsTheTurnReached)
{
    StartBattle(900);
    AvatarManager::instance().playerBaseUnit()->stat().hp = 1;
    Put(Monster(5001), 0, 1);
    turns().ChangeTurnLogic(TurnLogicStateType::END_TURN);
    ASSERT_TRUE(StepUntil([&] { return logic().currentStateType() == GameLogicStateType::RESULT; }));
    EXPECT_EQ(logic().resultType(), GameResultType::LOSE);
    // The base falls in the first round, so the turn number reported is 1.
    EXPECT_EQ(player.clearedWaves, (std::vector<int>{1}));
    EXPECT_EQ(player.waveMissionTriggers, 1);
    EXPECT_EQ(logic().reward(), nullptr);
    EXPECT_TRUE(player.granted.empty());
}

// FNV-1a over the state a replay must reproduce.
class StateHash
{
public:
    void Add(std::int64_t value_)
    {
        // Feeds all eight bytes, lowest first, so small and negative values count in full. The -1
        // for a unit without a tile goes in as eight bytes of 0xFF.
        for (int i = 0; i < 8; ++i)
        {
            _hash ^= static_cast<std::uint64_t>(value_ >> (8 * i)) & 0xFFu;
            _hash *= 1099511628211ull;
        }
    }
    std::uint64_t value() const { return _hash; }

private:
    // The standard 64-bit start value of FNV-1a; the factor above is its 64-bit prime. Changing
    // either one changes the recorded hash.
    std::uint64_t _hash = 14695981039346656037ull;
};

// Each player turn plays the deck in order onto free spawners while MP lasts, then ends the turn.
std::uint64_t PlayScriptedBattle(BattleFlowTest& test_, TurnLogic& turns_, GameLogicAbstract& logic_,
                                 const std::function<bool(const std::function<bool()>&, int)>& stepUntil_,
                                 const std::function<AvatarUnit*(int, int)>& play_, int& turnsPlayed_)
{
    (void)test_;
    StateHash hash;
    // Number of the last turn played. The wait below asks for a higher one, since otherwise the
    // same player turn could be played twice.
    int handled = 0;
    // The limit of 40 turns ends a battle that reaches no result.
    while (logic_.currentStateType() == GameLogicStateType::IN_GAME && turns_.turnNumber() < 40)
    {
        if (!stepUntil_(
                [&]
                {
                    // The battle can also end in the middle of an action, when no further player
                    // turn comes, so leaving IN_GAME ends the wait as well.
                    return logic_.currentStateType() != GameLogicStateType::IN_GAME ||
                           (turns_.turnLogicState() == TurnLogicStateType::PLAYER_TURN &&
                            turns_.turnNumber() > handled);
                },
                20000))
            break;
        if (logic_.currentStateType() != GameLogicStateType::IN_GAME)
            break;
        handled = turns_.turnNumber();
        const auto& deck = turns_.playerCardDeckList();
        // At most one try per row. The size of the deck is read anew for each try, and the check
        // for an empty deck also protects the modulo below from dividing by zero.
        for (int y = 0; y < 4 && logic_.currentMp() >= 1.0f && !deck.empty(); ++y)
        {
            // Card and row both shift with the turn. In turn 3 with y = 2 and a deck of 4, the sum
            // 5 gives card 1 and row 1. A row whose spawner is taken costs nothing, because Play()
            // then returns before spending MP.
            const CardData* card =
                deck[static_cast<std::size_t>((handled + y) % static_cast<int>(deck.size()))];
            play_(card->cardInfo()->id(), (handled + y) % 4);
        }
        for (const std::vector<AvatarUnit*>* side : {&AvatarManager::instance().playerActiveUnitList(),
                                                     &AvatarManager::instance().monsterActiveUnitList()})
        {
            for (const AvatarUnit* unit : *side)
            {
                hash.Add(unit->cardID());
                // Packs the tile into one number, (3,1) becoming 31. With rows 0 to 3 no two tiles
                // share a value.
                hash.Add(unit->currentTile() != nullptr
                             ? unit->currentTile()->tileX() * 10 + unit->currentTile()->tileY()
                             : -1);
                hash.Add(unit->stat().hp);
            }
        }
        turns_.ChangeTurnLogic(TurnLogicStateType::END_TURN);
    }
    hash.Add(turns_.turnNumber());
    hash.Add(static_cast<std::int64_t>(logic_.resultType()));
    hash.Add(AvatarManager::instance().playerBaseUnit()->stat().hp);
    hash.Add(AvatarManager::instance().monsterBaseUnit()->stat().hp);
    // Keeps two decimals of the MP as an integer, so 2.5 goes in as 250.
    hash.Add(static_cast<std::int64_t>(logic_.currentMp() * 100));
    turnsPlayed_ = turns_.turnNumber();
    return hash.value();
}

TEST_F(BattleFlowTest, AGoldenReplayEndsInTheSameState)
{
    std::vector<std::uint64_t> hashes;
    std::vector<int> turnCounts;
    std::vector<GameResultType> results;
    for (int run = 0; run < 2; ++run)
    {
        TearDown();
        SetUp();
        // Both runs must start from the same seed, set after SetUp() has put in its own.
        engine::Random::Seed(20261223);
        StartBattle(102);
        int turnsPlayed = 0;
        // StepUntil() and Play() are protected members of the fixture, so the free function
        // receives them as lambdas.
        hashes.push_back(PlayScriptedBattle(
            *this, turns(), logic(),
            [&](const std::function<bool()>& p_, int n_) { return StepUntil(p_, n_); },
            [&](int id_, int y_) { return Play(id_, y_); }, turnsPlayed));
        turnCounts.push_back(turnsPlayed);
        results.push_back(logic().resultType());
    }
    // Compares the runs with each other before the recorded value. A difference here means that
    // something other than seed, script and tables influences the battle, such as state left over
    // from the first run; if only the recorded hash differs, the rules or the tables have changed.
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_EQ(turnCounts[0], turnCounts[1]);
    // Shows that the battle came to a real end and did not just run into the limit on turns or
    // frames.
    EXPECT_NE(results[0], GameResultType::NONE);
    // The recorded outcome of this script on these tables; a rule change shows here first.
    EXPECT_EQ(hashes[0], 3215850514396337031ull)
        << "turns " << turnCounts[0] << " result " << static_cast<int>(results[0]);
}

} // namespace
} // namespace mf::test
