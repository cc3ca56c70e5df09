/*
 * Sends account requests through the backend client and ends each command with a success flag.
 * Without a client, a command goes to _FailWithoutClient instead. Most answers finish the command
 * on arrival, but a login takes two steps: OnResponse keeps the answer, and OnUpdate stores the
 * session, updates the local user and completes. The nickname commands add no answer handling of
 * their own.
 */
#include "server/AccountCommands.h"

#include "app/LogManager.h"
#include "services/games_service/GamesService.h"
#include "user/UserManager.h"

namespace mf
{

void LoginCommand::Send()
{
    NetworkCommand::Send();
    services::BackendClient* client = _Client();
    if (client == nullptr)
        return _FailWithoutClient("LoginCommand");
    switch (_type)
    {
    case LoginType::Custom:
        client->CustomSignIn(_id, _password, _Handler());
        return;
    case LoginType::Google:
        // When the games service is not signed in, the token is empty and the request is still
        // sent.
        client->FederatedSignIn(GetToken(), "google", "", _Handler());
        return;
    case LoginType::Apple:
        break;
    }
    LogManager::LogError("LoginCommand::Send there is no sign-in of this type. type : {0}", _type);
    _unsupported = true;
}

std::string LoginCommand::GetToken()
{
    services::GamesService& games = services::GamesService::instance();
    return games.isAuthenticated() ? games.GetIdToken() : std::string();
}

// The flag means that an answer has arrived, not that it was good: a refusal sets it too. Success
// is decided by StoreSession in OnUpdate.
void LoginCommand::OnResponse(const services::BackendResponse& response_)
{
    _bro = response_;
    _isSuccess = true;
}

// Does nothing until an answer is kept or the type proved unsupported, and nothing more once the
// command is complete.
bool LoginCommand::OnUpdate()
{
    if (_unsupported && !isComplete())
        Complete(false);
    if (!_isSuccess || isComplete())
        return isComplete();
    services::BackendClient* client = _Client();
    // A client that has gone since the request is turned into a refused response, so it takes the
    // same error path as a session that could not be stored.
    services::BackendResponse stored =
        client != nullptr ? client->StoreSession(*_bro)
                          : services::BackendResponse::Refused("0", "not_initialized", "no backend client");
    const bool success = stored.IsSuccess();
    if (success)
    {
        // The user is marked as signed in before Complete, so the callback already sees the new
        // state. An empty id leaves the stored user id alone.
        if (UserLocal* user = UserManager::instance().localUser())
        {
            user->isLogin(true);
            if (!_id.empty())
                user->SetUserID(_id);
        }
    }
    else
    {
        ShowErrorMessage(ErrorType::Login, stored, "");
    }
    // The kept answer is dropped before Complete, so a later poll cannot store the same session
    // twice.
    _bro.reset();
    _isSuccess = false;
    Complete(success);
    return isComplete();
}

void SignUpCommand::Send()
{
    NetworkCommand::Send();
    if (services::BackendClient* client = _Client())
        client->CustomSignUp(_id, _password, _Handler());
    else
        _FailWithoutClient("SignUpCommand");
}

void SignUpCommand::OnResponse(const services::BackendResponse& response_)
{
    if (!response_.IsSuccess())
        ShowErrorMessage(ErrorType::SignUp, response_, "");
    Complete(response_.IsSuccess());
}

void GetUserInfoCommand::Send()
{
    NetworkCommand::Send();
    if (services::BackendClient* client = _Client())
        client->GetUserInfo(_Handler());
    else
        _FailWithoutClient("GetUserInfoCommand");
}

void GetUserInfoCommand::OnResponse(const services::BackendResponse& response_)
{
    if (response_.IsSuccess())
    {
        // Expects an object like {"row": {"nickname": "Foo"}} and tests each level, because a
        // missing or differently typed part is possible. Without a non-empty text the local
        // nickname stays as it was.
        const boost::json::object* document = response_.GetReturnValue().if_object();
        const boost::json::value* row = document != nullptr ? document->if_contains("row") : nullptr;
        const boost::json::value* nickname =
            row != nullptr && row->is_object() ? row->as_object().if_contains(nicknameKey) : nullptr;
        if (nickname != nullptr && nickname->is_string() && !nickname->as_string().empty())
        {
            if (UserLocal* user = UserManager::instance().localUser())
                user->SetNickname(std::string(nickname->as_string()));
        }
    }
    // Follows the response alone: an account without a nickname still completes as a success.
    Complete(response_.IsSuccess());
}

void CheckNicknameDuplicationCommand::Send()
{
    NetworkCommand::Send();
    if (services::BackendClient* client = _Client())
        client->CheckNicknameDuplication(_nickname, _Handler());
    else
        _FailWithoutClient("CheckNicknameDuplicationCommand");
}

void CreateNicknameCommand::Send()
{
    NetworkCommand::Send();
    if (services::BackendClient* client = _Client())
        client->CreateNickname(_nickname, _Handler());
    else
        _FailWithoutClient("CreateNicknameCommand");
}

void UpdateNicknameCommand::Send()
{
    NetworkCommand::Send();
    if (services::BackendClient* client = _Client())
        client->UpdateNickname(_nickname, _Handler());
    else
        _FailWithoutClient("UpdateNicknameCommand");
}

} // namespace mf
