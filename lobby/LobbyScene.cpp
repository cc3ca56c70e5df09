/*
 * Builds the lobby's object tree and brings the lobby up and down around it. Build creates the UI
 * root, registers the list item templates and creates the layers; Start then runs a routine that
 * resets the shared managers, registers the layers with the UI manager and opens the home menu.
 * The first entry also reads the saved records before the review offer is considered. OnDestroy
 * takes back what the start lent to the shared managers: the navigation's handles, the battle
 * player, the message callback and the layers.
 */
#include "lobby/LobbyScene.h"

#include "app/ApplicationManager.h"
#include "app/FxManager.h"
#include "app/LocalPrefsManager.h"
#include "app/ResourceManager.h"
#include "app/SceneManager.h"
#include "app/ScreenHooks.h"
#include "app/SoundManager.h"
#include "app/StaticWaits.h"
#include "app/TimeScaleManager.h"
#include "battle/GameManager.h"
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "lobby/LobbyManager.h"
#include "lobby/UILayerLobbyBattle.h"
#include "lobby/UILayerLobbyDeck.h"
#include "lobby/UILayerLobbyDeckPopup.h"
#include "lobby/UILayerLobbyHome.h"
#include "lobby/UILayerLobbyMail.h"
#include "lobby/UILayerLobbyMain.h"
#include "lobby/UILayerLobbyOption.h"
#include "lobby/UILayerLobbyRankingBattle.h"
#include "lobby/UILayerLobbyShop.h"
#include "lobby/UILayerLobbyShopPopup.h"
#include "lobby/UILobbyBattleTemplates.h"
#include "quest/QuestManager.h"
#include "server/BattlePlayerHooks.h"
#include "server/ServerManager.h"
#include "tables/Constants.h"
#include "tables/ResourceTables.h"
#include "tables/StringTable.h"
#include "toolkit/Panel.h"
#include "toolkit/ScreenFill.h"
#include "toolkit/UIRoot.h"
#include "ui/UIBuilder.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UILayerScreenFader.h"
#include "ui/UIManager.h"
#include "ui/UITemplates.h"
#include "user/FirstLobbyRead.h"
#include "user/UserManager.h"

