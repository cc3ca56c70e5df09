/*
 * Turns credentials into sessions, and bearer tokens back into user ids. Both ways of signing in
 * end in StartSession, which gives the store the hash of a random token and the caller the token
 * itself; Authenticate hashes what it receives and looks up that hash. Input is checked before any
 * hashing or storage work, and refusals are thrown as Failure with an HTTP status. The only state
 * changed here directly is the time of the last session sweep, an atomic because requests run on
 * several threads.
 */
#include "backend/core_accounts.h"

#include "backend/api/wire.h"
#include "backend/core_clock.h"
#include "backend/core_failure.h"
#include "backend/core_log.h"
#include "backend/core_text.h"

namespace backend
{

Accounts::Accounts(AccountStore& store_, const PasswordHasher& hasher_, SignInThrottle& throttle_,
                   int64_t sessionTtlMs_, std::unique_ptr<IdTokenVerifier> federatedVerifier_,
                   const Clock& clock_)
    : _store(store_), _hasher(hasher_), _throttle(throttle_), _sessionTtlMs(sessionTtlMs_),
      _federatedVerifier(std::move(federatedVerifier_)), _clock(clock_)
{
}

void Accounts::ValidateId(const std::string& id_)
{
    if (id_.empty() || CodePoints(id_) > 64 || HasControl(id_))
    {
        throw Failure(400, "invalid_id", "the id must have 1 to 64 characters and no control characters");
    }
}

void Accounts::ValidatePassword(const std::string& password_)
{
    // Counted in bytes, unlike ids and nicknames: 1024 pass and 1025 fail. Control characters are
    // allowed.
    if (password_.empty() || password_.size() > 1024)
    {
        throw Failure(400, "invalid_password", "the password must have 1 to 1024 bytes");
    }
}

void Accounts::ValidateNickname(const std::string& nickname_)
{
    if (nickname_.empty() || CodePoints(nickname_) > 20 || HasControl(nickname_))
    {
        throw Failure(400, "invalid_nickname",
                      "the nickname must have 1 to 20 characters and no control characters");
    }
}

void Accounts::SignUp(const std::string& id_, const std::string& password_)
{
    ValidateId(id_);
    ValidatePassword(password_);
    int64_t userId = _store.CreateCustom(id_, _hasher.Hash(password_), _clock.NowMs());
    Log::Info("account {0} signed up", userId);
}

SessionGrant Accounts::SignIn(const std::string& id_, const std::string& password_,
                              const std::string& address_)
{
    ValidateId(id_);
    ValidatePassword(password_);
    // Comes before the look-up and the costly hash, so a throttled attempt pays for neither. The
    // outcome must be reported to this object through Failed or Succeeded.
    auto check = _throttle.Begin(id_, address_);
    auto account = _store.FindByLogin(id_);
    // An unknown id costs the same hash as a wrong password, so timing does not tell them apart.
    bool ok = _hasher.Verify(account && !account->passwordHash.empty() ? account->passwordHash
                                                                       : _hasher.DummyHash(),
                             password_) &&
              account.has_value();
    if (!ok)
    {
        check->Failed();
        throw Failure(401, "bad_credentials", "wrong id or password");
    }
    check->Succeeded();
    return StartSession(account->userId);
}

SessionGrant Accounts::FederatedSignIn(const std::string& idToken_, const std::string& federation_)
{
    if (federation_ != api::FEDERATION_GOOGLE)
    {
        throw Failure(400, "unknown_federation", "the federation must be \"google\"");
    }
    if (!_federatedVerifier)
    {
        throw Failure(503, "federation_off", "federated sign-in is not configured");
    }
    // The verifier takes seconds and the store milliseconds: 1700000000999 is passed on as
    // 1700000000.
    int64_t now = _clock.NowMs();
    std::string subject = _federatedVerifier->Verify(idToken_, now / 1000);
    return StartSession(_store.FindOrCreateFederated(federation_, subject, now));
}

SessionGrant Accounts::StartSession(int64_t userId_)
{
    SessionGrant grant;
    grant.token = Crypto::RandomToken(32);
    int64_t now = _clock.NowMs();
    grant.expiresAtMs = now + _sessionTtlMs;
    grant.userId = userId_;
    // The token itself is not handed to the store, so a lost one cannot be recovered, only
    // replaced by a new sign-in.
    _store.CreateSession(Crypto::HashToken(grant.token), userId_, grant.expiresAtMs);
    // Expired sessions are swept at most once an hour, by whichever sign-in comes first.
    int64_t last = _lastSessionSweep.load();
    // After a sweep at 10:00:00.000 a sign-in at 11:00:00.000 does not sweep, but one a
    // millisecond later does. If two read the same old time, the exchange succeeds for one of
    // them. The initial 0 makes the first sign-in after a start sweep.
    if (now - last > 3600 * 1000 && _lastSessionSweep.compare_exchange_strong(last, now))
    {
        _store.DeleteExpiredSessions(now);
    }
    return grant;
}

int64_t Accounts::Authenticate(const std::string& authorization_)
{
    const std::string prefix = "Bearer ";
    // The scheme must match exactly, including case and the single space. The <= also refuses
    // "Bearer " with nothing after it.
    if (authorization_.size() <= prefix.size() || authorization_.compare(0, prefix.size(), prefix) != 0)
    {
        throw Failure(401, "no_session", "sign in first: no bearer token");
    }
    // The current time goes along because expired sessions can stay in the store until a sweep.
    auto userId = _store.FindSession(Crypto::HashToken(authorization_.substr(prefix.size())), _clock.NowMs());
    if (!userId)
    {
        throw Failure(401, "bad_session", "the session is unknown or has expired");
    }
    return *userId;
}

AccountRecord Accounts::UserInfo(int64_t userId_)
{
    auto account = _store.Find(userId_);
    if (!account)
    {
        throw NotFound("no such account");
    }
    return *account;
}

// Reserves nothing: a name that is free here may be taken before SetNickname, which repeats the
// form check but does not call NicknameTaken.
void Accounts::CheckNickname(const std::string& nickname_)
{
    ValidateNickname(nickname_);
    if (_store.NicknameTaken(nickname_))
    {
        throw Failure(409, "nickname_taken", "this nickname is taken");
    }
}

void Accounts::SetNickname(int64_t userId_, const std::string& nickname_, bool create_)
{
    ValidateNickname(nickname_);
    _store.SetNickname(userId_, nickname_, create_);
}

} // namespace backend
