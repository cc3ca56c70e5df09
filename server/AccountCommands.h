#pragma once
// Sign-in and account commands: the backend sign-in (games-service token or custom id), the custom
// sign-up, the user info with the nickname, and the nickname operations.

#include "server/NetworkCommand.h"

#include <optional>
#include <string>

namespace mf
{

class LoginCommand final : public NetworkCommand
{
public:
    LoginCommand(LoginType type_, std::string id_, std::string password_, Callback callback_)
        : NetworkCommand(std::move(callback_)), _type(type_), _id(std::move(id_)),
          _password(std::move(password_))
    {
    }

    void Send() override;
    // Only keeps the answer: the session is stored, and the caller called back, in the next poll.
    void OnResponse(const services::BackendResponse& response_) override;
    bool OnUpdate() override;

    // The games service's id token while it is signed in, else "".
    static std::string GetToken();

private:
    LoginType _type;
    std::string _id;
    std::string _password;
    std::optional<services::BackendResponse> _bro;
    bool _isSuccess = false;
    // Apple has no sign-in: the command fails at the next poll instead of waiting forever.
    bool _unsupported = false;
};

// A sign-up does not sign in.
class SignUpCommand final : public NetworkCommand
{
public:
    SignUpCommand(std::string id_, std::string password_, Callback callback_)
        : NetworkCommand(std::move(callback_)), _id(std::move(id_)), _password(std::move(password_))
    {
    }

    void Send() override;
    void OnResponse(const services::BackendResponse& response_) override;

private:
    std::string _id;
    std::string _password;
};

class GetUserInfoCommand final : public NetworkCommand
{
public:
    static constexpr const char* nicknameKey = "nickname";

    using NetworkCommand::NetworkCommand;
    void Send() override;
    void OnResponse(const services::BackendResponse& response_) override;
};

// The three nickname calls; none changes the local nickname, none shows a message.
class NicknameCommand : public NetworkCommand
{
public:
    NicknameCommand(std::string nickname_, Callback callback_)
        : NetworkCommand(std::move(callback_)), _nickname(std::move(nickname_))
    {
    }

protected:
    std::string _nickname;
};

class CheckNicknameDuplicationCommand final : public NicknameCommand
{
public:
    using NicknameCommand::NicknameCommand;
    void Send() override;
};

class CreateNicknameCommand final : public NicknameCommand
{
public:
    using NicknameCommand::NicknameCommand;
    void Send() override;
};

class UpdateNicknameCommand final : public NicknameCommand
{
public:
    using NicknameCommand::NicknameCommand;
    void Send() override;
};

} // namespace mf
