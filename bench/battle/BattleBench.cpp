// Battles per second with no screen, and the cost of one frame with every tile taken.

#include "app/ObjectPoolManager.h"
#include "app/SystemMessageManager.h"
#include "battle/AllCardsPlayer.h"
#include "battle/AvatarManager.h"
#include "battle/AvatarUnit.h"
#include "battle/BattleField.h"
#include "battle/BuffData.h"
#include "battle/CardData.h"
#include "battle/FomulaData.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/GameReward.h"
#include "battle/MoveSearchData.h"
#include "battle/TurnLogic.h"
#include "engine/Engine.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "tables/CharacterCardTable.h"
#include "tables/TableManager.h"
#include "tables/TextSource.h"
#include "tables/WorldMapTables.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace
{

using namespace mf;

// Passes the engine's three update phases on to GameManager, so calling Step on the engine is all
// it takes to advance a battle. Without this component in the scene, the loops below would step an
// engine that never runs the rules.
class Driver final : public engine::Component
{
public:
    void FixedUpdate() override { GameManager::instance().FixedUpdateCustom(); }
    void Update() override { GameManager::instance().UpdateCustom(); }
    void LateUpdate() override { GameManager::instance().LateUpdateCustom(); }
};

// Holds what a battle without a screen needs. One session can run many battles, as long as each
// Begin is matched by an End before the next Begin.
struct Session
{
    // frameSeconds_ is the game time that one Step advances, whatever the real time spent: 0.1
    // gives 10 steps per game second, 1/60 gives 60.
    Session(double frameSeconds_)
    {
        ObjectPoolManager::RegistObjectPool<FomulaData>(40);
        ObjectPoolManager::RegistObjectPool<BuffData>(100);
        ObjectPoolManager::RegistObjectPool<MoveSearchData>(40);
        // The tables come before the player, because Build takes its characters from them.
        TableManager::instance().Initialize(DirectoryTextSource(MF_CONTENT_DIR));
        engine::EngineOptions options;
        options.frameTime = std::make_unique<engine::FixedFrameTime>(frameSeconds_);
        engine = std::make_unique<engine::Engine>(std::move(options));
        engine->GetScene().CreateObject("battle")->AddComponent<Driver>();
        // Every character of the tables, none equipped: the deck takes the first grades (then trims).
        player = std::make_unique<AllCardsPlayer>();
        player->Build();
        // GameManager gets a bare pointer and the session keeps ownership, so the player has to
        // stay alive until UnInitialize has run in the destructor.
        GameManager::instance().SetPlayer(player.get());
    }
    // Tears down in reverse order of setup. The engine is reset by hand because members are
    // destroyed only after this body ends, when the pools and tables would already be gone.
    ~Session()
    {
        GameManager::instance().UnInitialize();
        engine.reset();
        ObjectPoolManager::UnRegistObjectPools();
        TableManager::instance().UnInitialize();
    }

    // The logic must be set first, since the map info is given to whatever gameLogic() returns,
    // and the scene begins only once both are in place.
    void Begin(int worldMapID_)
    {
        GameManager& game = GameManager::instance();
        game.SetGameLogic(game.CreateGameLogic(GameModeType::SCENARIO));
        game.gameLogic()->SetWorldMapInfo(TableManager::instance().worldMapTable()->GetInfo(worldMapID_));
        game.BeginGameScene(field);
    }
    void End() { GameManager::instance().EndGameScene(field); }

    // The simple policy: fill free spawners with deck cards while MP lasts, then end the turn.
    int PlayToTheEnd(int maxTurns_)
    {
        // Fetched anew on each call, because Begin creates a new logic for every battle.
        GameLogicAbstract& logic = *GameManager::instance().gameLogic();
        TurnLogic& turns = *logic.turnLogic();
        // The last turn number already played. A turn can stay in PLAYER_TURN for several steps,
        // and this keeps the policy from acting twice in it. Starting at 0, it lets turn 1 be the
        // first one played.
        int handled = 0;
        while (logic.currentStateType() == GameLogicStateType::IN_GAME && turns.turnNumber() <= maxTurns_)
        {
            if (turns.turnLogicState() == TurnLogicStateType::PLAYER_TURN && turns.turnNumber() > handled)
            {
                handled = turns.turnNumber();
                const auto& deck = turns.playerCardDeckList();
                for (TileView* tile : logic.tileSearcher()->playerSpawnTileList())
                {
                    // Asked again for each tile. Nothing else in this loop looks at the MP, so
                    // stopping when it runs out rests on CanSpawn. The empty test protects the
                    // random index below, which needs at least one card.
                    if (deck.empty() ||
                        tile->CanSpawn(TileType::PLAYER_SPAWNER, false) != SpawnResultType::POSSIBLE)
                        continue;
                    // The policy pays the MP itself, one per card whichever card is drawn.
                    logic.AddMp(-1.0f);
                    tile->OnSpawn(deck[static_cast<std::size_t>(
                        engine::Random::Range(0, static_cast<int>(deck.size())))]);
                }
                turns.ChangeTurnLogic(TurnLogicStateType::END_TURN);
            }
            // Steps outside the test above, so the enemy's turn and the other states also move on.
            engine->Step();
        }
        // A battle cut off by the limit returns the first number past it: with maxTurns_ at 60,
        // that is 61.
        return turns.turnNumber();
    }

    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<AllCardsPlayer> player;
    BattleField field;
};

// An iteration is one whole battle, Begin and End included, while the session's setup stays
// untimed. The seed is set once, so successive battles differ but the sequence starts the same in
// every run.
void BM_HeadlessBattle(benchmark::State& state_)
{
    Session session(0.1);
    engine::Random::Seed(1);
    int64_t turns = 0;
    for (auto _ : state_)
    {
        session.Begin(static_cast<int>(state_.range(0)));
        turns += session.PlayToTheEnd(60);
        session.End();
    }
    // kIsRate divides the count by the measured time: 50 battles in 2 seconds show as 25.
    state_.counters["battles_per_second"] =
        benchmark::Counter(static_cast<double>(state_.iterations()), benchmark::Counter::kIsRate);
    state_.counters["mean_turns"] = static_cast<double>(turns) / static_cast<double>(state_.iterations());
}
// The arguments are world map IDs, handed to Begin.
BENCHMARK(BM_HeadlessBattle)->Arg(101)->Arg(105)->Unit(benchmark::kMillisecond);

// One frame with every tile taken, units walking their actions.
void BM_FullBoardFrame(benchmark::State& state_)
{
    Session session(1.0 / 60.0);
    engine::Random::Seed(2);
    session.Begin(101);
    GameLogicAbstract& logic = *GameManager::instance().gameLogic();
    TurnLogic& turns = *logic.turnLogic();
    TileSearcher& board = *logic.tileSearcher();
    const auto& deck = turns.playerCardDeckList();
    CardData* monster = nullptr;
    // The first MONSTER row found fills the whole enemy half; the null test keeps later rows from
    // replacing it.
    for (const auto& [id, row] : TableManager::instance().characterCardTable()->GetInfoEnumerator())
        if (row->type() == CharacterCardType::MONSTER && monster == nullptr)
            monster = turns.GetEnemyCardData(id);
    // Bases that never fall, so the board stays in play.
    for (AvatarUnit* base :
         {AvatarManager::instance().playerBaseUnit(), AvatarManager::instance().monsterBaseUnit()})
        base->stat().hp = base->stat().maxHp = 1 << 30;
    // Tops up the empty tiles and leaves standing units alone, so it serves both the first fill
    // and the later ones.
    const auto refill = [&]
    {
        for (const TileView& tile : board.tiles())
        {
            // tiles() is walked as const, but OnSpawn changes the tile.
            auto* free = const_cast<TileView*>(&tile);
            if (free->avatarOnTile() != nullptr)
                continue;
            // Spawns directly, with no CanSpawn test and no MP cost. With 7 columns, 0 to 2 get
            // deck cards and 3 to 6 the monster. The row picks the card: a deck of 3 gives rows 0
            // to 3 the cards 0, 1, 2, 0.
            free->OnSpawn(tile.tileX() < board.tileCountX() / 2
                              ? deck[static_cast<std::size_t>(tile.tileY()) % deck.size()]
                              : monster);
        }
    };
    refill();
    for (int i = 0; i < 60; ++i)
        session.engine->Step();
    int frame = 0;
    for (auto _ : state_)
    {
        // Every unit acts at once, far more than a turn ever asks of one frame.
        for (AvatarUnit* unit : AvatarManager::instance().playerActiveUnitList())
            if (!unit->isPlayingAction())
                unit->PlayAction();
        // A unit in the middle of an action is skipped, so its action runs on over several frames
        // instead of restarting in each.
        for (AvatarUnit* unit : AvatarManager::instance().monsterActiveUnitList())
            if (!unit->isPlayingAction())
                unit->PlayAction();
        session.engine->Step();
        // Fallen units are replaced every 30 frames, half a second of game time, so the board can
        // thin out in between.
        if (++frame % 30 == 0)
        {
            // Spawning is kept out of the time per frame.
            state_.PauseTiming();
            refill();
            state_.ResumeTiming();
        }
    }
    state_.counters["units"] = static_cast<double>(AvatarManager::instance().playerActiveUnitList().size() +
                                                   AvatarManager::instance().monsterActiveUnitList().size());
    // A 0 here means the battle had ended before the last frame, so the frame time does not
    // describe a board in play throughout.
    state_.counters["in_game"] = logic.currentStateType() == GameLogicStateType::IN_GAME ? 1 : 0;
    session.End();
}
BENCHMARK(BM_FullBoardFrame)->Unit(benchmark::kMicrosecond);

} // namespace
