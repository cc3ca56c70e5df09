/*
 * Runs the title screen: it checks the application version, signs the player in, fetches the user
 * info, gives a nameless user a nickname, and then lets a tap enter the lobby. Build creates the
 * objects, and the start routine launches this chain as _TitleProcess. Requests to the server
 * answer through callbacks, and the routines wait by polling a shared flag that the callback sets.
 * A released touch either loads the lobby, once the process is complete and the user signed in, or
 * restarts the process when _retryLogin is set.
 */
#include "lobby/TitleScene.h"

#include "app/ApplicationManager.h"
#include "app/SceneManager.h"
#include "app/StaticWaits.h"
#include "engine/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/routine/Waits.h"
#include "lobby/UILayerTitleMain.h"
#include "server/ServerManager.h"
#include "tables/StringTable.h"
#include "toolkit/UIRoot.h"
#include "ui/UIManager.h"
#include "ui/UITemplates.h"
#include "user/UserManager.h"

#include <fmt/format.h>
#include <memory>
#include <optional>
#include <random>

namespace mf
{

namespace
{

// Looks the user up on each call, so it can be polled while the sign-in is still running; no user
// counts as not signed in.
bool IsSignedIn()
{
    const UserLocal* user = UserManager::instance().localUser();
    return user != nullptr && user->isLogin();
}

} // namespace

TitleScene* TitleScene::Build()
{
    engine::Object* object = engine::Object::Create("TitleScene");
    if (object == nullptr)
        return nullptr;
    auto* scene = object->AddComponent<TitleScene>();
    engine::Object* rootObject = engine::Object::Create("UIRoot", object);
    scene->_uiRoot = rootObject->AddComponent<toolkit::UIRoot>();
    // The other methods check this pointer for null before they use it, so the title also runs
    // without its layer.
    scene->_mainLayer = UILayerTitleMain::Create(rootObject);
    if (engine::Engine::Exists())
        toolkit::UIRoot::InstallDrawCallback(engine::Engine::Current());
    return scene;
}

void TitleScene::Start()
{
    StartRoutine(_StartRoutine());
}

engine::Routine TitleScene::_StartRoutine()
{
    if (ApplicationManager::Exists() && !ApplicationManager::instance()->isInitialize)
    {
        co_await StaticWaits::waitForEndOfFrame;
    }
    // The server manager may already be initialised when the title is entered again, and is then
    // left as it is.
    if (ServerManager* server = ServerManager::Instance(); server != nullptr && !server->isInitialize())
        server->Initialize();
    if (engine::Engine::Exists())
        RegisterUITemplates(engine::Engine::Current().GetAssets());
    UIManager& ui = UIManager::instance();
    ui.Reset(SceneType::TITLE, _uiRoot, nullptr, nullptr);
    if (_mainLayer != nullptr)
        ui.AddLayer(_mainLayer, true);
    // From here on OnDestroy has layers to remove from the UI manager.
    _isStarted = true;
    _StartTitleProcess();
}

// Used for the first run and for each restart by a tap; the counter goes up with both.
void TitleScene::_StartTitleProcess()
{
    ++_processStartCount;
    StartRoutine(_TitleProcess());
}

engine::Routine TitleScene::_TitleProcess()
{
    // Cleared first, so that during a restart a tap cannot enter the lobby on the strength of an
    // earlier run.
    _processComplete = false;
    ServerManager* server = ServerManager::Instance();
    if (server == nullptr)
        co_return;

    // A forced update leaves the process here; the server manager handles the update itself. A
    // check that failed (the service cannot be reached) says so and asks again after a while, so
    // the title never waits in silence.
    for (;;)
    {
        // arrived is kept apart from the result, because a failed check leaves the other two flags
        // false, just as they are before any answer.
        struct Answer
        {
            bool arrived = false, success = false, forced = false;
        };
        // Shared between routine and callback: if the routine is stopped while the request is
        // under way, the late answer still has somewhere to write.
        auto answer = std::make_shared<Answer>();
        server->CheckApplicationVersion(
            [answer](bool success_, bool forcedUpdate_) {
                *answer = {true, success_, forcedUpdate_};
            });
        // A named local, like the predicates of the other waits, because of what _LoginRoutine
        // says about temporaries inside co_await.
        auto answered = [answer]
        {
            return answer->arrived;
        };
        co_await engine::Until(answered);
        if (answer->success && !answer->forced)
            break;
        // Holds the routine here until it is stopped from outside. An answer with success and
        // without force has already left the loop, so what passes this block is a failed check,
        // which shows the message, waits and asks again.
        if (answer->forced)
        {
            auto never = []
            {
                return false;
            };
            co_await engine::Until(never);
        }
        ShowMessage(StringTable::Get(SERVICE_UNREACHABLE_STRING_ID));
        co_await engine::RealSeconds(VERSION_RETRY_SECONDS);
        server = ServerManager::Instance();
        if (server == nullptr)
            co_return;
    }

    co_await _LoginRoutine();

    auto signedIn = []
    {
        return IsSignedIn();
    };
    // _LoginRoutine also returns when authentication failed. The process then stays at this wait
    // until a tap stops it and starts a new one.
    co_await engine::Until(signedIn);

    // The manager is looked up again after every wait: it is a scene object of its own.
    server = ServerManager::Instance();
    if (server == nullptr)
        co_return;
    auto userInfoAnswered = std::make_shared<bool>(false);
    // Only the arrival of the answer counts here; its result is ignored, so the process goes on
    // after a failure too.
    server->RequestGetUserInfo([userInfoAnswered](bool) { *userInfoAnswered = true; });
    auto userInfoArrived = [userInfoAnswered]
    {
        return *userInfoAnswered;
    };
    co_await engine::Until(userInfoArrived);

    co_await _AutoNicknameRoutine();
    // Set last, because OnTouchReleased takes it as leave to load the lobby.
    _processComplete = true;
}

// Signs in in two steps: authentication first, then the login at the game's server. Each failure
// shows a message and sets _retryLogin, which lets the next tap start over.
engine::Routine TitleScene::_LoginRoutine()
{
    ServerManager* server = ServerManager::Instance();
    if (server == nullptr)
        co_return;
    // Starts as false, so an authentication that ends without calling back counts as failed.
    auto authenticated = std::make_shared<bool>(false);
    // Named first: a temporary argument inside a co_await expression is destroyed twice by g++ 12.
    ServerManager::Callback onAuthenticated = [authenticated](bool success_)
    {
        *authenticated = success_;
    };
    co_await server->Authenticate(onAuthenticated);
    if (!*authenticated)
    {
        _retryLogin = true;
        ShowMessage(StringTable::Get(GOOGLE_LOGIN_FAILED_STRING_ID));
        co_return;
    }

    server = ServerManager::Instance();
    if (server == nullptr)
        co_return;
    auto loggedIn = std::make_shared<bool>(false);
    // The answer can come after this scene is gone. The handle then gives null and the callback
    // returns without touching the scene, which a captured this pointer could not ensure.
    engine::Handle<TitleScene> self(this);
    server->RequestLogin(
        LoginType::Google, "", "",
        [self, loggedIn](bool success_)
        {
            TitleScene* scene = self.Get();
            if (scene == nullptr)
                return;
            if (success_)
            {
                if (UILayerTitleMain* layer = scene->_mainLayer)
                {
                    layer->HideCustomLogin();
                    layer->ShowTouchToStart();
                }
                *loggedIn = true;
            }
            scene->_retryLogin = true;
            scene->ShowMessage(StringTable::Get(success_ ? LOGIN_SUCCESS_STRING_ID : LOGIN_FAILED_STRING_ID));
        });
    // After a failure only a new start of the process (a tap) goes on.
    auto loginSucceeded = [loggedIn]
    {
        return *loggedIn;
    };
    co_await engine::Until(loginSucceeded);
}

// Does nothing for a user who already has a name. Otherwise it asks the server about a random
// candidate and claims it if it is free.
engine::Routine TitleScene::_AutoNicknameRoutine()
{
    const UserLocal* user = UserManager::instance().localUser();
    ServerManager* server = ServerManager::Instance();
    if (user == nullptr || server == nullptr || !user->nickname().empty())
        co_return;
    const std::string candidate = MakeNicknameCandidate();

    // Three states: empty while no answer has come, true for a free name, false for one that is
    // taken or could not be checked.
    auto answer = std::make_shared<std::optional<bool>>();
    server->RequestCheckNicknameDuplication(candidate, [answer](bool success_) { *answer = success_; });
    auto answered = [answer]
    {
        return answer->has_value();
    };
    co_await engine::Until(answered);

    server = ServerManager::Instance();
    if (server == nullptr)
        co_return;
    // The first star reaches the optional, the second its value; that is valid because the wait
    // above ended only once a value was there.
    if (**answer)
    {
        // The local name changes only after the server has accepted it. The user is looked up
        // again when the answer comes, and the candidate is captured by copy because this routine
        // has ended by then.
        server->RequestCreateNickname(candidate,
                                      [candidate](bool success_)
                                      {
                                          UserLocal* local = UserManager::instance().localUser();
                                          if (success_ && local != nullptr)
                                              local->SetNickname(candidate);
                                      });
        co_return;
    }
    // Taken (or not checked): another candidate, without the process waiting for it.
    StartRoutine(_AutoNicknameRoutine());
}

// Two 64-bit draws, each padded to 16 hex digits, give 32 characters, of which the first
// NICKNAME_LENGTH are kept. Without the padding a draw of 255 would give just ff instead of
// fourteen zeros and ff, and the text could come out too short.
std::string TitleScene::MakeNicknameCandidate()
{
    // Not the game's shared generator: a seeded replay must not hand out the same names again.
    static std::mt19937_64 generator(std::random_device{}());
    const std::string guid = fmt::format("{:016x}{:016x}", generator(), generator());
    return guid.substr(0, NICKNAME_LENGTH);
}

// Acts on the release of the pointer, not on the press, so one tap counts once.
void TitleScene::Update()
{
    if (!engine::Engine::Exists() || !engine::Engine::Current().Input().pointerReleased)
        return;
    // A touch on the version label or in the login form is theirs: typing an id must not enter
    // the lobby or start the sign-in again.
    const engine::InputState& input = engine::Engine::Current().Input();
    if (_mainLayer != nullptr && _mainLayer->TakesTouch(input.pointerX, input.pointerY))
        return;
    OnTouchReleased();
}

// The lobby comes first: once the process is complete and the user signed in, a set _retryLogin no
// longer matters.
void TitleScene::OnTouchReleased()
{
    if (IsSignedIn() && _processComplete)
    {
        SceneManager::instance().LoadScene(SceneType::LOBBY);
        return;
    }
    if (_retryLogin)
    {
        // Cleared before the restart, so further taps do not start the process again while the new
        // run is on its way to the login.
        _retryLogin = false;
        // The old process may still be suspended in one of its waits; without this it could wake
        // up and run beside the new one.
        StopAllRoutines();
        _StartTitleProcess();
    }
}

void TitleScene::ShowMessage(const std::string& message_)
{
    if (_mainLayer != nullptr)
        _mainLayer->ShowNoticeMessage(message_);
}

void TitleScene::OnDestroy()
{
    StopAllRoutines();
    // Without a completed start this scene has put nothing into the UI manager, and the layers
    // there are not its own to destroy.
    if (_isStarted)
    {
        _isStarted = false;
        UIManager::instance().DestroyLayer();
    }
}

void RegisterTitleScene(engine::Scene& scene_)
{
    scene_.loader().Register(TitleScene::SCENE_NAME,
                             [](engine::Scene&)
                             {
                                 // The root comes into being with the title.
                                 if (!ApplicationManager::Exists())
                                     ApplicationManager::instance();
                                 TitleScene::Build();
                             });
}

} // namespace mf
