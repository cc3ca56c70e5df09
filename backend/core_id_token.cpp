/*
 * Issues and verifies id tokens in the JWT form header.payload.signature, signed with Ed25519.
 * SignatureInput builds the signed part for both Issue and AssembleIdToken. Verify goes from the
 * shape through decoding, algorithm and signature to the claims, so the payload is not even parsed
 * until the signature holds. It returns the subject or throws a 401. Signer and verifier must be
 * set up with a matching key pair, issuer and audience, or every token is refused.
 */
#include "backend/core_id_token.h"

#include "backend/core_crypto.h"
#include "backend/core_failure.h"

#include <boost/json.hpp>
#include <sodium.h>
#include <stdexcept>

namespace json = boost::json;

namespace backend
{

namespace
{
// Tolerated difference between the issuer's clock and ours.
constexpr int64_t CLOCK_SKEW_SECONDS = 60;

// The signature covers this encoded text, not the raw JSON, so the order of keys and the spacing
// in the JSON are fixed once it is built.
std::string SignatureInput(std::string_view header_, std::string_view payload_)
{
    return Crypto::ToBase64(header_, true) + "." + Crypto::ToBase64(payload_, true);
}
} // namespace

// Joins the parts as given and neither makes nor checks the signature, so the result is only as
// valid as the signature passed in.
std::string AssembleIdToken(std::string_view headerJson_, std::string_view payloadJson_,
                            std::string_view signature_)
{
    return SignatureInput(headerJson_, payloadJson_) + "." + Crypto::ToBase64(signature_, true);
}

IdTokenSigner::IdTokenSigner(const std::string& seed_, std::string issuer_, std::string audience_,
                             int64_t ttlSeconds_)
    : _issuer(std::move(issuer_)), _audience(std::move(audience_)), _ttlSeconds(ttlSeconds_)
{
    // The key derivation below takes no length and reads 32 bytes, so a shorter seed would be read
    // past its end.
    if (seed_.size() != crypto_sign_SEEDBYTES)
    {
        throw std::invalid_argument("games service signing key must be a 32-byte Ed25519 seed");
    }
    // libsodium writes straight into these strings, so they need their full size beforehand.
    _secretKey.resize(crypto_sign_SECRETKEYBYTES);
    _publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    // The pair follows from the seed alone: the same seed gives the same public key after a
    // restart, and earlier tokens still verify.
    crypto_sign_seed_keypair(reinterpret_cast<unsigned char*>(_publicKey.data()),
                             reinterpret_cast<unsigned char*>(_secretKey.data()),
                             reinterpret_cast<const unsigned char*>(seed_.data()));
}

std::string IdTokenSigner::Issue(const std::string& subject_, int64_t nowSeconds_) const
{
    std::string header = json::serialize(json::object{{"alg", "EdDSA"}, {"typ", "JWT"}});
    // Times are in seconds. With a lifetime of 3600, a token issued at 1000 expires at 4600.
    std::string payload = json::serialize(json::object{{"iss", _issuer},
                                                       {"aud", _audience},
                                                       {"sub", subject_},
                                                       {"iat", nowSeconds_},
                                                       {"exp", nowSeconds_ + _ttlSeconds}});
    std::string input = SignatureInput(header, payload);
    unsigned char signature[crypto_sign_BYTES];
    // The null argument skips the length output, as a detached Ed25519 signature always has
    // crypto_sign_BYTES bytes.
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(input.data()),
                         input.size(), reinterpret_cast<const unsigned char*>(_secretKey.data()));
    return input + "." +
           Crypto::ToBase64(std::string_view(reinterpret_cast<char*>(signature), sizeof(signature)), true);
}

IdTokenVerifier::IdTokenVerifier(std::string publicKey_, std::string issuer_, std::string audience_)
    : _publicKey(std::move(publicKey_)), _issuer(std::move(issuer_)), _audience(std::move(audience_))
{
    // Checked once here, so a wrong key fails at construction and Verify can hand the key to
    // libsodium without a length.
    if (_publicKey.size() != crypto_sign_PUBLICKEYBYTES)
    {
        throw std::invalid_argument("games service public key must be a 32-byte Ed25519 key");
    }
}

