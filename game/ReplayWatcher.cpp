/*
 * Plays a recorded battle on screen and compares its outcome with the recorded one. Load reads and
 * checks the file, and Start hands stage, seed and deck to the battle and creates the watcher.
 * Update then runs each frame: it sets the speed, compares the tables and lets _playback advance
 * the scene. The end or the first failure sets _reported, which stops the playback, and Finish
 * turns the failure text into an exit status.
 */
#include "game/ReplayWatcher.h"

#include "app/ReplayStore.h"
#include "app/SceneManager.h"
#include "app/TimeScaleManager.h"
#include "battle/GameManager.h"
#include "battle/view/GameScene.h"
#include "battle/view/UILayerGameUI.h"
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Platform.h"
#include "tables/TableManager.h"

#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <iterator>

namespace mf
{

std::optional<formats::BattleReplay> ReplayWatcher::Load(const std::string& path_, std::string& error_)
{
    std::ifstream in(path_, std::ios::binary);
    if (!in)
    {
        error_ = "cannot open the replay " + path_;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    char buffer[4096];
    // The last read usually comes up short and fails, but gcount still tells what it got: 5000
    // bytes arrive as 4096 and then 904. A file over the limit ends the loop early, so a huge one
    // is not read whole.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (bytes.size() > formats::REPLAY_MAX_BYTES)
            break;
    }
    formats::Result<formats::BattleReplay> replay = formats::DecodeReplay(bytes);
    if (!replay)
    {
        error_ = path_ + ": " + replay.error;
        return std::nullopt;
    }
    if (replay.value->gameVersion != engine::Platform::Version())
    {
        error_ = fmt::format("{0} is a replay of game version {1}; this is {2}", path_,
                             replay.value->gameVersion, engine::Platform::Version());
        return std::nullopt;
    }
    return std::move(replay.value);
}

ReplayWatcher* ReplayWatcher::Start(formats::BattleReplay replay_, int speed_)
{
    engine::Object* object = engine::Object::Create("ReplayWatcher");
    engine::Object::DontDestroyOnLoad(object);
    auto* watcher = object->AddComponent<ReplayWatcher>();
    // Deck, stage and seed must be taken from replay_ before it is moved into _playback below. The
    // player is a member of the watcher, whose object survives scene loads, so the pointer given
    // to GameManager stays valid across them.
    watcher->_player.emplace(replay_.deck);
    GameScene::SetStartStage(static_cast<int>(replay_.worldMapID));
    GameManager::instance().SetBattleSeed(replay_.seed);
    GameManager::instance().SetPlayer(&*watcher->_player);
    watcher->_playback.emplace(std::move(replay_));
    // A watched replay is no battle of the player's: nothing is kept.
    ReplayStore::instance().Reset();
    watcher->SetSpeed(speed_);
    return watcher;
}

void ReplayWatcher::SetSpeed(int speed_)
{
    // Anything but 2 or 4 becomes 1, so 3 plays at normal speed.
    _speed = speed_ == 2 || speed_ == 4 ? speed_ : 1;
}

void ReplayWatcher::Update()
{
    for (const char digit : engine::Engine::Current().Input().digitsPressed)
        if (digit == '1' || digit == '2' || digit == '4')
            SetSpeed(digit - '0');
    auto* scene = dynamic_cast<GameScene*>(SceneManager::instance().currentScene());
    if (scene == nullptr || !_playback || _reported)
        return;
    // The battle's own speed button steps through the replay's speeds.
    if (UILayerGameUI* gameUI = scene->gameUILayer())
    {
        // A flip of the button since the last look counts as one press, stepping 1, 2, 4 and back
        // to 1. The first look has nothing to compare with and only remembers the state.
        if (_buttonState && *_buttonState != gameUI->isTimeScaleOn())
            SetSpeed(_speed == 1 ? 2 : _speed == 2 ? 4 : 1);
        _buttonState = gameUI->isTimeScaleOn();
        gameUI->SetSpeedShown(_speed);
    }
    // Checked each frame, so a time scale set elsewhere is put back to the watcher's speed.
    if (TimeScaleManager::instance().GetTimeScale() != static_cast<float>(_speed))
        TimeScaleManager::instance().SetTimeScale(static_cast<float>(_speed));
    if (scene->isStarted() && TableManager::instance().contentHash() != _playback->replay().contentHash)
    {
        _failure = "the replay was played on other tables than this game's";
        _reported = true;
        std::fprintf(stderr, "mergefront: %s\n", _failure.c_str());
        return;
    }
    switch (_playback->Advance(*scene))
    {
    case ReplayPlayback::Step::FAILED:
        _failure = _playback->error();
        _reported = true;
        std::fprintf(stderr, "mergefront: the replay does not fit the battle: %s\n", _failure.c_str());
        break;
    case ReplayPlayback::Step::ENDED:
    {
        _reported = true;
        // The watched battle is recorded as any other: its outcome is taken at the same moment.
        const formats::Result<formats::BattleReplay> watched =
            formats::DecodeReplay(GameManager::instance().lastReplay());
        // A last replay that cannot be decoded counts as a different outcome.
        if (!watched || watched.value->outcome != _playback->replay().outcome)
            _failure = "the battle ended otherwise than recorded";
        std::printf("replay watched to its end: %s\n", _failure.empty() ? "as recorded" : _failure.c_str());
        break;
    }
    default:
        break;
    }
}

int ReplayWatcher::Finish() const
{
    return _failure.empty() ? 0 : 1;
}

} // namespace mf
