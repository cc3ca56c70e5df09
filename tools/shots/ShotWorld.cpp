#include "ShotWorld.h"

#include "app/ApplicationManager.h"
#include "app/LoadingScene.h"
#include "app/LocalPrefsManager.h"
#include "app/OptionManager.h"
#include "app/StartScreen.h"
#include "battle/view/GameScene.h"
#include "engine/core/Random.h"
#include "engine/time/UtcClock.h"
#include "game/ScreenWiring.h"
#include "lobby/LobbyScene.h"
#include "lobby/TitleScene.h"
#include "quest/QuestManager.h"
#include "server/ServerManager.h"
#include "server/ServerSettings.h"
#include "ui/UIManager.h"
#include "user/FirstLobbyRead.h"
#include "user/IOProcessManager.h"
#include "user/LocalRecordStore.h"
#include "user/UserCardInventory.h"
#include "user/UserManager.h"

#include <unistd.h>

namespace mf::shots
{

namespace
{

// A fixed day, so timers and daily limits show the same on every run.
constexpr int64_t SHOT_DAY_UNIX_MS = 1'780'000'000'000;
// Frames a scene is given to start (its first-entry read included) before it counts as broken.
constexpr int MAX_START_FRAMES = 600;
// Nothing can listen on port 0: every request fails at once and the game stays on local records.
constexpr const char* NO_BACKEND = "http://127.0.0.1:0";
// The battle screens show chapter 1, stage 2: a battle without the first stage's tutorial in front.
constexpr int BATTLE_STAGE = 102;

bool SceneStarted(engine::Engine& engine_, const std::string& sceneName_)
{
    engine::Object* object = engine_.GetScene().Find(sceneName_);
    if (object == nullptr)
        return false;
    if (sceneName_ == LobbyScene::SCENE_NAME)
    {
        const auto* lobby = object->GetComponent<LobbyScene>();
        return lobby != nullptr && lobby->isStarted() && FirstLobbyRead::isDone();
    }
    return true;
}

} // namespace

ShotWorld::ShotWorld(const std::string& resources_, int width_, int height_)
    : _width(width_), _height(height_)
{
    _data = std::filesystem::temp_directory_path() / ("mf-shots-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(width_) + "x" + std::to_string(height_));
    std::filesystem::remove_all(_data);
    std::filesystem::create_directories(_data);
    LocalPrefsManager::instance().OpenStore(_data.string());
    engine::Random::Seed(1);
    engine::EffectRandom::Seed(1);
    // Each world is a new run of the program.
    LobbyScene::ResetFirstEnterLobby();
    FirstLobbyRead::Reset();

    engine::EngineOptions options = engine::OffscreenEngineOptions(resources_, width_, height_);
    if (!options.backend)
        return;
    options.utcClock =
        std::make_unique<engine::FakeUtcClock>(engine::FakeUtcClock::AtUnixMs(SHOT_DAY_UNIX_MS));
    _engine = std::make_unique<engine::Engine>(std::move(options));
    engine::Scene& scene = _engine->GetScene();
    StartScreen::RegisterScene(scene);
    RegisterTitleScene(scene);
    RegisterLobbyScene(scene);
    RegisterGameScene(scene);
    LoadingScene::RegisterScene(scene);
    GameScene::SetStartStage(BATTLE_STAGE);
    ServerManager::Configure(ServerSettings::ForAddress(NO_BACKEND, _data.string()));
    ConnectScreenHooks();
    ScreenHooks::instance().openUrl = [](const std::string&)
    {
        return true;
    };
}

ShotWorld::~ShotWorld()
{
    if (_engine)
    {
        // The scenes go before the managers: their teardown hands pooled records back.
        _engine->GetScene().DestroyRoots(true);
        if (ApplicationManager::Exists())
            ApplicationManager::instance()->Shutdown();
        _engine.reset();
    }
    ScreenHooks::instance() = {};
    GameScene::SetStartStage(std::nullopt);
    LocalPrefsManager::instance().UnInitialize();
    std::error_code ignored;
    std::filesystem::remove_all(_data, ignored);
}

bool ShotWorld::Enter(const std::string& sceneName_)
{
    _engine->SetDrawEnabled(false);
    _engine->LoadScene(sceneName_);
    // The load takes effect at the end of this frame; the old scene is gone after it. The scene
    // has started once its start ran and the fader that opens it has gone.
    _engine->Step();
    bool started = false;
    for (int i = 0; i < MAX_START_FRAMES && !started; ++i)
    {
        started = SceneStarted(*_engine, sceneName_) &&
                  !UIManager::instance().IsActiveLayer(UILayerType::SCREEN_FADER);
        _engine->Step();
    }
    Frames(1);
    return started;
}

void ShotWorld::Frames(int count_)
{
    // Only the last frame is drawn: it is the one that is looked at.
    _engine->SetDrawEnabled(false);
    for (int i = 0; i < count_ - 1; ++i)
        _engine->Step();
    _engine->SetDrawEnabled(true);
    if (count_ > 0)
        _engine->Step();
}

void ShotWorld::SetLanguage(std::string_view code_)
{
    if (ApplicationManager::Exists())
        OptionManager::instance().ChangeLanguageISO(code_);
    else
        LocalPrefsManager::instance().SaveStringData(LocalPrefsManager::Key::LANGUAGE_ISO, std::string(code_),
                                                     false);
}

void ShotWorld::GiveSamplePlayer()
{
    UserLocal* user = UserManager::instance().localUser();
    if (_sampleGiven || user == nullptr)
        return;
    _sampleGiven = true;
    user->money().AddGold(1234567);
    user->money().AddGem(980);
    user->mail().Add(UserMail::Data(2006, 2));
    user->mail().Add(UserMail::Data(1009, 1));
    user->mail().Add(UserMail::Data(4006, 1));
    // A few characters owned, most of them equipped, and pieces for a level-up on the first.
    if (UserCardInventory* inventory = user->cardInventory())
    {
        for (int groupID : {1, 3, 4, 9, 6, 12})
            if (CardGroupData* group = inventory->GetCardGroup(groupID))
            {
                group->OnOwned();
                group->ChangeEquip(groupID != 6 && groupID != 12);
            }
        if (CardGroupData* first = inventory->GetCardGroup(1))
            inventory->AddCardPieceAmount(1, first->GetLevelUpAmount() + 3);
    }
    // Chapter 1 cleared up to stage 3; a ranking run to wave 12 with its quest ready to claim.
    for (int stage = 1; stage <= 3; ++stage)
        user->mission().ClearGameScenario(1, stage);
    LocalRecordStore::Save(LocalPrefsManager::Key::IOP_RANK, IOPRankData{42, 12});
    IOProcessManager::instance().ReadData(IOProcessType::RANK, nullptr);
    user->mission().ClearGameWave(12);
    // A better run to wave 15 waits for its verdict beside the verified place.
    user->rank().SetPendingScore(15);
    QuestManager::instance().TriggerQuest(QuestTaskType::WAVE_MISSION_CLEAR);
    Frames(10);
}

} // namespace mf::shots
