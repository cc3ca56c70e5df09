// lobby-battle-shot: renders the battle menu or the ranking battle menu offscreen with a sample
// player, for looking at them without the lobby scene.
//   lobby-battle-shot --resources DIR --screen battle|ranking --size 1280x720 --out FILE

#include "app/LocalPrefsManager.h"
#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "engine/Engine.h"
#include "engine/platform/Backend.h"
#include "lobby/UILayerLobbyBattle.h"
#include "lobby/UILayerLobbyRankingBattle.h"
#include "lobby/UILobbyBattleTemplates.h"
#include "quest/QuestManager.h"
#include "tables/TableManager.h"
#include "tables/TextSource.h"
#include "ui/UIBuilder.h"
#include "ui/UIManager.h"
#include "ui/UITemplates.h"
#include "user/IOProcessManager.h"
#include "user/LocalRecordStore.h"
#include "user/UserLocal.h"
#include "user/UserManager.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

// Runs frames until the record pipeline is idle, with at least one frame and at most 200. The
// quests are updated before the pipeline, so a request they make in a frame is already counted
// when the idle check runs. Reaching the limit is not reported to the caller.
void Pump(engine::Engine& engine_)
{
    mf::IOProcessManager& pipeline = mf::IOProcessManager::instance();
    for (int i = 0; i < 200; ++i)
    {
        engine_.Step();
        mf::QuestManager::instance().Update();
        pipeline.Update();
        if (pipeline.GetWaitingQueCount() == 0 && !pipeline.IsWaitingForResponse())
            break;
    }
}

} // namespace

// Builds by hand the part of the application that the two menus need, in the order in which the
// pieces depend on each other, then takes the picture and tears everything down. Exits with 2 on a
// bad argument and 1 without a backend or a written picture.
int main(int argc, char** argv)
{
    std::string resources = "resources";
    std::string out = "lobby-battle.png";
    std::string screen = "battle";
    int width = 1280, height = 720;
    for (int i = 1; i < argc; ++i)
    {
        const bool more = i + 1 < argc;
        // The value is consumed by the increment inside the assignment, so the loop's own step
        // then moves on to the next option.
        if (std::strcmp(argv[i], "--resources") == 0 && more)
            resources = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && more)
            out = argv[++i];
        else if (std::strcmp(argv[i], "--screen") == 0 && more)
            screen = argv[++i];
        else if (std::strcmp(argv[i], "--size") == 0 && more &&
                 std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2)
            ++i;
        else
        {
            std::fprintf(stderr,
                         "usage: lobby-battle-shot --resources DIR --screen battle|ranking --size WxH "
                         "--out FILE\n");
            return 2;
        }
    }
    engine::EngineOptions options = engine::OffscreenEngineOptions(resources, width, height);
    if (!options.backend)
        return 1;
    // Named after the process id, so that the sample records of one run are not found by another.
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() / ("lobby-battle-shot-" + std::to_string(::getpid()));
    int status = 0;
    {
        engine::Engine engine(std::move(options));
        // The quests count only in the lobby.
        engine.RegisterScene("LobbyScene", [](engine::Scene&) {});
        engine.LoadScene("LobbyScene");
        engine.Step();
        // The store is opened before the record pipeline and the users start, since the records
        // read further down come from it.
        mf::LocalPrefsManager::instance().OpenStore(store.string());
        mf::TableManager::instance().Initialize(mf::DirectoryTextSource(resources));
        mf::RegisterUITemplates(engine.GetAssets());
        mf::RegisterLobbyBattleTemplates(engine.GetAssets());
        mf::ResourceManager::instance().Initialize();
        mf::UIManager::instance().Initialize();
        engine::Object* rootObject = engine::Object::Create("UIRoot");
        auto* root = rootObject->AddComponent<toolkit::UIRoot>();
        toolkit::UIRoot::InstallDrawCallback(engine);
        // With no lobby scene running, the UI manager has to be told the scene type and the root
        // here.
        mf::UIManager::instance().Reset(mf::SceneType::LOBBY, root, root, nullptr);
        // The lobby's backdrop, which the lobby scene draws below its menus.
        mf::UIBuilder::Rect(*mf::UIBuilder::Object("Backdrop", rootObject), 4096, 4096, {58, 120, 160, 255});

        mf::IOProcessManager::instance().Initialize();
        mf::UserManager::instance().Initialize();
        mf::QuestManager::instance().Initialize();
        mf::QuestManager::instance().StartLobby();
        // The read is answered over later frames, so Pump has to run before the local user's data
        // is changed below.
        mf::IOProcessManager::instance().ReadDataAll();
        Pump(engine);
        mf::UserLocal& user = *mf::UserManager::instance().localUser();
        if (screen == "ranking")
        {
            // The sample rank goes into the store and is read back through the pipeline, so it
            // reaches the user by the same path as a saved one.
            mf::LocalRecordStore::Save(mf::LocalPrefsManager::Key::IOP_RANK, mf::IOPRankData{42, 12});
            mf::IOProcessManager::instance().ReadData(mf::IOProcessType::RANK, nullptr);
            user.mission().ClearGameWave(12);
            mf::QuestManager::instance().TriggerQuest(mf::QuestTaskType::WAVE_MISSION_CLEAR);
            // One Pump ends at the first idle frame, and a quest's progress may cause further
            // requests after that. Repeating it gives the quests at least five frames.
            for (int i = 0; i < 5; ++i)
                Pump(engine);
            auto* layer = mf::UILayerLobbyRankingBattle::Create(rootObject);
            mf::UIManager::instance().AddLayer(layer, false);
            mf::UIManager::instance().ShowLayer(mf::UILayerType::LOBBY_RANKING_BATTLE);
        }
        else
        {
            // Chapter 2 cleared up to stage 3, so the picture holds cleared stages, the open stage
            // 4 and locked ones. It is set before the layer is shown, which picks its chapter from
            // it.
            const mf::IOPMissionData mission{2, 3, 0};
            user.mission().ResetFromServer(&mission);
            auto* layer = mf::UILayerLobbyBattle::Create(rootObject);
            mf::UIManager::instance().AddLayer(layer, false);
            mf::UIManager::instance().ShowLayer(mf::UILayerType::LOBBY_BATTLE);
        }
        Pump(engine);
        // Further frames let the shown menu settle before it is captured.
        engine.Run(30);
        status = engine.GetBackend()->SaveScreenshot(out) ? 0 : 1;
        // The managers are closed inside the block, while the engine that owns their objects is
        // still alive. The preferences and tables follow once the engine is gone.
        mf::QuestManager::instance().UnInitialize();
        mf::IOProcessManager::instance().UnInitialize();
        mf::UserManager::instance().Reset();
        mf::UIManager::instance().DestroyLayer();
        mf::SoundManager::instance().UnInitialize();
        mf::ResourceManager::instance().UnInitialize();
    }
    mf::LocalPrefsManager::instance().UnInitialize();
    mf::TableManager::instance().UnInitialize();
    std::error_code ignored;
    // The overload with an error code does not throw, so a folder that cannot be removed leaves
    // the exit status as the screenshot set it.
    std::filesystem::remove_all(store, ignored);
    return status;
}
