// mergefront-battle-shot: plays a battle offscreen with the simulator's player and writes a
// screenshot, for looking at the battle screen without the lobby: at a given frame of the battle
// (units, the hand, damage numbers in flight), once the battle has ended and its result shows, or on
// a set board that shows every kind of unit drawing at once.
//   mergefront-battle-shot --stage ID (--frames N | --result | --board [--deck-popup]) --out FILE
//                          [--seed S] [--size WxH] [--language ko|en|ja|es] [--resources DIR]

#include "app/ApplicationManager.h"
#include "battle/AvatarManager.h"
#include "battle/AvatarUnit.h"
#include "battle/BattlePlayer.h"
#include "battle/CardData.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/TileSearcher.h"
#include "battle/TileView.h"
#include "battle/TurnLogic.h"
#include "battle/view/GameScene.h"
#include "battle/view/UILayerGame.h"
#include "battle/view/UILayerGameUI.h"
#include "battle/view/UIWaitingCardBoardView.h"
#include "engine/Engine.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/platform/Backend.h"
#include "game/sim/SimPolicy.h"
#include "tables/AITables.h"
#include "tables/CharacterCardTable.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

constexpr const char* USAGE =
    "usage: mergefront-battle-shot --stage ID (--frames N | --result | --board [--deck-popup]) --out FILE\n"
    "                              [--seed S] [--size WxH] [--language ko|en|ja|es] [--resources DIR]\n"
    "  --frames     shoot at this frame of the battle (60 a second)\n"
    "  --result     play the battle out and shoot once the result screen has settled\n"
    "  --board      in the first player turn, set Keepers of grades 1 to 3, a buffer, a unit turned\n"
    "               over and targeted units on the board, hurt both bases, and shoot\n"
    "  --deck-popup on the set board, with the deck popup open\n"
    "  --language   the texts' language (default en)\n";

// Frames a set board is given for its units to fade in and turn over, and its banner to go.
constexpr int BOARD_SETTLE_FRAMES = 150;
// Frames the result screen is given to play its entrance before the shot.
constexpr int RESULT_SETTLE_FRAMES = 150;
// A battle still running after this many frames is broken (about an hour at 60 a second).
constexpr std::uint64_t MAX_BATTLE_FRAMES = 60 * 60 * 60;

class ShotPlayer final : public engine::Component
{
public:
    mf::GameScene* scene = nullptr;
    void Update() override
    {
        if (scene != nullptr)
            mf::sim::PlayTurnStep(*scene);
    }
};

// A card of the inventory of this grade and job, not one of skip_; null when there is none.
mf::CardData* FindCard(int grade_, mf::AIJobType job_, const std::vector<int>& skipGroups_)
{
    const mf::IBattlePlayer* player = mf::GameManager::instance().player();
    if (player == nullptr)
        return nullptr;
    for (mf::CardData* card : player->GetInventoryCards())
    {
        const mf::CharacterCardTableInfo* info = card->cardInfo();
        if (info == nullptr || info->type() != mf::CharacterCardType::CHARACTER || info->grade() != grade_ ||
            card->aiAtkInfo() == nullptr || card->aiAtkInfo()->jobType() != job_ ||
            std::find(skipGroups_.begin(), skipGroups_.end(), info->groupID()) != skipGroups_.end())
            continue;
        return card;
    }
    return nullptr;
}

// Every kind of unit drawing on one board: grades 1 to 3, a buffer with its button lit, a unit showing
// its back, a Murk under attack and a Keeper about to be healed, both bases hurt.
bool SetBoard(mf::GameScene& scene_)
{
    mf::TileSearcher& board = scene_.field().tileSearcher();
    std::vector<int> used;
    auto put = [&](int grade_, mf::AIJobType job_, int x_, int y_) -> mf::AvatarUnit*
    {
        mf::CardData* card = FindCard(grade_, job_, used);
        mf::TileView* tile = board.GetTile(x_, y_);
        if (card == nullptr || tile == nullptr || tile->avatarOnTile() != nullptr)
            return nullptr;
        used.push_back(card->cardInfo()->groupID());
        return tile->OnSpawn(card);
    };
    mf::AvatarUnit* buffer = put(1, mf::AIJobType::BUFFER, 0, 0);
    mf::AvatarUnit* first = put(1, mf::AIJobType::BASIC, 1, 0);
    mf::AvatarUnit* second = put(2, mf::AIJobType::BASIC, 2, 1);
    mf::AvatarUnit* third = put(3, mf::AIJobType::BASIC, 3, 2);
    mf::AvatarUnit* turned = put(2, mf::AIJobType::BASIC, 1, 3);
    if (buffer == nullptr || first == nullptr || second == nullptr || third == nullptr || turned == nullptr)
        return false;
    // Two Murk of the table's first rows, the nearer one under attack.
    int murks = 0;
    for (const auto& [id, row] : mf::TableManager::instance().characterCardTable()->GetInfoEnumerator())
    {
        if (row->type() != mf::CharacterCardType::MONSTER || murks == 2)
            continue;
        mf::TileView* tile = board.GetTile(murks == 0 ? 4 : 6, murks == 0 ? 2 : 0);
        mf::CardData* card = scene_.gameLayer() != nullptr
                                 ? mf::GameManager::instance().gameLogic()->turnLogic()->GetEnemyCardData(id)
                                 : nullptr;
        if (tile != nullptr && card != nullptr && tile->avatarOnTile() == nullptr &&
            tile->OnSpawn(card) != nullptr)
            ++murks;
    }
    turned->SetFront(false);
    first->SetTargetedByJob(mf::AIJobType::HEALER);
    first->stat().hp = std::max(1, first->stat().hp / 2);
    for (mf::AvatarUnit* murk : mf::AvatarManager::instance().monsterActiveUnitList())
    {
        murk->SetTargetedByJob(mf::AIJobType::BASIC);
        break;
    }
    for (mf::AvatarUnit* base :
         {mf::AvatarManager::instance().playerBaseUnit(), mf::AvatarManager::instance().monsterBaseUnit()})
        if (base != nullptr)
            base->stat().hp = std::max(1, base->stat().hp * 3 / 5);
    return true;
}

