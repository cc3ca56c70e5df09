#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace backend
{

// Compact signed tokens (header.payload.signature, Base64url) signed with Ed25519, "alg" "EdDSA". The
// games-service stand-in issues them; federated sign-in verifies them.
class IdTokenSigner
{
public:
    // `seed_` is the 32-byte Ed25519 seed.
    IdTokenSigner(const std::string& seed_, std::string issuer_, std::string audience_, int64_t ttlSeconds_);

    std::string Issue(const std::string& subject_, int64_t nowSeconds_) const;
    const std::string& publicKey() const { return _publicKey; }

private:
    std::string _secretKey;
    std::string _publicKey;
    std::string _issuer;
    std::string _audience;
    int64_t _ttlSeconds;
};

class IdTokenVerifier
{
public:
    IdTokenVerifier(std::string publicKey_, std::string issuer_, std::string audience_);

    // The token's subject. Throws Failure 401 for a bad form, another algorithm than EdDSA, a bad
    // signature, another issuer or audience, or a token outside its validity.
    std::string Verify(std::string_view token_, int64_t nowSeconds_) const;

private:
    std::string _publicKey;
    std::string _issuer;
    std::string _audience;
};

// Builds an unsigned-but-well-formed token for tests of the verifier: any header and payload, any
// signature bytes. Kept here so the format lives in one place.
std::string AssembleIdToken(std::string_view headerJson_, std::string_view payloadJson_,
                            std::string_view signature_);

} // namespace backend
