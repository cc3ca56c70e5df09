/*
 * Exchanges a request signed by a device for an id token. IssueToken checks the form, the time and
 * the signature in that order, then has the signer issue a token for the account derived from the
 * key. No account is looked up: the public key alone determines it.
 */
#include "backend/core_games_service.h"

#include "backend/api/wire.h"
#include "backend/core_clock.h"
#include "backend/core_crypto.h"
#include "backend/core_failure.h"

#include <cstdlib>
#include <sodium.h>

namespace backend
{

std::string GamesService::AccountOf(const std::string& publicKey_)
{
    std::string account = "g";
    // Takes the first 32 of the 64 hex digits, so an account has 33 characters. Another length or
    // prefix would give every device a new account.
    return account.append(Crypto::HashToken(publicKey_), 0, 32);
}

std::string GamesService::IssueToken(const std::string& publicKeyBase64_, int64_t timestamp_,
                                     const std::string& signatureBase64_)
{
    auto publicKey = Crypto::FromBase64(publicKeyBase64_);
    auto signature = Crypto::FromBase64(signatureBase64_);
    // libsodium takes no length for the key or the signature and reads 32 and 64 bytes, so the
    // sizes must be settled before verifying.
    if (!publicKey || publicKey->size() != crypto_sign_PUBLICKEYBYTES || !signature ||
        signature->size() != crypto_sign_BYTES)
    {
        throw BadRequest("publicKey and signature must be Base64 Ed25519 values");
    }
    int64_t now = _clock.NowMs() / 1000;
    // Both sides are in seconds, and the limit holds in both directions: 300 off passes, 301 does
    // not.
    if (std::llabs(now - timestamp_) > 300)
    {
        throw Unauthorized("the request time is more than 5 minutes off");
    }
    std::string message = std::string(api::GAMES_TOKEN_REQUEST_PREFIX) + std::to_string(timestamp_);
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature->data()),
                                    reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                    reinterpret_cast<const unsigned char*>(publicKey->data())) != 0)
    {
        throw Unauthorized("the request signature does not verify");
    }
    return _signer->Issue(AccountOf(*publicKey), now);
}

} // namespace backend
