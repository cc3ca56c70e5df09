#pragma once

#include "backend/core_clock.h"
#include "backend/core_id_token.h"

#include <memory>
#include <string>

namespace backend
{

// Stand-in for the phone platform's games service: a device keeps an Ed25519 key pair, and its
// account is named by its public key. To get an id token the device signs the request prefix and
// the current time; the answer is a token signed with the service's own key.
class GamesService
{
public:
    GamesService(std::unique_ptr<IdTokenSigner> signer_, const Clock& clock_)
        : _signer(std::move(signer_)), _clock(clock_)
    {
    }

    static std::string AccountOf(const std::string& publicKey_);

    // Throws 400 for a malformed request, 401 for a bad signature or a time more than 5 minutes off.
    std::string IssueToken(const std::string& publicKeyBase64_, int64_t timestamp_,
                           const std::string& signatureBase64_);
    const std::string& publicKey() const { return _signer->publicKey(); }

private:
    std::unique_ptr<IdTokenSigner> _signer;
    const Clock& _clock;
};

} // namespace backend