namespace mf
{

// Returns null when the scene object cannot be created. The layers are only created and stored
// here; registering them and showing a menu is left to _StartRoutine, which runs once the
// component starts.
LobbyScene* LobbyScene::Build()
{
    engine::Object* object = engine::Object::Create(SCENE_NAME);
    if (object == nullptr)
        return nullptr;
    auto* scene = object->AddComponent<LobbyScene>();
    engine::Object* rootObject = engine::Object::Create("UIRoot", object);
    scene->_uiRoot = rootObject->AddComponent<toolkit::UIRoot>();
    scene->_uiRoot->SetSortOrder(1);
    // The sea behind every menu, to the screen's edges at any aspect; home lays its coast over it.
    engine::Object* backdrop = UIBuilder::Object("Backdrop", rootObject);
    backdrop->AddComponent<toolkit::Panel>()->SetDepth(BACKDROP_DEPTH);
    UIBuilder::Rect(*backdrop, toolkit::UIRoot::DESIGN_WIDTH, toolkit::UIRoot::DESIGN_HEIGHT, UIColors::SEA)
        ->GetObject()
        .AddComponent<toolkit::ScreenFill>();
    // The list items of the deck, shop, mail and ranking screens are templates.
    if (engine::Engine::Exists())
    {
        // Registered ahead of the layers below, so a layer that looks up a list item by its path
        // while it is being created can find it.
        engine::Assets& assets = engine::Engine::Current().GetAssets();
        RegisterLobbyDeckTemplates(assets);
        RegisterLobbyShopTemplates(assets);
        RegisterLobbyBattleTemplates(assets);
    }
    scene->_lobbyHomeLayer = UILayerLobbyHome::Create(rootObject);
    scene->_lobbyShopLayer = UILayerLobbyShop::Create(rootObject);
    scene->_lobbyShopPopupLayer = UILayerLobbyShopPopup::Create(rootObject);
    scene->_lobbyDeckLayer = UILayerLobbyDeck::Create(rootObject);
    scene->_lobbyDeckPopupLayer = UILayerLobbyDeckPopup::Create(rootObject);
    scene->_lobbyBattleLayer = UILayerLobbyBattle::Create(rootObject);
    scene->_lobbyRankingBattleLayer = UILayerLobbyRankingBattle::Create(rootObject);
    scene->_lobbyOptionLayer = UILayerLobbyOption::Create(rootObject);
    scene->_lobbyMailLayer = UILayerLobbyMail::Create(rootObject);
    scene->_lobbyMainLayer = UILayerLobbyMain::Create(rootObject);
    scene->_lobbyFxLayer = UILayerLobbyFx::Create(rootObject);
    if (engine::Engine::Exists())
        toolkit::UIRoot::InstallDrawCallback(engine::Engine::Current());
    return scene;
}

void LobbyScene::Start()
{
    StartRoutine(_StartRoutine());
}

engine::Routine LobbyScene::_StartRoutine()
{
    // Gives the application root one frame to finish its own setup when this scene came up along
    // with it. It is a single wait, not a loop.
    if (ApplicationManager::Exists() && !ApplicationManager::instance()->isInitialize)
    {
        co_await StaticWaits::waitForEndOfFrame;
    }
    SceneManager::instance().SetScene(this);
    TimeScaleManager::instance().Reset(false);
    if (engine::Engine::Exists())
        RegisterUITemplates(engine::Engine::Current().GetAssets());
    UIManager& ui = UIManager::instance();
    // The reset has to precede the AddLayer calls below, since they fill the UI manager for this
    // scene.
    ui.Reset(SceneType::LOBBY, _uiRoot, nullptr, nullptr);
    FxManager::instance().Reset();
    // A battle chosen here is checked against the local user's deck; a refusal shows its message.
    GameManager& game = GameManager::instance();
    ConnectBattlePlayer(_battlePlayer);
    // The game manager is given the address of a member of this scene, so OnDestroy has to
    // withdraw it before the scene's memory goes.
    game.SetPlayer(&_battlePlayer);
    game.SetMessagePopup([](int stringID_)
                         { UILayerMessagePopup::OpenOneButton(StringTable::Get(stringID_), nullptr); });

    // The tutorial popup is the lobby's own: the scene reset makes none for the lobby.
    if (_lobbyTutorialLayer == nullptr && _uiRoot != nullptr)
        if (engine::Object* tutorial = ResourceManager::instance().Instantiate(
                ResourceTable::ID::TUTORIAL_POPUP, &_uiRoot->GetObject()))
        {
            // Sets the popup at the root's origin, unscaled and unrotated, whatever transform the
            // prefab came with.
            tutorial->SetLocalScale(engine::Vector3::One());
            tutorial->SetLocalPosition(engine::Vector3::Zero());
            tutorial->SetLocalRotation(engine::Vector3::Zero());
            _lobbyTutorialLayer = tutorial->GetComponent<UILayerAbstract>();
        }

    ui.AddLayer(_lobbyMainLayer, true);
    // The cast on the first element gives the braced list one element type; the home pointer has
    // its own class while the others are already UILayerAbstract pointers, and the list would not
    // compile with both.
    for (UILayerAbstract* layer :
         {static_cast<UILayerAbstract*>(_lobbyHomeLayer), _lobbyShopLayer, _lobbyShopPopupLayer,
          _lobbyDeckLayer, _lobbyDeckPopupLayer, _lobbyBattleLayer, _lobbyRankingBattleLayer,
          _lobbyOptionLayer, _lobbyMailLayer, _lobbyFxLayer, _lobbyTutorialLayer})
        ui.AddLayer(layer, false);

    LobbyManager& lobby = LobbyManager::instance();
    // Initialize looks the layers up in the UI manager, so it follows the AddLayer calls, and
    // ChangeMenu works on the handles that Initialize has just filled.
    lobby.Initialize();
    lobby.ChangeMenu(LobbyMenuType::HOME);
    QuestManager::instance().StartLobby();
    SoundManager::instance().PlayBgmSound(LOBBY_BGM_ID);
    UILayerScreenFader::Show(UILayerScreenFader::Type::HIDE);
    // Tells OnDestroy that this scene has put its layers into the UI manager and has to remove
    // them.
    _isStarted = true;

    // The review check waits for this read because it judges the player's cleared chapter and
    // stage. On later entries the routine returns at once.
    co_await _FirstEnterReadRoutine();
    CheckReviewRequest();
}

// The flag is static and so outlives the scene: coming back from a battle builds a new LobbyScene,
// but the read is skipped once it has completed in this process.
engine::Routine LobbyScene::_FirstEnterReadRoutine()
{
    if (!_isFirstEnterLobby)
        co_return;
    co_await FirstLobbyRead::Run();
    // A read cut short (its scene went away) is tried again on the next entry.
    if (FirstLobbyRead::isDone())
        _isFirstEnterLobby = false;
}

// Ends silently when the offer was already answered, when there is no local user, or when progress
// falls short of the limits.
void LobbyScene::CheckReviewRequest()
{
    LocalPrefsManager& prefs = LocalPrefsManager::instance();
    if (prefs.LoadBoolData(LocalPrefsManager::Key::REVIEW_REQUEST, false, false))
        return;
    const UserLocal* user = UserManager::instance().localUser();
    if (user == nullptr)
        return;
    const UserMission& mission = user->mission();
    if (mission.clearChapter() < Constants::REVIEW_REQUEST_CLEAR_CHAPTER ||
        mission.clearStage() < Constants::REVIEW_REQUEST_CLEAR_STAGE)
        return;
    // Both buttons save the flag, so accepting and declining each end the offer for good. As long
    // as neither is pressed the flag stays unset, and the next lobby start asks again. The
    // callbacks capture nothing and so do not depend on this scene still being there.
    UILayerMessagePopup::OpenTwoButton(
        StringTable::Get(REVIEW_REQUEST_STRING_ID),
        []
        {
            ScreenHooks::instance().OpenUrl(ServerManager::settings().StorePage());
            LocalPrefsManager::instance().SaveBoolData(LocalPrefsManager::Key::REVIEW_REQUEST, true, false);
        },
        []
        { LocalPrefsManager::instance().SaveBoolData(LocalPrefsManager::Key::REVIEW_REQUEST, true, false); });
}

// The navigation is up from Initialize in the start routine until OnDestroy; outside that span
// there is no menu to return to, and back quits directly.
void LobbyScene::OnBack()
{
    LobbyManager& lobby = LobbyManager::instance();
    if (lobby.isInitialize())
        lobby.OnBack();
    else if (engine::Engine::Exists())
        engine::Engine::Current().RequestQuit();
}

void LobbyScene::OnDestroy()
{
    // The navigation lets go of its handles before the layers they refer to are destroyed below.
    LobbyManager::instance().UnInitialize();
    // The battle's scene installs its own player once this one is gone.
    GameManager& game = GameManager::instance();
    // Compared by address, so a player that another scene has installed meanwhile is left in
    // place.
    if (game.player() == &_battlePlayer)
        game.SetPlayer(nullptr);
    game.SetMessagePopup(nullptr);
    // A scene that is destroyed before its start routine got through has registered no layers, and
    // must not destroy those of another scene.
    if (_isStarted)
    {
        _isStarted = false;
        UIManager::instance().DestroyLayer();
    }
}

// Only stores the builder under the scene's name; the objects come into being when the loader runs
// it. The application root is created before Build, so the start routine finds it.
void RegisterLobbyScene(engine::Scene& scene_)
{
    scene_.loader().Register(LobbyScene::SCENE_NAME,
                             [](engine::Scene&)
                             {
                                 // The root comes into being with the first scene, if it has not yet.
                                 if (!ApplicationManager::Exists())
                                     ApplicationManager::instance();
                                 LobbyScene::Build();
                             });
}

} // namespace mf
