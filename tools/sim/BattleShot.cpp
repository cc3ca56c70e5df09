// mergefront-battle-shot: plays a battle offscreen with the simulator's player and writes a
// screenshot, for looking at the battle screen without the lobby: at a given frame of the battle
// (units, the hand, damage numbers in flight), or once the battle has ended and its result shows.
//   mergefront-battle-shot --stage ID (--frames N | --result) --out FILE [--seed S] [--size WxH]
//                          [--resources DIR]

#include "SimPolicy.h"
#include "app/ApplicationManager.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/view/GameScene.h"
#include "engine/Engine.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/platform/Backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

constexpr const char* USAGE =
    "usage: mergefront-battle-shot --stage ID (--frames N | --result) --out FILE [--seed S] [--size WxH]\n"
    "                              [--resources DIR]\n"
    "  --frames     shoot at this frame of the battle (60 a second)\n"
    "  --result     play the battle out and shoot once the result screen has settled\n";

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
        else if (std::strcmp(argv[i], "--size") == 0 && more &&
                 std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2)
            ++i;
        else
        {
            std::fputs(USAGE, stderr);
            return 2;
        }
    }
    if (out.empty() || stage <= 0 || atResult == (frames > 0))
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
        if (atResult)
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
