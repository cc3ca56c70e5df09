/*
 * Holds an Ed25519 key pair that is derived from a seed, and keeps that seed as base64 inside a
 * small JSON file. LoadOrCreate starts libsodium, then either rebuilds the pair from the stored
 * seed or draws a random one and stores it; the other methods rely on that start. Signing and the
 * public key come out as base64 text, ready for a JSON request. Each object owns its copy of the
 * secret key and zeroes it when destroyed.
 */
#include "services/games_service/DeviceKey.h"

#include "services/backend_client/PrivateFile.h"

#include <boost/json.hpp>
#include <sodium.h>
#include <stdexcept>

namespace json = boost::json;

namespace services
{

namespace
{

std::string ToBase64(std::string_view data_)
{
    std::string text(sodium_base64_encoded_len(data_.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(data_.data()),
                      data_.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts a terminating zero, which must not stay in the string: 32 bytes
    // need 45 places, of which 44 are text.
    text.pop_back();
    return text;
}

std::optional<std::string> FromBase64(std::string_view text_)
{
    std::string raw(text_.size(), '\0');
    size_t size = 0;
    const char* end = nullptr;
    // Given an end pointer, libsodium stops at the first foreign character without failing, so
    // comparing end with the end of the text is what rejects trailing junk.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(raw.data()), raw.size(), text_.data(),
                          text_.size(), nullptr, &size, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text_.data() + text_.size())
    {
        return std::nullopt;
    }
    raw.resize(size);
    return raw;
}

void Wipe(std::string& secret_)
{
    if (!secret_.empty())
    {
        sodium_memzero(secret_.data(), secret_.size());
    }
}

} // namespace

std::optional<DeviceKey> DeviceKey::FromSeed(std::string_view seed_)
{
    // libsodium reads exactly this many bytes from the pointer, so a shorter seed would be read
    // past its end.
    if (seed_.size() != crypto_sign_SEEDBYTES)
    {
        return std::nullopt;
    }
    DeviceKey key;
    key._publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    key._secretKey.resize(crypto_sign_SECRETKEYBYTES);
    // The same seed gives the same pair each time, which is why the file needs to hold nothing
    // else.
    crypto_sign_seed_keypair(reinterpret_cast<unsigned char*>(key._publicKey.data()),
                             reinterpret_cast<unsigned char*>(key._secretKey.data()),
                             reinterpret_cast<const unsigned char*>(seed_.data()));
    return key;
}

std::optional<DeviceKey> DeviceKey::LoadOrCreate(const std::string& path_, std::string& error_)
{
    if (sodium_init() < 0)
    {
        error_ = "the crypto library failed to start";
        return std::nullopt;
    }
    auto text = PrivateFile::Read(path_, error_);
    if (text)
    {
        boost::system::error_code ec;
        json::value parsed = json::parse(*text, ec);
        const json::value* seedText =
            !ec && parsed.is_object() ? parsed.as_object().if_contains("seed") : nullptr;
        std::optional<std::string> seed;
        if (seedText != nullptr && seedText->is_string())
        {
            seed = FromBase64(seedText->as_string());
        }
        std::optional<DeviceKey> key = seed ? FromSeed(*seed) : std::nullopt;
        if (seed)
        {
            Wipe(*seed);
        }
        Wipe(*text);
        if (!key)
        {
            error_ = "the games-service key file " + path_ + " holds no key";
        }
        return key;
    }
    // Only a missing file leaves error_ empty. Going on after any other failure would replace an
    // existing key, and with it the account.
    if (!error_.empty())
    {
        return std::nullopt;
    }
    std::string seed(crypto_sign_SEEDBYTES, '\0');
    randombytes_buf(seed.data(), seed.size());
    std::optional<DeviceKey> key = FromSeed(seed);
    std::string file = json::serialize(json::object{{"seed", ToBase64(seed)}});
    Wipe(seed);
    bool stored = PrivateFile::Write(path_, file, error_);
    Wipe(file);
    // A key that could not be stored is withheld, because the next start would not find it and
    // would create a different account.
    return stored ? key : std::nullopt;
}

// With the copy operations declared, the class has no implicit moves: even a temporary is copied,
// and then wipes its own secret.
DeviceKey::DeviceKey(const DeviceKey& other_) = default;

DeviceKey& DeviceKey::operator=(const DeviceKey& other_)
{
    // Without this check, self-assignment would zero the secret before copying it onto itself.
    if (this != &other_)
    {
        Wipe(_secretKey);
        _publicKey = other_._publicKey;
        _secretKey = other_._secretKey;
    }
    return *this;
}

DeviceKey::~DeviceKey()
{
    Wipe(_secretKey);
}

std::string DeviceKey::PublicKeyBase64() const
{
    return ToBase64(_publicKey);
}

std::string DeviceKey::SignBase64(std::string_view message_) const
{
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(message_.data()),
                         message_.size(), reinterpret_cast<const unsigned char*>(_secretKey.data()));
    return ToBase64(std::string_view(reinterpret_cast<const char*>(signature), sizeof(signature)));
}

} // namespace services
