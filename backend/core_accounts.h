#pragma once

#include "backend/core_clock.h"
#include "backend/core_crypto.h"
#include "backend/core_id_token.h"
#include "backend/core_password.h"
#include "backend/core_throttle.h"
#include "backend/store_accounts.h"

#include <atomic>
#include <memory>
#include <string>

namespace backend
{

struct SessionGrant
{
    std::string token;
    int64_t expiresAtMs = 0;
    int64_t userId = 0;
};

// Sign-up, sign-in (custom and federated), sessions and nicknames.
class Accounts
{
public:
    Accounts(AccountStore& store_, const PasswordHasher& hasher_, SignInThrottle& throttle_,
             int64_t sessionTtlMs_, std::unique_ptr<IdTokenVerifier> federatedVerifier_, const Clock& clock_);

    void SignUp(const std::string& id_, const std::string& password_);
    // Throws 401 for a wrong id or password (the same answer for both), 429 when throttled.
    SessionGrant SignIn(const std::string& id_, const std::string& password_, const std::string& address_);
    SessionGrant FederatedSignIn(const std::string& idToken_, const std::string& federation_);
    // The user of a bearer token; throws 401 for a missing, unknown or expired one.
    int64_t Authenticate(const std::string& authorization_);

    AccountRecord UserInfo(int64_t userId_);
    // Throws 400 for an invalid name, 409 when taken.
    void CheckNickname(const std::string& nickname_);
    void SetNickname(int64_t userId_, const std::string& nickname_, bool create_);

    static void ValidateId(const std::string& id_);
    static void ValidatePassword(const std::string& password_);
    static void ValidateNickname(const std::string& nickname_);

private:
    SessionGrant StartSession(int64_t userId_);

    AccountStore& _store;
    const PasswordHasher& _hasher;
    SignInThrottle& _throttle;
    int64_t _sessionTtlMs;
    std::unique_ptr<IdTokenVerifier> _federatedVerifier;
    const Clock& _clock;
    std::atomic<int64_t> _lastSessionSweep{0};
};

} // namespace backend
