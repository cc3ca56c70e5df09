#pragma once
// The title scene: it checks the application's version, signs the player in (the games service,
// then the backend), reads the user's info and gives a new player a nickname; a tap then enters the
// lobby. A tap after a failed sign-in starts the whole process again; a service that cannot be
// reached is named on the screen and asked again every few seconds. The scene never registers
// itself with the scene manager, so the back key quits while it runs.

#include "app/IScene.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <string>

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

class UILayerTitleMain;

class TitleScene final : public engine::Component, public IScene
{
public:
    static constexpr const char* SCENE_NAME = "TitleScene";
    static constexpr int LOGIN_SUCCESS_STRING_ID = 903001;       // SYSTEM_MESSAGE_LOGIN_SUCCESS
    static constexpr int LOGIN_FAILED_STRING_ID = 903002;        // SYSTEM_MESSAGE_LOGIN_FAILED
    static constexpr int GOOGLE_LOGIN_FAILED_STRING_ID = 903003; // SYSTEM_MESSAGE_GOOGLE_LOGIN_FAILED
    static constexpr int SERVICE_UNREACHABLE_STRING_ID = 903007;
    // How long the title waits before it asks an unreachable service for the version again.
    static constexpr double VERSION_RETRY_SECONDS = 3;
    static constexpr size_t NICKNAME_LENGTH = 8;

    // Builds the scene's objects into the current scene; the scene starts with the next frame.
    static TitleScene* Build();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // IScene
    SceneType GetSceneType() const override { return SceneType::TITLE; }
    engine::Object* GetSceneObject() override { return &GetObject(); }
    void OnBack() override {}

    // A notice on the title layer, when there is one.
    void ShowMessage(const std::string& message_);
    // What the primary touch going up does: the lobby once everything is done, or a new start of
    // the process once a sign-in attempt allows it.
    void OnTouchReleased();

    bool processComplete() const { return _processComplete; }
    bool retryLogin() const { return _retryLogin; }
    // How many times the title process has started (the first start counts).
    int processStartCount() const { return _processStartCount; }
    UILayerTitleMain* mainLayer() const { return _mainLayer; }
    toolkit::UIRoot* uiRoot() const { return _uiRoot; }

    // A nickname candidate: a new random GUID in 32 lower-case hexadecimal digits, cut to its first
    // NICKNAME_LENGTH characters.
    static std::string MakeNicknameCandidate();

private:
    engine::Routine _StartRoutine();
    void _StartTitleProcess();
    engine::Routine _TitleProcess();
    engine::Routine _LoginRoutine();
    engine::Routine _AutoNicknameRoutine();

    toolkit::UIRoot* _uiRoot = nullptr;
    UILayerTitleMain* _mainLayer = nullptr;
    bool _processComplete = false;
    bool _retryLogin = false;
    bool _isStarted = false;
    int _processStartCount = 0;
};

// Registers the scene "TitleScene" with the scene loader.
void RegisterTitleScene(engine::Scene& scene_);

} // namespace mf
