/*
 * Builds and drives the headless lobby that the battle menu tests run in. SetUp starts a game
 * world at a fixed time, loads an empty lobby scene, adds the UI root and reads the user's
 * records, then connects the battle start check to the lobby's message popup. Tests then move time
 * by frames, send taps through the input script and read back sounds and popup text. The managers
 * are reached through singletons, while the world and its root last for one test, from SetUp to
 * TearDown.
 */
#include "LobbyBattleWorld.h"

#include "app/OptionManager.h"
#include "app/ScreenHooks.h"
#include "battle/GameManager.h"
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
#include "user/UserManager.h"

#include <chrono>

namespace mf::test
{

namespace
{
// 2026-12-23 12:00:00 UTC.
constexpr int64_t NOON_UNIX_MS = 1798027200000;
} // namespace

void LobbyBattleWorld::SetUp()
{
    WorldOptions options;
    // ReplacedTables is virtual and called from SetUp rather than from a constructor, so a derived
    // test's override is the one that runs.
    options.tables = WorldTables::Shipped(ReplacedTables());
    options.managers = {ManagerStep::LOCAL_PREFS,  ManagerStep::IO_PROCESS, ManagerStep::RESOURCE,
                        ManagerStep::UI_TEMPLATES, ManagerStep::TABLE,      ManagerStep::UI,
                        ManagerStep::USER,         ManagerStep::SOUND,      ManagerStep::QUEST};
    options.headless = true;
    options.soundStandIns = true;
    options.now = std::chrono::system_clock::time_point(std::chrono::milliseconds(NOON_UNIX_MS));
    options.onEngine = [](engine::Engine& engine_)
    {
        // Both scenes get an empty builder, since the tests create the UI themselves. A scene is
        // registered before it is loaded, and the input singleton is reset so that no touch state
        // carries over from an earlier test.
        for (const char* scene : {"LobbyScene", "GameScene"})
            engine_.RegisterScene(scene, [](engine::Scene&) {});
        engine_.LoadScene("LobbyScene");
        engine_.Step();
        toolkit::UIInput::Instance().Reset();
    };
    _world = std::make_unique<GameWorld>(std::move(options));
    _world->Start();
    RegisterLobbyBattleTemplates(engine().GetAssets());
    OptionManager::instance().ChangeActiveSound(true);
    _root = _world->AddUIRoot(1280, 720);
    UIManager::instance().Reset(SceneType::LOBBY, _root, _root, nullptr);

    // The first lobby entry: the quests start and every record is read.
    QuestManager::instance().StartLobby();
    // Pump waits for the reads to end, so a test starts with the records loaded and the queue
    // empty.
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
    // The root belongs to the world, so its pointer is cleared once the world is gone.
    _world.reset();
    _root = nullptr;
}

engine::Engine& LobbyBattleWorld::engine()
{
    return _world->engine();
}

engine::FakeUtcClock& LobbyBattleWorld::clock()
{
    return _world->clock();
}

UserLocal& LobbyBattleWorld::user()
{
    return _world->user();
}

void LobbyBattleWorld::Frame()
{
    _world->Frame();
}

void LobbyBattleWorld::Frames(int count_)
{
    _world->Frames(count_);
}

void LobbyBattleWorld::Pump()
{
    _world->Pump();
}

void LobbyBattleWorld::TapAt(const engine::Object& object_)
{
    // The object's world position becomes a point in the root's design space, then a screen
    // position. The tap is scripted for the next frame, and the four frames that follow let it
    // run.
    const engine::Vector3 design = _root->GetObject().InverseTransformPoint(object_.position());
    const toolkit::Vector2 screen = _root->DesignToScreen({design.x, design.y});
    engine().Script().Tap(engine().GetTime().frameCount() + 1, screen.x, screen.y);
    Frames(4);
}

engine::NullAudioDevice& LobbyBattleWorld::_Audio()
{
    return _world->audio();
}

bool LobbyBattleWorld::PlayedSound(int soundID_)
{
    const TableManager& tables = TableManager::instance();
    // The sound id leads to a sound row, and that row's resource id to a path. A missing table or
    // row ends in false, so an id unknown to the tables reads as not played.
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
    // Every group is set, so earlier equips beyond the count are released. With a count of 2, the
    // counter values 0 and 1 equip the first two groups, and 2 and above release the rest.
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
