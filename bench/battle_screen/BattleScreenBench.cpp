// The cost of one battle frame on screen with a full board: the rules, the units' drawings, the
// hand and the HUD, and the draw lists of every UI root.

#include "app/FxManager.h"
#include "app/LogFile.h"
#include "app/ObjectPoolManager.h"
#include "app/ResourceManager.h"
#include "battle/AllCardsPlayer.h"
#include "battle/AvatarUnit.h"
#include "battle/BuffData.h"
#include "battle/CardData.h"
#include "battle/FomulaData.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/MoveSearchData.h"
#include "battle/TurnLogic.h"
#include "battle/view/GameScene.h"
#include "battle/view/UILayerGameUI.h"
#include "battle/view/UIWaitingCardBoardView.h"
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "tables/CharacterCardTable.h"
#include "tables/TableManager.h"
#include "tables/TextSource.h"
#include "toolkit/UIRoot.h"
#include "ui/UIManager.h"
#include "ui/UITemplates.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <vector>

namespace
{

using namespace mf;

// Sets up the tables, pools, UI and scene by hand, brings the battle to a full board, then times
// engine steps together with the building of draw lists. Setup and teardown stay outside the timed
// loop.
void BM_BattleScreenFrameFullBoard(benchmark::State& state_)
{
    LogFile::ClearLog();
    ObjectPoolManager::RegistObjectPool<FomulaData>(40);
    ObjectPoolManager::RegistObjectPool<BuffData>(100);
    ObjectPoolManager::RegistObjectPool<MoveSearchData>(40);
    TableManager::instance().Initialize(DirectoryTextSource(MF_CONTENT_DIR));
    {
        // The inner block makes the engine and the player end before the pools and tables are
        // released below it.
        engine::EngineOptions options;
        options.frameTime = std::make_unique<engine::FixedFrameTime>(1.0 / 60.0);
        engine::Engine engine(std::move(options));
        RegisterUITemplates(engine.GetAssets());
        ResourceManager::instance().Initialize();
        UIManager::instance().Initialize();
        engine::Random::Seed(1);
        AllCardsPlayer player;
        player.Build();
        GameManager::instance().SetPlayer(&player);
        GameScene::SetStartStage(std::nullopt);
        GameScene* scene = GameScene::Build();
        // Waits for the player's turn for at most 600 steps, 10 seconds of game time, then goes on
        // either way. isStarted is tested first, so the game logic is not touched before the scene
        // has started.
        for (int i = 0; i < 600 && !(scene->isStarted() &&
                                     GameManager::instance().gameLogic()->turnLogic()->turnLogicState() ==
                                         TurnLogicStateType::PLAYER_TURN);
             ++i)
            engine.Step();
        // Two more seconds of game time pass before the board is filled.
        for (int i = 0; i < 120; ++i)
            engine.Step();
        // Every tile taken: players on the left half, monsters on the right.
        TurnLogic& turns = *GameManager::instance().gameLogic()->turnLogic();
        CardData* monster = nullptr;
        for (const auto& [id, row] : TableManager::instance().characterCardTable()->GetInfoEnumerator())
            if (row->type() == CharacterCardType::MONSTER && monster == nullptr)
                monster = turns.GetEnemyCardData(id);
        const std::vector<CardData*>& hand = turns.playerCardDeckList();
        TileSearcher& board = scene->field().tileSearcher();
        int units = 0;
        for (const TileView& tile : board.tiles())
        {
            auto* free = const_cast<TileView*>(&tile);
            if (free->avatarOnTile() != nullptr)
                continue;
            // The running count picks the card, so the hand is dealt in rotation: with 5 cards, a
            // count of 7 gives card 2. Without any monster row, the right half takes hand cards
            // too.
            CardData* card = tile.tileX() < board.tileCountX() / 2 || monster == nullptr
                                 ? hand[static_cast<std::size_t>(units) % hand.size()]
                                 : monster;
            // Only spawns that return a unit count; tiles already taken were skipped, so their
            // units are not in the figure.
            units += free->OnSpawn(card) != nullptr ? 1 : 0;
        }
        // One second of game time passes before timing starts.
        for (int i = 0; i < 60; ++i)
            engine.Step();
        for (auto _ : state_)
        {
            engine.Step();
            // Draw lists are built for every root after each step, and DoNotOptimize keeps the
            // compiler from dropping the unused results.
            for (toolkit::UIRoot* root : toolkit::UIRoot::Roots())
                benchmark::DoNotOptimize(root->BuildDrawList());
        }
        // Reports the units spawned during setup, not those still standing after the timed frames.
        state_.counters["units"] = units;
        // The extra step lets the engine act on the removal while the managers the scene used are
        // still up.
        engine::Object::Destroy(&scene->GetObject());
        engine.Step();
        UIManager::instance().DestroyLayer();
        // Runs while the player is still in scope, since GameManager was given its bare address.
        GameManager::instance().UnInitialize();
        FxManager::instance().Reset();
        ResourceManager::instance().UnInitialize();
    }
    ObjectPoolManager::UnRegistObjectPools();
    TableManager::instance().UnInitialize();
}
BENCHMARK(BM_BattleScreenFrameFullBoard)->Unit(benchmark::kMicrosecond);

} // namespace