std::string IdTokenVerifier::Verify(std::string_view token_, int64_t nowSeconds_) const
{
    auto firstDot = token_.find('.');
    // Without a first dot, secondDot becomes npos too, so the next test covers both no dot and one
    // dot. Its other half refuses a third.
    auto secondDot = firstDot == std::string_view::npos ? firstDot : token_.find('.', firstDot + 1);
    if (secondDot == std::string_view::npos || token_.find('.', secondDot + 1) != std::string_view::npos)
    {
        throw Unauthorized("id token is not header.payload.signature");
    }
    auto header = Crypto::FromBase64(token_.substr(0, firstDot));
    // In "a.b.c" the dots are at 1 and 3, so this takes 3 - 1 - 1 = 1 character from position 2,
    // the "b".
    auto payload = Crypto::FromBase64(token_.substr(firstDot + 1, secondDot - firstDot - 1));
    auto signature = Crypto::FromBase64(token_.substr(secondDot + 1));
    if (!header || !payload || !signature)
    {
        throw Unauthorized("id token is not Base64url");
    }
    boost::system::error_code ec;
    json::value headerJson = json::parse(*header, ec);
    if (ec || !headerJson.is_object())
    {
        throw Unauthorized("id token header is not a JSON object");
    }
    // Only the one algorithm we sign with; "none" and every other name are refused before anything else.
    const json::value* alg = headerJson.as_object().if_contains("alg");
    if (alg == nullptr || !alg->is_string() || alg->as_string() != "EdDSA")
    {
        throw Unauthorized("id token algorithm is not EdDSA");
    }
    // The verify call takes no signature length, so this has to come before it.
    if (signature->size() != crypto_sign_BYTES)
    {
        throw Unauthorized("id token signature has the wrong size");
    }
    // Everything before the second dot, exactly as received. Encoding the decoded parts again
    // could give other bytes, and the signature would no longer match.
    std::string_view input = token_.substr(0, secondDot);
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature->data()),
                                    reinterpret_cast<const unsigned char*>(input.data()), input.size(),
                                    reinterpret_cast<const unsigned char*>(_publicKey.data())) != 0)
    {
        throw Unauthorized("id token signature does not verify");
    }
    json::value payloadJson = json::parse(*payload, ec);
    if (ec || !payloadJson.is_object())
    {
        throw Unauthorized("id token payload is not a JSON object");
    }
    const json::object& claims = payloadJson.as_object();
    // A claim that is missing or not a text comes back empty instead of throwing; the subject
    // check at the end relies on this.
    auto text = [&](const char* name_) -> std::string
    {
        const json::value* value = claims.if_contains(name_);
        return value != nullptr && value->is_string() ? std::string(value->as_string()) : std::string();
    };
    auto number = [&](const char* name_) -> int64_t
    {
        const json::value* value = claims.if_contains(name_);
        // Only a JSON integer counts. A fraction, or a number given as text, is reported as
        // missing too.
        if (value == nullptr || !value->is_int64())
        {
            throw Unauthorized(std::string("id token claim ") + name_ + " is missing");
        }
        return value->as_int64();
    };
    if (text("iss") != _issuer)
    {
        throw Unauthorized("id token issuer is not accepted");
    }
    bool audienceMatches = text("aud") == _audience;
    // A JWT audience may be one text or a list. For a list the comparison above saw an empty text,
    // and one matching entry is enough.
    if (const json::value* aud = claims.if_contains("aud"); aud != nullptr && aud->is_array())
    {
        for (const auto& entry : aud->as_array())
        {
            audienceMatches = audienceMatches || (entry.is_string() && entry.as_string() == _audience);
        }
    }
    if (!audienceMatches)
    {
        throw Unauthorized("id token audience is not accepted");
    }
    // The allowance extends the lifetime: with exp at 1000 the token still passes at 1060 and is
    // refused at 1061.
    if (number("exp") + CLOCK_SKEW_SECONDS < nowSeconds_)
    {
        throw Unauthorized("id token has expired");
    }
    // This claim is optional, and Issue does not write it. When present it must be an integer, and
    // the allowance works the other way: nbf at 1000 passes from 940 on.
    if (claims.contains("nbf") && number("nbf") - CLOCK_SKEW_SECONDS > nowSeconds_)
    {
        throw Unauthorized("id token is not valid yet");
    }
    std::string subject = text("sub");
    // Catches a subject that is missing, not a text or empty, so a caller never receives an empty
    // account name.
    if (subject.empty())
    {
        throw Unauthorized("id token has no subject");
    }
    return subject;
}

} // namespace backend
