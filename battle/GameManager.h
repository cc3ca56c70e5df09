#pragma once
// The process-wide entry of the battle: creates the game logic for a stage, starts the scene change,
// and forwards the game scene's frame calls to the game logic and the units.

#include "battle/BattleScreen.h"
#include "battle/BattleTypes.h"
#include "battle/replay/ReplayRecorder.h"
#include "engine/routine/RoutineHost.h"
#include "tables/GameEnums.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mf
{

class BattleField;
class GameLogicAbstract;
class IBattlePlayer;
class WorldMapTableInfo;

class GameManager
{
public:
    static constexpr const char* GAME_SCENE_NAME = "GameScene";
    static constexpr double LOAD_SCENE_DELAY = 0.2;
    static constexpr int NOT_ENOUGH_EQUIP_STRING_ID = 908036;

    static GameManager& instance();

    bool IsGameStartCondition();
    bool LoadGame(int worldMapID_);
    std::unique_ptr<GameLogicAbstract> CreateGameLogic(GameModeType modeType_);
    void SetGameLogic(std::unique_ptr<GameLogicAbstract> gameLogic_);
    void HandleOnGameSceneStart();
    void HandleOnGameSceneDestory();
    void UpdateCustom();
    void FixedUpdateCustom();
    void LateUpdateCustom();

    // What the game scene does around the game logic: without a game logic, the first stage; the
    // buff manager, the message log and the unit manager; the board; then PREPARE.
    void BeginGameScene(BattleField& field_);
    // The scene's teardown, in the same order as the scene's.
    void EndGameScene(BattleField& field_);

    GameLogicAbstract* gameLogic() const { return _gameLogic.get(); }
    const WorldMapTableInfo* lastSelectedInfo() const { return _lastSelectedInfo; }

    // The screen around the rules; a null screen shows nothing.
    void SetScreen(IBattleScreen* screen_) { _screen = screen_; }
    IBattleScreen& screen() { return _screen != nullptr ? *_screen : _nullScreen; }
    void SetPlayer(IBattlePlayer* player_) { _player = player_; }
    IBattlePlayer* player() const { return _player; }
    // The one-button message of the lobby (string id).
    void SetMessagePopup(std::function<void(int stringID_)> popup_) { _messagePopup = std::move(popup_); }
    bool hasMessagePopup() const { return bool(_messagePopup); }

    // The seed the next battle's rules draw from; LoadGame picks one when none is set. A battle begun
    // without one (a test's own board) keeps the generator as it is and records no replay.
    void SetBattleSeed(std::optional<std::uint64_t> seed_) { _battleSeed = seed_; }
    std::optional<std::uint64_t> battleSeed() const { return _battleSeed; }
    ReplayRecorder& replayRecorder() { return _replayRecorder; }
    // The replay of the last battle that reached its result (empty when none): complete by the time
    // the result reaches the player (IBattlePlayer::ClearGameWave and the result layer).
    const std::vector<std::uint8_t>& lastReplay() const { return _replayRecorder.lastReplay(); }

    // Drops the game logic and every connection: as if just constructed.
    void UnInitialize();

private:
    GameManager() = default;

    std::unique_ptr<GameLogicAbstract> _gameLogic;
    const WorldMapTableInfo* _lastSelectedInfo = nullptr;
    IBattleScreen* _screen = nullptr;
    IBattleScreen _nullScreen;
    IBattlePlayer* _player = nullptr;
    std::function<void(int)> _messagePopup;
    std::optional<std::uint64_t> _battleSeed;
    ReplayRecorder _replayRecorder;
    engine::RoutineHost _routineHost;
};

} // namespace mf
