/*
 * Carries the managers through their whole life from one component. The first instance() call
 * creates the root object, Awake records it, and Start launches the _StartUp routine, which feeds
 * each step of START_UP_ORDER to StartManager. Only when that walk ends does isInitialize open the
 * gate for Update. Shutdown feeds SHUTDOWN_ORDER to StopManager, so a new step usually needs a
 * case in both switches and a place in both lists. The table texts and the ad settings are fetched
 * through ResourceManager, which the order of the steps has to respect.
 */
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

// The result can be null: when no object can be created the failure is logged and nothing is
// stored, so the next call tries again.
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

// Runs inside AddComponent, before instance() returns. The static isTest is cleared here, ahead of
// the routine Start launches, so the ADS step of that routine finds it already false.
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
    // TABLES_LOADED is handled in this loop and not in StartManager because only a routine can
    // co_await; its case over there is empty.
    for (ManagerStep step : START_UP_ORDER)
    {
        // Table loading is synchronous and always sets the flag: in practice there is no wait.
        if (step == ManagerStep::TABLES_LOADED)
        {
            if (!TableManager::instance().isCompleteLoadData())
                co_await StaticWaits::waitForEndOfFrame;
            continue;
        }
        StartManager(step);
    }
    // Set last, since Update returns early until then and so never ticks a manager whose step has
    // not run.
    isInitialize = true;
}

// Static, so a single step can be taken without a root object; it uses only static state such as
// isTest. The switch has no default label, which lets a compiler warn about a step that was added
// without a case. Without that warning such a step would do nothing.
void ApplicationManager::StartManager(ManagerStep step_)
{
    switch (step_)
    {
    case ManagerStep::LOCAL_PREFS:
        LocalPrefsManager::instance().Initialize();
        break;
    case ManagerStep::IO_PROCESS:
        IOProcessManager::instance().Initialize();
        break;
    case ManagerStep::TIME_SCALE:
        TimeScaleManager::instance().Initialize();
        break;
    case ManagerStep::RESOURCE:
        ResourceManager::instance().Initialize();
        break;
    // The templates come from the running engine's assets, so without an engine this step is
    // skipped.
    case ManagerStep::UI_TEMPLATES:
        if (engine::Engine::Exists())
            RegisterUITemplates(engine::Engine::Current().GetAssets());
        break;
    // The table manager receives the reader as a function: it hands over a path and gets the text
    // back, or nothing.
    case ManagerStep::TABLE:
        TableManager::instance().Initialize(&_ReadTableText);
        break;
    case ManagerStep::SCENE:
        SceneManager::instance().Initialize();
        break;
    case ManagerStep::UI:
        UIManager::instance().Initialize();
        break;
    case ManagerStep::USER:
        UserManager::instance().Initialize();
        break;
    case ManagerStep::OBJECT_POOLS:
        ObjectPoolManager::RegistObjectPool<FomulaData>(40);
        ObjectPoolManager::RegistObjectPool<BuffData>(100);
        ObjectPoolManager::RegistObjectPool<MoveSearchData>(40);
        ObjectPoolManager::RegistObjectPool<IOProcessManager::WaitingData>(
            IOProcessManager::WAITING_DATA_POOL_SIZE);
        break;
    case ManagerStep::TABLES_LOADED:
        break;
    case ManagerStep::SHOP:
        ShopManager::instance().Initialize();
        break;
    // instance() returns a pointer here and may give null; the game then starts without this step.
    // SERVER does the same.
    case ManagerStep::ADS:
        if (AdsManager* ads = AdsManager::instance())
            ads->Initialize(isTest, _ReadAdsSettings());
        break;
    case ManagerStep::SOUND:
        SoundManager::instance().Initialize();
        break;
    case ManagerStep::QUEST:
        QuestManager::instance().Initialize();
        break;
    case ManagerStep::SERVER:
        if (ServerManager* server = ServerManager::Instance())
            server->Initialize();
        break;
    // The hooks go in before Initialize, so an option applied during it can already reach the
    // sound and UI managers. They capture nothing and look each manager up when called.
    case ManagerStep::OPTION:
        OptionManager::instance().SetHooks({
            [](bool) { SoundManager::instance().RefreshActiveSound(); },
            [] { UIManager::instance().RefreshAllUILayer(); },
        });
        OptionManager::instance().Initialize();
        break;
    }
}

// ADS and SERVER ask Verify() before fetching the pointer, which is then used without a null check
// of its own.
void ApplicationManager::StopManager(ManagerStep step_)
{
    switch (step_)
    {
    case ManagerStep::LOCAL_PREFS:
        LocalPrefsManager::instance().UnInitialize();
        break;
    case ManagerStep::IO_PROCESS:
        IOProcessManager::instance().UnInitialize();
        break;
    case ManagerStep::TIME_SCALE:
        TimeScaleManager::instance().UnInitialize();
        break;
    case ManagerStep::RESOURCE:
        ResourceManager::instance().UnInitialize();
        break;
    case ManagerStep::TABLE:
        TableManager::instance().UnInitialize();
        break;
    case ManagerStep::SCENE:
        SceneManager::instance().UnInitialize();
        break;
    case ManagerStep::UI:
        UIManager::instance().UnInitialize();
        break;
    case ManagerStep::USER:
        UserManager::instance().UnInitialize();
        break;
    case ManagerStep::OBJECT_POOLS:
        // Records still held by a pool user die here.
        ObjectPoolManager::UnRegistObjectPools();
        break;
    case ManagerStep::SHOP:
        ShopManager::instance().UnInitialize();
        break;
    case ManagerStep::ADS:
        if (AdsManager::Verify())
            AdsManager::instance()->UnInitialize();
        break;
    case ManagerStep::SOUND:
        SoundManager::instance().UnInitialize();
        break;
    case ManagerStep::QUEST:
        QuestManager::instance().UnInitialize();
        break;
    case ManagerStep::SERVER:
        if (ServerManager::Verify())
            ServerManager::Instance()->UnInitialize();
        break;
    case ManagerStep::OPTION:
        OptionManager::instance().UnInitialize();
        break;
    // Nothing to undo for these two; they are listed to keep the switch complete without a default
    // label.
    case ManagerStep::UI_TEMPLATES:
    case ManagerStep::TABLES_LOADED:
        break;
    }
}

// Returns a copy, so the text stays valid after the asset handle is gone. A missing asset or one
// without text gives nullopt.
std::optional<std::string> ApplicationManager::_ReadTableText(const std::string& path_)
{
    auto asset = ResourceManager::instance().FindAsset<TextAsset>(path_);
    if (!asset || !asset->text)
        return std::nullopt;
    return *asset->text;
}

// Falls back to default settings in two ways: silently when there is no file or text, and with a
// logged parser message when the text does not parse.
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

// The back key is handled before the ticks, so whatever the scene does in OnBack has happened by
// the time the quests, ads and IO processes run in the same frame.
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

// The flag is set before the loop, so a call that comes back in while a manager is stopping
// returns at once instead of stopping the managers twice.
void ApplicationManager::Shutdown()
{
    if (_isShutdown)
        return;
    _isShutdown = true;
    for (ManagerStep step : SHUTDOWN_ORDER)
        StopManager(step);
}

// The managers stop while _instance is still set, so one that calls instance() on its way down
// gets this root and does not create a new one. The comparison keeps a root that is not the
// recorded one from clearing the pointer.
void ApplicationManager::OnDestroy()
{
    Shutdown();
    if (_instance == this)
        _instance = nullptr;
}

} // namespace mf
