#pragma once
// The battle scene: its UI roots and five layers, its start (the managers, the layers, the game
// logic's preparation), the frame calls it forwards to the game manager, the back key and its
// teardown. It is also the screen the battle rules talk to.

#include "app/IScene.h"
#include "battle/BattleField.h"
#include "battle/BattleLocalUser.h"
#include "battle/BattleScreen.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <optional>
#include <vector>

namespace engine
{
class Scene;
}
namespace toolkit
{
class UIRoot;
}

namespace mf
{

class UILayerGame;
class UILayerGameFx;
class UILayerGameResult;
class UILayerGameUI;
class UILayerGameUITop;

class GameScene final : public engine::Component, public IScene, public IBattleScreen
{
public:
    static constexpr const char* SCENE_NAME = "GameScene";
    static constexpr int BATTLE_BGM_ID = 2901;
    static constexpr int GO_TO_LOBBY_STRING_ID = 908032;

    // The stage the next game scene opens when no stage was chosen through the game manager
    // (a direct start: `--stage ID`). Kept until used.
    static void SetStartStage(std::optional<int> worldMapID_) { _startStage = worldMapID_; }
    static std::optional<int> startStage() { return _startStage; }
    // The battles nobody sees (the simulator's, the verifier's): what only draws (the units on the
    // board, damage numbers, effects, shakes, the gauge and the buff panels) does no work in them,
    // while the rules run as on screen.
    static void SetUnseen(bool unseen_) { _isUnseen = unseen_; }

    // Builds the scene's objects into the current scene; the scene starts with the next frame.
    static GameScene* Build();

    void Start() override;
    void Update() override;
    // No FixedUpdate: nothing in the battle runs on fixed steps, and a fast runner's frame holds a
    // dozen of them.
    void LateUpdate() override;
    void OnDestroy() override;

    // IScene
    SceneType GetSceneType() const override { return SceneType::GAME; }
    engine::Object* GetSceneObject() override { return &GetObject(); }
    // Closes the message popup, or asks whether to leave for the lobby.
    void OnBack() override;

    bool isStarted() const { return _isStarted; }
    BattleField& field() { return _field; }
    UILayerGame* gameLayer() const { return _gameLayer; }
    UILayerGameUI* gameUILayer() const { return _gameUILayer; }
    UILayerGameUITop* gameTopUILayer() const { return _gameTopUILayer; }
    UILayerGameResult* gameResultLayer() const { return _gameResultLayer; }
    UILayerGameFx* gameFxLayer() const { return _gameFxLayer; }

    // IBattleScreen
    void ShowBattleLayers() override;
    void ShowResultLayer() override;
    void ActivateTopLayer() override;
    void RefreshGameLayer() override;
    void RefreshGameUI() override;
    bool OpenTutorialPopup(std::function<void()> onClosed_) override;
    void OpenMessagePopup(int stringID_) override;
    void ShowGameMessage(std::string_view text_, float duration_, GameMessageBgColorType bgColor_) override;
    IBattleCardBoard* cardBoard() override;
    void SetBlock(bool isBlock_) override;
    bool ShowAllCardFaces() override;
    bool HasGameUILayer() const override { return _gameUILayer != nullptr; }
    void ShowAddBuffView(BuffType buffType_, int value_) override;
    void ShowMovePreview(AvatarUnit& unit_, const TileView* from_, const TileView* to_,
                         const std::vector<TileView*>& targets_) override;
    void HideMovePreview(AvatarUnit& unit_, const std::vector<TileView*>& targets_) override;
    void ShowDamage(int value_, const AvatarUnit& unit_, DamageFontType type_) override;
    void PlayEffect(int fxID_, const AvatarUnit& unit_) override;
    void LaunchEffect(int fxID_, const AvatarUnit& unit_, BattleFxTarget target_, BuffType buffType_,
                      float flightSeconds_) override;
    void ShakeScreen() override;
    void PlaySound(int soundID_) override;
    void PlayLoopSound(int soundID_) override;
    void StopLoopSound(int soundID_) override;

private:
    engine::Routine _StartRoutine();
    void _CreateGameLogic();
    engine::Vector3 _UnitWorldPosition(const AvatarUnit& unit_) const;

    static inline std::optional<int> _startStage;
    static inline bool _isUnseen = false;

    toolkit::UIRoot* _uiRoot = nullptr;
    toolkit::UIRoot* _gameRoot = nullptr;
    toolkit::UIRoot* _uiTopRoot = nullptr;
    UILayerGame* _gameLayer = nullptr;
    UILayerGameUI* _gameUILayer = nullptr;
    UILayerGameUITop* _gameTopUILayer = nullptr;
    UILayerGameResult* _gameResultLayer = nullptr;
    UILayerGameFx* _gameFxLayer = nullptr;
    BattleField _field;
    BattleLocalUser _localUser;
    bool _ownsPlayer = false;
    bool _isStarted = false;
    std::vector<TileView*> _previewTiles;
};

// Registers the scene "GameScene" with the scene loader.
void RegisterGameScene(engine::Scene& scene_);

} // namespace mf
