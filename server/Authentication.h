#pragma once
// The device's sign-in before the backend's: a sign-in service of the platform (the games service),
// and the state of the sign-in that runs or ran last.

#include "server/ServerTypes.h"

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <functional>
#include <memory>

namespace mf
{

class IService
{
public:
    using Callback = std::function<void(bool success_)>;

    virtual ~IService() = default;
    virtual LoginType type() const = 0;
    // The service has a signed-in user.
    virtual bool isLogin() const = 0;
    virtual void Login(Callback callback_) = 0;
    virtual void Logout() = 0;
};

// The platform's games-service sign-in. Construction configures it (an id token is wanted) and makes it
// the platform's active sign-in.
class GooglePlayGameService final : public IService
{
public:
    GooglePlayGameService();

    LoginType type() const override { return LoginType::Google; }
    bool isLogin() const override;
    void Login(Callback callback_) override;
    void Logout() override;
};

// A service that is always signed in; nothing creates it but tests.
class TestLogin final : public IService
{
public:
    LoginType type() const override { return _type; }
    void type(LoginType type_) { _type = type_; }
    bool isLogin() const override { return true; }
    void Login(Callback callback_) override
    {
        if (callback_)
            callback_(true);
    }
    void Logout() override {}

private:
    LoginType _type = LoginType::Google;
};

class Authentication
{
public:
    enum class Status : std::int32_t
    {
        InProgress = 0,
        Failed = 1,
        Success = 2,
    };
    BOOST_DESCRIBE_NESTED_ENUM(Status, InProgress, Failed, Success)

    // Signs in with a new service of that type; callback_ gets the result.
    void TryAutoLogin(LoginType type_, IService::Callback callback_);
    // The service for a type: the games service for Google, none for the others.
    static std::shared_ptr<IService> Generate(LoginType type_);
    Status status() const;
    const IService* active() const { return _active.get(); }

private:
    // Shared: an answer that arrives after a newer sign-in started must not touch the newer one.
    std::shared_ptr<IService> _inProgress;
    std::shared_ptr<IService> _active;
};

} // namespace mf
