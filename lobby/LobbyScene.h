#pragma once
// The lobby scene: its UI root and lobby layers, its start (the layers, the navigation, the quests,
// the music, the read of every saved record on the first entry of the run, the review request), the
// back key and its teardown.

#include "app/IScene.h"
#include "battle/BattleLocalUser.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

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

class UILayerAbstract;
class UILayerLobbyHome;
class UILayerLobbyMain;

class LobbyScene final : public engine::Component, public IScene
{
public:
    static constexpr const char* SCENE_NAME = "LobbyScene";
    static constexpr int LOBBY_BGM_ID = 3901;
    static constexpr int REVIEW_REQUEST_STRING_ID = 100;
    // Below every layer of the lobby (home is the lowest, at 100).
    static constexpr int BACKDROP_DEPTH = 1;

    // Builds the scene's objects into the current scene; the scene starts with the next frame.
    static LobbyScene* Build();

    void Start() override;
    void OnDestroy() override;

    // IScene
    SceneType GetSceneType() const override { return SceneType::LOBBY; }
    engine::Object* GetSceneObject() override { return &GetObject(); }
    // The lobby navigation's back handling, or quit while it is not up.
    void OnBack() override;

    // True until the first lobby entry of the run has read the saved records.
    static bool isFirstEnterLobby() { return _isFirstEnterLobby; }
    // As at program start (a restart of the application in the same process).
    static void ResetFirstEnterLobby() { _isFirstEnterLobby = true; }
    // Offers the store review once the player has come far enough, until it is answered.
    static void CheckReviewRequest();

    bool isStarted() const { return _isStarted; }
    toolkit::UIRoot* uiRoot() const { return _uiRoot; }
    UILayerLobbyMain* lobbyMainLayer() const { return _lobbyMainLayer; }
    UILayerLobbyHome* lobbyHomeLayer() const { return _lobbyHomeLayer; }

    // The lobby's other layers, built with the scene.
    UILayerAbstract* _lobbyShopLayer = nullptr;
    UILayerAbstract* _lobbyShopPopupLayer = nullptr;
    UILayerAbstract* _lobbyDeckLayer = nullptr;
    UILayerAbstract* _lobbyDeckPopupLayer = nullptr;
    UILayerAbstract* _lobbyBattleLayer = nullptr;
    UILayerAbstract* _lobbyRankingBattleLayer = nullptr;
    UILayerAbstract* _lobbyOptionLayer = nullptr;
    UILayerAbstract* _lobbyMailLayer = nullptr;
    UILayerAbstract* _lobbyFxLayer = nullptr;
    UILayerAbstract* _lobbyTutorialLayer = nullptr;

private:
    engine::Routine _StartRoutine();
    static engine::Routine _FirstEnterReadRoutine();

    static inline bool _isFirstEnterLobby = true;

    toolkit::UIRoot* _uiRoot = nullptr;
    // The battle's view of the local user, for the start check of a battle chosen here.
    BattleLocalUser _battlePlayer;
    UILayerLobbyMain* _lobbyMainLayer = nullptr;
    UILayerLobbyHome* _lobbyHomeLayer = nullptr;
    bool _isStarted = false;
};

// Registers the scene "LobbyScene" with the scene loader.
void RegisterLobbyScene(engine::Scene& scene_);

} // namespace mf
