#include "LobbyScreenWorld.h"

#include "app/LocalPrefsManager.h"
#include "app/LogFile.h"
#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "engine/platform/HeadlessBackend.h"
#include "tables/TableManager.h"
#include "tables/TextSource.h"
#include "toolkit/UIInput.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UIManager.h"
#include "ui/UITemplates.h"
#include "user/IOProcessManager.h"
#include "user/UserManager.h"

#include <unistd.h>

namespace mf::test
{

void LobbyScreenWorld::SetUp()
{
    LogFile::ClearLog();
    _folder = std::filesystem::temp_directory_path() /
              ("mf-lobbyscreen-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder / "prefs");

    engine::BackendSettings settings;
    settings.kind = engine::BackendKind::HEADLESS;
    settings.resourceDir = _folder.string();
    settings.sound = false;
    engine::EngineOptions options;
    options.backend = engine::CreateBackend(settings);
    options.resourceRoot = _folder.string();
    _engine = std::make_unique<engine::Engine>(std::move(options));
    toolkit::UIInput::Instance().Reset();

    LocalPrefsManager::instance().OpenStore((_folder / "prefs").string());
    TableManager::instance().Initialize(DirectoryTextSource(MF_CONTENT_DIR));
    RegisterUITemplates(_engine->GetAssets());
    RegisterTemplates(_engine->GetAssets());
    ResourceManager::instance().Initialize();
    IOProcessManager::instance().Initialize();
    UserManager::instance().Initialize();
    InitializeManagers();
    UIManager::instance().Initialize();

    engine::Object* rootObject = engine::Object::Create("UIRoot");
    _root = rootObject->AddComponent<toolkit::UIRoot>();
    _root->SetScreenSize(1280, 720);
    UIManager::instance().Reset(SceneType::LOBBY, _root, _root, _root);
    BuildLayers(*rootObject);
    Frames(1);
}

void LobbyScreenWorld::TearDown()
{
    UIManager::instance().DestroyLayer();
    UnInitializeManagers();
    IOProcessManager::instance().UnInitialize();
    UserManager::instance().Reset();
    SoundManager::instance().UnInitialize();
    ResourceManager::instance().UnInitialize();
    _engine.reset();
    toolkit::UIInput::Instance().Reset();
    LocalPrefsManager::instance().UnInitialize();
    TableManager::instance().UnInitialize();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

void LobbyScreenWorld::Frames(int count_)
{
    for (int i = 0; i < count_; ++i)
    {
        _engine->Step();
        IOProcessManager::instance().Update();
    }
}

void LobbyScreenWorld::TapDesign(float x_, float y_)
{
    const toolkit::Vector2 screen = _root->DesignToScreen({x_, y_});
    _engine->Script().Tap(_engine->GetTime().frameCount() + 1, screen.x, screen.y);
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
