/*
 * Builds the lobby fixture on one GameWorld and turns a test's gestures into scripted input for
 * its engine. SetUp makes the world first, since the hooks, the UI root and the layers work on its
 * engine, and TearDown drops the world last. Taps are only scheduled; they act as frames run.
 */
#include "LobbyScreenWorld.h"

#include "app/SoundManager.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UIManager.h"
#include "user/UserManager.h"

namespace mf::test
{

void LobbyScreenWorld::SetUp()
{
    WorldOptions options;
    options.tables = WorldTables::Shipped();
    options.managers = {ManagerStep::LOCAL_PREFS,  ManagerStep::IO_PROCESS, ManagerStep::RESOURCE,
                        ManagerStep::UI_TEMPLATES, ManagerStep::TABLE,      ManagerStep::UI,
                        ManagerStep::USER};
    options.headless = true;
    _world = std::make_unique<GameWorld>(std::move(options));
    _world->Start();
    RegisterTemplates(engine().GetAssets());
    InitializeManagers();

    _root = _world->AddUIRoot(1280, 720);
    UIManager::instance().Reset(SceneType::LOBBY, _root, _root, _root);
    BuildLayers(_root->GetObject());
    Frames(1);
}

void LobbyScreenWorld::TearDown()
{
    // Layers go first, while the managers of the hooks and the engine still exist.
    UIManager::instance().DestroyLayer();
    UnInitializeManagers();
    SoundManager::instance().UnInitialize();
    _world.reset();
    _root = nullptr;
}

engine::Engine& LobbyScreenWorld::engine()
{
    return _world->engine();
}

void LobbyScreenWorld::Frames(int count_)
{
    _world->Frames(count_);
}

void LobbyScreenWorld::TapDesign(float x_, float y_)
{
    const toolkit::Vector2 screen = _root->DesignToScreen({x_, y_});
    // Scripted for a frame still to come: at frame count 10 the tap is set for frame 11, ahead of
    // the frames run below.
    engine().Script().Tap(engine().GetTime().frameCount() + 1, screen.x, screen.y);
    Frames(4);
}

void LobbyScreenWorld::TapWorld(const engine::Vector3& world_)
{
    const engine::Vector3 design = _root->GetObject().InverseTransformPoint(world_);
    TapDesign(design.x, design.y);
}

UserLocal& LobbyScreenWorld::user()
{
    return *UserManager::instance().localUser();
}

std::string LobbyScreenWorld::OpenMessage() const
{
    auto* popup = UIManager::instance().GetLayerAs<UILayerMessagePopup>(UILayerType::MESSAGE_POPUP);
    // A popup showing another view than the one-button one also counts as no message.
    if (popup == nullptr || !popup->IsActive() || popup->oneButtonView() == nullptr ||
        !popup->oneButtonView()->IsActive())
        return "";
    return popup->oneButtonView()->messageLabel()->text();
}

void LobbyScreenWorld::CloseMessage()
{
    if (auto* popup = UIManager::instance().GetLayerAs<UILayerMessagePopup>(UILayerType::MESSAGE_POPUP))
        popup->_OnClickOK();
}

} // namespace mf::test