bool IsFirstTurnReady(mf::GameScene& scene_)
{
    const mf::GameLogicAbstract* logic = mf::GameManager::instance().gameLogic();
    const mf::UILayerGameUI* ui = scene_.gameUILayer();
    return scene_.isStarted() && logic != nullptr && logic->turnLogic() != nullptr &&
           logic->currentStateType() == mf::GameLogicStateType::IN_GAME &&
           logic->turnLogic()->turnLogicState() == mf::TurnLogicStateType::PLAYER_TURN && ui != nullptr &&
           ui->waitingCardBoardView() != nullptr &&
           ui->waitingCardBoardView()->IsCompleteRegisterAndMerge() && !ui->isBlocked();
}

bool IsResultShown()
{
    const mf::GameLogicAbstract* logic = mf::GameManager::instance().gameLogic();
    return logic != nullptr && logic->currentStateType() == mf::GameLogicStateType::RESULT;
}

} // namespace

int main(int argc, char** argv)
{
    std::string resources = MF_RESOURCE_DIR;
    std::string out;
    int width = 1280, height = 720, frames = 0, stage = -1;
    bool atResult = false;
    bool atBoard = false;
    bool deckPopup = false;
    std::string language = "en";
    unsigned long long seed = 1;
    for (int i = 1; i < argc; ++i)
    {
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
        else if (std::strcmp(argv[i], "--result") == 0)
            atResult = true;
        else if (std::strcmp(argv[i], "--board") == 0)
            atBoard = true;
        else if (std::strcmp(argv[i], "--deck-popup") == 0)
            deckPopup = true;
        else if (std::strcmp(argv[i], "--language") == 0 && more)
            language = argv[++i];
        else if (std::strcmp(argv[i], "--size") == 0 && more &&
                 std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2)
            ++i;
        else
        {
            std::fputs(USAGE, stderr);
            return 2;
        }
    }
    if (out.empty() || stage <= 0 || (atResult ? 1 : 0) + (atBoard ? 1 : 0) + (frames > 0 ? 1 : 0) != 1)
    {
        std::fputs(USAGE, stderr);
        return 2;
    }
    engine::EngineOptions options = engine::OffscreenEngineOptions(resources, width, height);
    if (!options.backend)
        return 1;
    int status = 0;
    {
        engine::Engine engine(std::move(options));
        engine::Random::Seed(seed);
        mf::RegisterGameScene(engine.GetScene());
        mf::GameScene::SetStartStage(stage);
        engine.LoadScene(mf::GameScene::SCENE_NAME);
        engine.Step();
        auto* player = engine::Object::Create("ShotPlayer")->AddComponent<ShotPlayer>();
        player->scene = engine.GetScene().FindComponent<mf::GameScene>(true);
        if (player->scene == nullptr)
        {
            std::fprintf(stderr, "mergefront-battle-shot: the game scene did not start\n");
            return 1;
        }
        // The option manager connects the texts to its own setting while the scene starts; the shot's
        // language replaces it once the scene stands.
        for (int i = 0; i < 10 && !player->scene->isStarted(); ++i)
            engine.Step();
        mf::StringTable::SetLanguageSource([language] { return language; });
        mf::UIManager::instance().RefreshAllUILayer();
        if (atBoard)
        {
            // The set board stands in the first player turn, with no one playing.
            mf::GameScene* scene = player->scene;
            player->SetEnabled(false);
            std::uint64_t waited = 0;
            while (!IsFirstTurnReady(*scene) && waited++ < MAX_BATTLE_FRAMES)
            {
                mf::sim::PlayTurnStep(*scene); // pages through a tutorial, plays no card
                engine.Step();
            }
            if (!IsFirstTurnReady(*scene) || !SetBoard(*scene))
            {
                std::fprintf(stderr, "mergefront-battle-shot: stage %d gave no board to set\n", stage);
                status = 1;
            }
            mf::UIManager::instance().RefreshAllUILayer();
            if (deckPopup)
                if (mf::UILayerGameUI* ui = scene->gameUILayer())
                    ui->OnClickDeck();
            engine.Run(BOARD_SETTLE_FRAMES);
        }
        else if (atResult)
        {
            std::uint64_t played = 0;
            while (!IsResultShown() && played++ < MAX_BATTLE_FRAMES)
                engine.Step();
            if (!IsResultShown())
            {
                std::fprintf(stderr, "mergefront-battle-shot: stage %d did not end\n", stage);
                status = 1;
            }
            engine.Run(RESULT_SETTLE_FRAMES);
        }
        else
            engine.Run(static_cast<uint64_t>(frames));
        if (status == 0)
            status = engine.GetBackend()->SaveScreenshot(out) ? 0 : 1;
        // The battle goes before the managers: its units still hold pooled records.
        engine::Object::Destroy(&player->scene->GetObject());
        engine.Step();
        if (mf::ApplicationManager::Exists())
            mf::ApplicationManager::instance()->Shutdown();
    }
    return status;
}
