/*
 * Runs the backend session from start to teardown. Initialize creates the client and connects the
 * save pipeline and the log delegates, and UnInitialize takes these apart again. In between,
 * Update polls the client once per frame, then asks the queued commands whether they have finished
 * and removes those that have. Callbacks run inside that poll and may send new commands or clear
 * the queue, so the loop is written to survive changes under it. A non-null client is what marks
 * the manager as initialised.
 */
#include "server/ServerManager.h"

#include "app/LogManager.h"
#include "app/ScreenHooks.h"
#include "engine/core/Object.h"
#include "engine/platform/Platform.h"
#include "engine/routine/Waits.h"
#include "server/AccountCommands.h"
#include "server/Authentication.h"
#include "server/CouponOptions.h"
#include "services/games_service/GamesService.h"
#include "shop/ShopManager.h"
#include "user/UserManager.h"

#include <algorithm>

namespace mf
{

namespace
{

// Tells the player that the game was updated and that the store opens next.
constexpr const char* FORCED_UPDATE_MESSAGE = "게임이 업데이트되었습니다. 스토어로 이동합니다.";
constexpr int FORCED_UPDATE_TYPE = 2;

} // namespace

// The chart exists from the start because chart() dereferences it without a check, even before
// Initialize. The backend only stores the reference to this manager, so passing it during
// construction is fine.
ServerManager::ServerManager() : _chart(std::make_unique<Chart>()), _gameDataBackend(*this) {}

// Defined here because the header only declares Authentication, and destroying its unique_ptr
// needs the full type.
ServerManager::~ServerManager() = default;

void ServerManager::Configure(ServerSettings settings_)
{
    // A running client was built from the earlier settings, so a new backend address takes effect
    // after UnInitialize and Initialize. The store page is read when the update popup closes and
    // follows the change at once.
    _settings = std::move(settings_);
}

const ServerSettings& ServerManager::settings()
{
    return _settings;
}

void ServerManager::Awake()
{
    Singleton<ServerManager>::Awake();
    if (Instance() == this)
        engine::Object::DontDestroyOnLoad(&GetObject());
}

void ServerManager::OnDestroy()
{
    // A duplicate being destroyed must not tear down the session and the shared delegates of the
    // real instance.
    if (Instance() == this)
        UnInitialize();
    Singleton<ServerManager>::OnDestroy();
}

void ServerManager::Initialize()
{
    if (_client != nullptr)
        return;
    _currentVersion = engine::Platform::Version();
    _client = std::make_unique<services::BackendClient>(_settings.backend);
    // Nothing waits for this answer: a client that could not start refuses every call, and each
    // command then fails with its message.
    _client->Initialize(
        [](const services::BackendResponse& response_)
        {
            if (!response_.IsSuccess())
                LogManager::LogError("ServerManager::Initialize the backend client did not start: {0}",
                                     response_.GetMessage());
        });
    _chart = std::make_unique<Chart>();
    GameDataBackend::Set(&_gameDataBackend);
    _ConnectLogs();
}

void ServerManager::UnInitialize()
{
    // Withdrawn only while it is still this manager's own, so a backend set by someone else stays
    // in place.
    if (GameDataBackend::Get() == &_gameDataBackend)
        GameDataBackend::Set(nullptr);
    if (UserLocal* user = UserManager::instance().localUser())
        user->mail().delegateMailLog = nullptr;
    ShopManager::instance().delegateBuyItemLog = nullptr;
    // Routines stop before the commands go: one waiting for an answer would otherwise keep waiting
    // for a command that no longer exists.
    StopAllRoutines();
    _commandQueue.clear();
    // Drops the answers outstanding with their commands.
    _client.reset();
    services::GamesService::instance().UnInitialize();
    _authentication.reset();
    // Replaced, not reset to null, to keep chart() valid. References taken from the old chart end
    // here.
    _chart = std::make_unique<Chart>();
    _currentVersion.clear();
    _moveNext = false;
    CouponOptions::instance() = CouponOptions();
}

void ServerManager::_ConnectLogs()
{
    // The mail log attaches to the user present at this moment; without one, just the shop log is
    // connected.
    if (UserLocal* user = UserManager::instance().localUser())
    {
        // Captures nothing and looks the manager up on each call, so a delegate called without a
        // manager does nothing.
        user->mail().delegateMailLog = [](int id_, int count_)
        {
            if (ServerManager* manager = ServerManager::Instance())
                manager->MailLog(id_, count_);
        };
    }
    ShopManager::instance().delegateBuyItemLog = [](int shopID_, BuyResultType result_)
    {
        if (ServerManager* manager = ServerManager::Instance())
            manager->BuyItemLog(shopID_, result_);
    };
}

void ServerManager::Update()
{
    // A callback that runs Update again must not start a second poll inside the first.
    if (_polling)
        return;
    _polling = true;
    if (_client != nullptr)
        _client->Poll();
    services::GamesService::instance().Poll();
    // From the last to the first: a command sent by a callback joins the end and waits for the next poll.
    for (size_t i = _commandQueue.size(); i-- > 0;)
    {
        // A callback may have shortened the queue. If the command at index 2 of three empties it,
        // indexes 1 and 0 are skipped here instead of being read past the end.
        if (i >= _commandQueue.size())
            continue;
        // The copied pointer keeps the command alive even if its own callback clears the queue.
        const std::shared_ptr<NetworkCommand> command = _commandQueue[i];
        if (command->OnUpdate())
        {
            // Searched again by pointer, since the position may have changed during OnUpdate.
            const auto at = std::find(_commandQueue.begin(), _commandQueue.end(), command);
            if (at != _commandQueue.end())
                _commandQueue.erase(at);
        }
    }
    _polling = false;
}

void ServerManager::AddCommand(std::shared_ptr<NetworkCommand> command_)
{
    if (command_ != nullptr)
        _commandQueue.push_back(std::move(command_));
}

bool ServerManager::WaitForResponse()
{
    if (!_moveNext)
        return false;
    // Clearing on read lets the next stage of a routine wait for its own answer.
    _moveNext = false;
    return true;
}

void ServerManager::CheckApplicationVersion(std::function<void(bool, bool)> callback_)
{
    if (_client == nullptr)
    {
        LogManager::LogError("ServerManager::CheckApplicationVersion the manager is not initialised.");
        if (callback_)
            callback_(false, false);
        return;
    }
    _client->GetLatestVersion(
        [this, callback = std::move(callback_)](const services::BackendResponse& response_)
        {
            const bool success = response_.IsSuccess();
            bool forced = false;
            if (success)
            {
                const boost::json::object* document = response_.GetReturnValue().if_object();
                const boost::json::value* version =
                    document != nullptr ? document->if_contains("version") : nullptr;
                const boost::json::value* type =
                    document != nullptr ? document->if_contains("type") : nullptr;
                // Differs is enough; no order is compared. With "1.2.0" installed, both "1.1.0"
                // and "1.3.0" count as another version.
                const bool otherVersion =
                    version != nullptr && version->is_string() && version->as_string() != _currentVersion;
                // The kind is tested first because as_int64 throws on anything else. Another
                // version with type 2 forces the update; with type 1 the callback gets (true,
                // false) and no popup opens.
                if (otherVersion && type != nullptr && type->is_int64() &&
                    type->as_int64() == FORCED_UPDATE_TYPE)
                {
                    ScreenHooks::instance().OpenOneButton(FORCED_UPDATE_MESSAGE,
                                                          []
                                                          {
                                                              ScreenHooks::instance().OpenUrl(
                                                                  _settings.StorePage());
                                                              ScreenHooks::instance().Quit();
                                                          });
                    forced = true;
                }
            }
            if (callback)
                callback(success, forced);
        });
}

// Sign-in and account

engine::Routine ServerManager::Authenticate(Callback callback_)
{
    // Already signed in: the callback is answered within this call and no second login starts.
    if (_authentication != nullptr && _authentication->status() == Authentication::Status::Success)
    {
        if (callback_)
            callback_(true);
        co_return;
    }
    if (_authentication == nullptr)
        _authentication = std::make_unique<Authentication>();
    _authentication->TryAutoLogin(LoginType::Google, std::move(callback_));
    // The login reports through callback_ itself; this loop just keeps the routine running until
    // it ends. The null test covers UnInitialize dropping the login meanwhile.
    while (_authentication != nullptr && _authentication->status() == Authentication::Status::InProgress)
        co_await engine::NextFrame{};
}

void ServerManager::RequestLogin(LoginType type_, std::string id_, std::string password_, Callback callback_)
{
    _Send<LoginCommand>(type_, std::move(id_), std::move(password_), std::move(callback_));
}

void ServerManager::RequestSignUp(std::string id_, std::string password_, Callback callback_)
{
    _Send<SignUpCommand>(std::move(id_), std::move(password_), std::move(callback_));
}

void ServerManager::RequestGetUserInfo(Callback callback_)
{
    _Send<GetUserInfoCommand>(std::move(callback_));
}

void ServerManager::RequestCheckNicknameDuplication(std::string nickname_, Callback callback_)
{
    _Send<CheckNicknameDuplicationCommand>(std::move(nickname_), std::move(callback_));
}

void ServerManager::RequestCreateNickname(std::string nickname_, Callback callback_)
{
    _Send<CreateNicknameCommand>(std::move(nickname_), std::move(callback_));
}

void ServerManager::RequestUpdateNickname(std::string nickname_, Callback callback_)
{
    _Send<UpdateNicknameCommand>(std::move(nickname_), std::move(callback_));
}

} // namespace mf
