#include "app/ApplicationManager.h"

#include "app/LocalPrefsManager.h"
#include "app/LogManager.h"
#include "app/ObjectPoolManager.h"
#include "app/OptionManager.h"
#include "app/ResourceManager.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "app/StaticWaits.h"
#include "app/TimeScaleManager.h"
#include "battle/BuffData.h"
#include "battle/FomulaData.h"
#include "battle/MoveSearchData.h"
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Platform.h"
#include "quest/QuestManager.h"
#include "server/ServerManager.h"
#include "shop/AdsManager.h"
#include "shop/ShopManager.h"
#include "tables/TableManager.h"
#include "ui/UIManager.h"
#include "ui/UITemplates.h"
#include "user/IOProcessManager.h"
#include "user/UserManager.h"

namespace mf
{

ApplicationManager* ApplicationManager::instance()
{
    if (_instance)
        return _instance;
    engine::Object* root = engine::Object::Create("ApplicationManager");
    if (!root)
    {
        LogManager::LogError("ApplicationManager::instance no scene to hold the root");
        return nullptr;
    }
    // Awake stores the instance.
    root->AddComponent<ApplicationManager>();
    return _instance;
}

void ApplicationManager::Awake()
{
    _instance = this;
    engine::Object::DontDestroyOnLoad(&GetObject());
    isInitialize = false;
    isTest = false;
    _versionSBB.Append("v").Append(engine::Platform::Version()).Append(" L");
}

void ApplicationManager::Start()
{
    StartRoutine(_StartUp());
}

engine::Routine ApplicationManager::_StartUp()
{
    LocalPrefsManager::instance().Initialize();
    IOProcessManager::instance().Initialize();
    TimeScaleManager::instance().Initialize();
    ResourceManager::instance().Initialize();
    if (engine::Engine::Exists())
        RegisterUITemplates(engine::Engine::Current().GetAssets());
    TableManager::instance().Initialize(&_ReadTableText);
    SceneManager::instance().Initialize();
    UIManager::instance().Initialize();
    UserManager::instance().Initialize();

    ObjectPoolManager::RegistObjectPool<FomulaData>(40);
    ObjectPoolManager::RegistObjectPool<BuffData>(100);
    ObjectPoolManager::RegistObjectPool<MoveSearchData>(40);
    ObjectPoolManager::RegistObjectPool<IOProcessManager::WaitingData>(
        IOProcessManager::WAITING_DATA_POOL_SIZE);

    if (!TableManager::instance().isCompleteLoadData())
        co_await StaticWaits::waitForEndOfFrame;

    ShopManager::instance().Initialize();
    if (AdsManager* ads = AdsManager::instance())
        ads->Initialize(isTest, _ReadAdsSettings());
    SoundManager::instance().Initialize();
    QuestManager::instance().Initialize();
    if (ServerManager* server = ServerManager::Instance())
        server->Initialize();
    OptionManager::instance().SetHooks({
        [](bool) { SoundManager::instance().RefreshActiveSound(); },
        [] { UIManager::instance().RefreshAllUILayer(); },
    });
    OptionManager::instance().Initialize();
    isInitialize = true;
}

std::optional<std::string> ApplicationManager::_ReadTableText(const std::string& path_)
{
    auto asset = ResourceManager::instance().FindAsset<TextAsset>(path_);
    if (!asset || !asset->text)
        return std::nullopt;
    return *asset->text;
}

services::AdsSettings ApplicationManager::_ReadAdsSettings()
{
    auto asset = ResourceManager::instance().FindAsset<TextAsset>(ADS_SETTINGS_PATH);
    if (!asset || !asset->text)
        return {};
    std::string error;
    std::optional<services::AdsSettings> settings = services::AdsSettings::Parse(*asset->text, error);
    if (!settings)
    {
        LogManager::LogError("ApplicationManager::_ReadAdsSettings {0}: {1}", ADS_SETTINGS_PATH, error);
        return {};
    }
    return *settings;
}

void ApplicationManager::Update()
{
    if (!isInitialize)
        return;
    if (engine::Engine::Current().Input().backPressed)
    {
        // Where no scene is registered (the title, the loading scene, between two scenes) back quits.
        if (IScene* scene = SceneManager::instance().currentScene())
            scene->OnBack();
        else
            engine::Engine::Current().RequestQuit();
    }
    QuestManager::instance().Update();
    if (AdsManager::Verify())
        AdsManager::instance()->Update();
    IOProcessManager::instance().Update();
}

void ApplicationManager::Shutdown()
{
    if (_isShutdown)
        return;
    _isShutdown = true;
    TimeScaleManager::instance().UnInitialize();
    ResourceManager::instance().UnInitialize();
    // The tables stay loaded here: the user, shop, quest and option managers below still hold their rows.
    SceneManager::instance().UnInitialize();
    UIManager::instance().UnInitialize();
    if (ServerManager::Verify())
        ServerManager::Instance()->UnInitialize();
    UserManager::instance().UnInitialize();
    ShopManager::instance().UnInitialize();
    if (AdsManager::Verify())
        AdsManager::instance()->UnInitialize();
    IOProcessManager::instance().UnInitialize();
    SoundManager::instance().UnInitialize();
    QuestManager::instance().UnInitialize();
    OptionManager::instance().UnInitialize();
    // Nothing holds a row any more; released so that the application can start again in the same process.
    TableManager::instance().UnInitialize();
    // Records still held by a pool user die here, after the save queue has let go of its own.
    ObjectPoolManager::UnRegistObjectPools();
    // Last, so that whatever the managers stored on their way out is made durable.
    LocalPrefsManager::instance().UnInitialize();
}

void ApplicationManager::OnDestroy()
{
    Shutdown();
    if (_instance == this)
        _instance = nullptr;
}

} // namespace mf
