// battle-screen-shot: plays a battle offscreen with a simple hand (every card onto a free spawner,
// then the end of the turn) and writes a screenshot, for looking at the battle screen without the
// lobby.
//   battle-screen-shot --resources DIR --stage ID --frames N --out FILE [--result win|lose] [--seed S]

#include "app/ApplicationManager.h"
#include "battle/AvatarManager.h"
#include "battle/AvatarUnit.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/TurnLogic.h"
#include "battle/view/GameScene.h"
#include "battle/view/UILayerGame.h"
#include "battle/view/UILayerGameUI.h"
#include "battle/view/UIWaitingCardBoardView.h"
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/platform/Backend.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{

// Plays the player's side: every card onto a free spawner, then the end of the turn; at the given
// turn it fells a base so that the result shows.
class ShotPlayer final : public engine::Component
{
public:
    // Set by main after the component is added; while it is null, Update does nothing.
    mf::GameScene* scene = nullptr;
    // Empty lets the battle run its course; "win" fells the monster base, and any other text the
    // player base, so main filters the values first.
    std::string result;
    int resultTurn = 2;

    // Runs once per frame and keeps no progress of its own: it reads the battle's state anew and
    // simply returns until there is something to do.
    void Update() override
    {
        mf::GameLogicAbstract* logic = mf::GameManager::instance().gameLogic();
        if (scene == nullptr || !scene->isStarted() || logic == nullptr || logic->turnLogic() == nullptr ||
            logic->currentStateType() != mf::GameLogicStateType::IN_GAME)
            return;
        mf::TurnLogic& turns = *logic->turnLogic();
        mf::UILayerGameUI* ui = scene->gameUILayer();
        mf::UIWaitingCardBoardView* board = ui != nullptr ? ui->waitingCardBoardView() : nullptr;
        // Merges change the hand, so cards are played only once registering and merging have
        // finished and the UI takes input.
        if (turns.turnLogicState() != mf::TurnLogicStateType::PLAYER_TURN || board == nullptr ||
            !board->IsCompleteRegisterAndMerge() || ui->isBlocked())
            return;
        // From this turn on the method returns before the card loop, so no more cards are played
        // and the turn is not ended again.
        if (!result.empty() && turns.turnNumber() >= resultTurn)
        {
            mf::AvatarManager& units = mf::AvatarManager::instance();
            mf::AvatarUnit* base = result == "win" ? units.monsterBaseUnit() : units.playerBaseUnit();
            // Setting hp to 0 makes this test fail on later frames, so Die is called once for the
            // base.
            if (base != nullptr && !base->isDeath() && base->stat().hp > 0)
            {
                base->stat().hp = 0;
                base->Die(false);
            }
            return;
        }
        for (mf::TileView* tile : scene->field().tileSearcher().playerSpawnTileList())
        {
            // Checked again for each tile, since a drop can use up a card and MP. With 2 MP and
            // three cards, two drops at 1 MP each leave 0 and the loop stops.
            if (board->useCardViewList().empty() || logic->currentMp() < 1.0f)
                break;
            if (tile->avatarOnTile() == nullptr)
                board->DropCard(*board->useCardViewList().back(),
                                scene->gameLayer()->TileWorldPosition(*tile));
        }
        // If the drops set cards in motion, the turn stays open and a later frame ends it.
        if (!board->IsPlayingCardMotion())
            ui->OnClickEndTurn();
    }
};

} // namespace

// Returns 0 once the screenshot is saved, 1 when the backend or the screenshot fails, and 2 for
// bad arguments.
int main(int argc, char** argv)
{
    std::string resources = "resources";
    std::string out = "battle.png";
    std::string result;
    // A stage of 0 or less, which is also what atoi gives for text without digits, leaves the
    // scene's start stage unset.
    int width = 1280, height = 720, frames = 600, stage = -1;
    unsigned long long seed = 1;
    for (int i = 1; i < argc; ++i)
    {
        // A flag given last has no value to read, so it falls through to the usage message.
        const bool more = i + 1 < argc;
        if (std::strcmp(argv[i], "--resources") == 0 && more)
            resources = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && more)
            out = argv[++i];
        else if (std::strcmp(argv[i], "--frames") == 0 && more)
            frames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--stage") == 0 && more)
            stage = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && more)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--result") == 0 && more)
            result = argv[++i];
        else if (std::strcmp(argv[i], "--size") == 0 && more &&
                 std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2)
            ++i;
        else
        {
            // A half-read size ends here too: "--size 800" fills only the width, sscanf returns 1,
            // and the run stops instead of going on at 800x720.
            std::fprintf(stderr, "usage: battle-screen-shot --resources DIR --stage ID --frames N --out FILE "
                                 "[--size WxH] [--result win|lose] [--seed S]\n");
            return 2;
        }
    }
    if (!result.empty() && result != "win" && result != "lose")
    {
        std::fprintf(stderr, "battle-screen-shot: --result takes win or lose\n");
        return 2;
    }
    engine::BackendSettings settings;
    settings.kind = engine::BackendKind::OFFSCREEN;
    settings.width = width;
    settings.height = height;
    settings.resourceDir = resources;
    settings.sound = false;
    auto backend = engine::CreateBackend(settings);
    if (!backend)
        return 1;
    engine::EngineOptions options;
    options.backend = std::move(backend);
    options.resourceRoot = resources;
    // Declared outside the block so that the result outlives the engine, which is destroyed at the
    // closing brace.
    int status = 0;
    {
        engine::Engine engine(std::move(options));
        engine::Random::Seed(seed);
        mf::RegisterGameScene(engine.GetScene());
        if (stage > 0)
            mf::GameScene::SetStartStage(stage);
        engine.LoadScene(mf::GameScene::SCENE_NAME);
        engine.Step();
        auto* player = engine::Object::Create("ShotPlayer")->AddComponent<ShotPlayer>();
        player->scene = engine.GetScene().FindComponent<mf::GameScene>(true);
        player->result = result;
        // Zero or negative counts become one frame; without the check, -1 would turn into a huge
        // unsigned count.
        engine.Run(static_cast<uint64_t>(frames > 0 ? frames : 1));
        // Must come before the teardown below, while the battle is still in the scene.
        status = engine.GetBackend()->SaveScreenshot(out) ? 0 : 1;
        // The battle goes before the managers: its units still hold pooled records.
        if (player->scene != nullptr)
            engine::Object::Destroy(&player->scene->GetObject());
        engine.Step();
        if (mf::ApplicationManager::Exists())
            mf::ApplicationManager::instance()->Shutdown();
    }
    return status;
}
