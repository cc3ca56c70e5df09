#pragma once
// The device's games-service key pair (Ed25519). The account on the games service is named by the
// public key, so the key is the account: it is made once, kept in a file only the user can read,
// and never replaced behind the player's back (an unreadable file is an error, not a new account).

#include <optional>
#include <string>
#include <string_view>

namespace services
{

class DeviceKey
{
public:
    // The key stored at `path_`, or a new one stored there when there is no file. nullopt with the
    // reason in error_ when the file cannot be read, holds no key, or a new key cannot be stored.
    static std::optional<DeviceKey> LoadOrCreate(const std::string& path_, std::string& error_);

    DeviceKey(const DeviceKey& other_);
    DeviceKey& operator=(const DeviceKey& other_);
    ~DeviceKey();

    // Base64 (with padding) of the 32-byte public key.
    std::string PublicKeyBase64() const;
    // Base64 of the detached signature of `message_`.
    std::string SignBase64(std::string_view message_) const;

private:
    DeviceKey() = default;
    static std::optional<DeviceKey> FromSeed(std::string_view seed_);

    std::string _publicKey;
    std::string _secretKey;
};

} // namespace services
