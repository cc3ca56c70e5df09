#include "LobbyBattleWorld.h"

#include "app/FxManager.h"
#include "app/LocalPrefsManager.h"
#include "app/LogFile.h"
#include "app/OptionManager.h"
#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "battle/GameManager.h"
#include "engine/platform/HeadlessBackend.h"
#include "lobby/UILobbyBattleTemplates.h"
#include "quest/QuestManager.h"
#include "shop/AdsManager.h"
#include "tables/ResourceTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "tables/TextSource.h"
#include "toolkit/UIInput.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UIManager.h"
#include "ui/UIMessageView.h"
#include "ui/UITemplates.h"
#include "user/IOProcessManager.h"
#include "user/UserCardInventory.h"
#include "user/UserDataHooks.h"
#include "user/UserManager.h"

#include <fstream>
#include <unistd.h>

namespace mf::test
{

namespace
{
// 2026-12-23 12:00:00 UTC.
constexpr int64_t NOON_UNIX_MS = 1798027200000;
} // namespace

void LobbyBattleWorld::SetUp()
{
    LogFile::ClearLog();
    _folder = std::filesystem::temp_directory_path() /
              ("mf-lobby-battle-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder / "resources");

    engine::BackendSettings settings;
    settings.kind = engine::BackendKind::HEADLESS;
    settings.resourceDir = (_folder / "resources").string();
    settings.sound = false;
    engine::EngineOptions options;
    options.backend = engine::CreateBackend(settings);
    options.resourceRoot = (_folder / "resources").string();
    auto clock = std::make_unique<engine::FakeUtcClock>();
    clock->SetUnixMs(NOON_UNIX_MS);
    _clock = clock.get();
    options.utcClock = std::move(clock);
    _engine = std::make_unique<engine::Engine>(std::move(options));
    for (const char* scene : {"LobbyScene", "GameScene"})
        _engine->RegisterScene(scene, [](engine::Scene&) {});
    _engine->LoadScene("LobbyScene");
    _engine->Step();
    toolkit::UIInput::Instance().Reset();

    LocalPrefsManager::instance().OpenStore((_folder / "data").string());
    const TextSource shipped = DirectoryTextSource(MF_CONTENT_DIR);
    const std::map<std::string, std::string> replaced = ReplacedTables();
    TableManager::instance().Initialize(
        [shipped, replaced](const std::string& path_) -> std::optional<std::string>
        {
            const auto found = replaced.find(path_);
            return found != replaced.end() ? std::optional<std::string>(found->second) : shipped(path_);
        });
    // Stand-in clips: the null device accepts any file it can read.
    if (const ResourceTable* resources = TableManager::instance().resourceTable())
        for (const auto& [id, row] : resources->GetInfoEnumerator())
            if (row->path().starts_with("Sounds/"))
            {
                const auto file = _folder / "resources" / (row->path() + ".wav");
                std::filesystem::create_directories(file.parent_path());
                std::ofstream(file) << "RIFF";
            }
    RegisterUITemplates(_engine->GetAssets());
    RegisterLobbyBattleTemplates(_engine->GetAssets());
    ResourceManager::instance().Initialize();
    SoundManager::instance().Initialize();
    OptionManager::instance().ChangeActiveSound(true);
    UIManager::instance().Initialize();
    engine::Object* rootObject = engine::Object::Create("UIRoot");
    _root = rootObject->AddComponent<toolkit::UIRoot>();
    _root->SetScreenSize(1280, 720);
    UIManager::instance().Reset(SceneType::LOBBY, _root, _root, nullptr);

    IOProcessManager::instance().Initialize();
    UserManager::instance().Initialize();
    QuestManager::instance().Initialize();
    // The first lobby entry: the quests start and every record is read.
    QuestManager::instance().StartLobby();
    IOProcessManager::instance().ReadDataAll();
    Pump();

    ConnectGame();
    ClearSounds();
}

void LobbyBattleWorld::ConnectGame()
{
    GameManager& game = GameManager::instance();
    game.SetPlayer(&_player);
    game.SetMessagePopup([](int stringID_)
                         { UILayerMessagePopup::OpenOneButton(StringTable::Get(stringID_), nullptr); });
}

void LobbyBattleWorld::TearDown()
{
    GameManager::instance().UnInitialize();
    QuestManager::instance().UnInitialize();
    IOProcessManager::instance().UnInitialize();
    UserManager::instance().Reset();
    UIManager::instance().DestroyLayer();
    SoundManager::instance().UnInitialize();
    FxManager::instance().Reset();
    OptionManager::instance().ChangeActiveSound(true);
    ResourceManager::instance().UnInitialize();
    _engine.reset();
    _clock = nullptr;
    toolkit::UIInput::Instance().Reset();
    LocalPrefsManager::instance().UnInitialize();
    TableManager::instance().UnInitialize();
    UserDataHooks::instance() = {};
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

UserLocal& LobbyBattleWorld::user()
{
    return *UserManager::instance().localUser();
}

void LobbyBattleWorld::Frame()
{
    _engine->Step();
    QuestManager::instance().Update();
    if (AdsManager::Verify())
        AdsManager::instance()->Update();
    IOProcessManager::instance().Update();
}

void LobbyBattleWorld::Frames(int count_)
{
    for (int i = 0; i < count_; ++i)
        Frame();
}

void LobbyBattleWorld::Pump()
{
    IOProcessManager& pipeline = IOProcessManager::instance();
    int frames = 0;
    do
    {
        Frame();
        ++frames;
    } while ((pipeline.GetWaitingQueCount() > 0 || pipeline.IsWaitingForResponse()) && frames < 1000);
}

void LobbyBattleWorld::TapAt(const engine::Object& object_)
{
    const engine::Vector3 design = _root->GetObject().InverseTransformPoint(object_.position());
    const toolkit::Vector2 screen = _root->DesignToScreen({design.x, design.y});
    _engine->Script().Tap(_engine->GetTime().frameCount() + 1, screen.x, screen.y);
    Frames(4);
}

engine::NullAudioDevice& LobbyBattleWorld::_Audio()
{
    return static_cast<engine::HeadlessBackend*>(_engine->GetBackend())->NullAudio();
}

bool LobbyBattleWorld::PlayedSound(int soundID_)
{
    const TableManager& tables = TableManager::instance();
    const SoundTableInfo* sound =
        tables.soundTable() != nullptr ? tables.soundTable()->GetInfo(soundID_) : nullptr;
    const ResourceTableInfo* resource = sound != nullptr && tables.resourceTable() != nullptr
                                            ? tables.resourceTable()->GetInfo(sound->resourceID())
                                            : nullptr;
    if (resource == nullptr)
        return false;
    for (const engine::AudioCall& call : _Audio().Calls())
        if (call.kind == engine::AudioCallKind::PLAY_EFFECT &&
            call.clipPath.find(resource->path()) != std::string::npos)
            return true;
    return false;
}

void LobbyBattleWorld::ClearSounds()
{
    _Audio().ClearCalls();
}

void LobbyBattleWorld::EquipGroups(int count_)
{
    int equipped = 0;
    for (const auto& [id, group] : user().cardInventory()->GetCardGroupEnumerator())
        group->ChangeEquip(equipped++ < count_);
}

std::string LobbyBattleWorld::OpenPopupMessage() const
{
    auto* popup = UIManager::instance().GetLayerAs<UILayerMessagePopup>(UILayerType::MESSAGE_POPUP);
    if (popup == nullptr || !popup->IsActive() || popup->oneButtonView() == nullptr ||
        !popup->oneButtonView()->IsActive())
        return {};
    toolkit::Label* label = popup->oneButtonView()->messageLabel();
    return label != nullptr ? label->text() : std::string();
}

} // namespace mf::test
