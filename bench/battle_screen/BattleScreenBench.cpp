// The cost of one battle frame on screen with a full board: the rules, the units' drawings, the
// hand and the HUD, and the draw lists of every UI root.

#include "app/FxManager.h"
#include "app/LogFile.h"
#include "app/ObjectPoolManager.h"
#include "app/ResourceManager.h"
#include "battle/AvatarUnit.h"
#include "battle/BattlePlayer.h"
#include "battle/BuffData.h"
#include "battle/CardData.h"
#include "battle/CardGroupData.h"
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

// Every character card of the tables, grouped as the inventory groups them; nothing is recorded.
class BenchPlayer final : public IBattlePlayer
{
public:
    BenchPlayer()
    {
        for (const auto& [id, row] : TableManager::instance().characterCardTable()->GetInfoEnumerator())
        {
            if (row->type() != CharacterCardType::CHARACTER)
                continue;
            auto& group = _groups[row->groupID()];
            if (!group)
            {
                group = std::make_unique<CardGroupData>();
                group->Initialize(row->groupID(), true);
            }
            auto card = std::make_unique<CardData>();
            card->Initialize(row);
            card->SetCardGroupData(group.get());
            group->AddCard(card.get());
            _list.push_back(card.get());
            _cards.push_back(std::move(card));
        }
    }
    const std::vector<CardData*>& GetInventoryCards() const override { return _list; }
    int GetEquipCardGroupCount() const override { return 0; }
    void ClearGameScenario(int, int) override {}
    void ClearGameWave(int) override {}
    void AddRewardData(GameReward&) override {}
    void SendGameResultLog(GameResultType) override {}
    void TriggerWaveMissionClear() override {}

private:
    std::vector<std::unique_ptr<CardData>> _cards;
    std::map<int, std::unique_ptr<CardGroupData>> _groups;
    std::vector<CardData*> _list;
};

void BM_BattleScreenFrameFullBoard(benchmark::State& state_)
{
    LogFile::ClearLog();
    ObjectPoolManager::RegistObjectPool<FomulaData>(40);
    ObjectPoolManager::RegistObjectPool<BuffData>(100);
    ObjectPoolManager::RegistObjectPool<MoveSearchData>(40);
    TableManager::instance().Initialize(DirectoryTextSource(MF_CONTENT_DIR));
    {
        engine::EngineOptions options;
        options.frameTime = std::make_unique<engine::FixedFrameTime>(1.0 / 60.0);
        engine::Engine engine(std::move(options));
        RegisterUITemplates(engine.GetAssets());
        ResourceManager::instance().Initialize();
        UIManager::instance().Initialize();
        engine::Random::Seed(1);
        BenchPlayer player;
        GameManager::instance().SetPlayer(&player);
        GameScene::SetStartStage(std::nullopt);
        GameScene* scene = GameScene::Build();
        for (int i = 0; i < 600 && !(scene->isStarted() &&
                                     GameManager::instance().gameLogic()->turnLogic()->turnLogicState() ==
                                         TurnLogicStateType::PLAYER_TURN);
             ++i)
            engine.Step();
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
            CardData* card = tile.tileX() < board.tileCountX() / 2 || monster == nullptr
                                 ? hand[static_cast<std::size_t>(units) % hand.size()]
                                 : monster;
            units += free->OnSpawn(card) != nullptr ? 1 : 0;
        }
        for (int i = 0; i < 60; ++i)
            engine.Step();
        for (auto _ : state_)
        {
            engine.Step();
            for (toolkit::UIRoot* root : toolkit::UIRoot::Roots())
                benchmark::DoNotOptimize(root->BuildDrawList());
        }
        state_.counters["units"] = units;
        engine::Object::Destroy(&scene->GetObject());
        engine.Step();
        UIManager::instance().DestroyLayer();
        GameManager::instance().UnInitialize();
        FxManager::instance().Reset();
        ResourceManager::instance().UnInitialize();
    }
    ObjectPoolManager::UnRegistObjectPools();
    TableManager::instance().UnInitialize();
}
BENCHMARK(BM_BattleScreenFrameFullBoard)->Unit(benchmark::kMicrosecond);

} // namespace
