#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <semaphore>
#include <string>
#include <string_view>

namespace backend
{

// Thin wrappers over libsodium: random tokens, hashes, Base64 and argon2id password hashes.
class Crypto
{
public:
    // Aborts the process when libsodium cannot start: nothing here is safe without it.
    static void Initialize();

    // `bytes_` random bytes as unpadded URL-safe Base64.
    static std::string RandomToken(size_t bytes_ = 32);
    // Hex of a 32-byte BLAKE2b hash; session tokens are stored only in this form.
    static std::string HashToken(std::string_view token_);
    static std::string Hex(const unsigned char* data_, size_t size_);

    static std::string ToBase64(std::string_view data_, bool urlSafe_);
    // Accepts both alphabets with or without padding; nullopt for anything else.
    static std::optional<std::string> FromBase64(std::string_view text_);

    // Compares in time independent of where the texts differ.
    static bool Equal(std::string_view a_, std::string_view b_);
};

class PasswordHasher
{
public:
    PasswordHasher(int64_t opsLimit_, int64_t memLimit_);

    // Throws std::runtime_error when the hash cannot be computed (out of memory).
    std::string Hash(std::string_view password_) const;
    bool Verify(const std::string& hash_, std::string_view password_) const;
    // A hash of a random password, verified against when the account is unknown so that the
    // answer takes as long as for a known one.
    const std::string& DummyHash() const { return _dummyHash; }

    int64_t opsLimit() const { return _opsLimit; }
    int64_t memLimit() const { return _memLimit; }

private:
    // At most one hash per core at a time: more only contend for memory and page faults.
    class Slot;

    int64_t _opsLimit;
    int64_t _memLimit;
    std::string _dummyHash;
    std::unique_ptr<std::counting_semaphore<>> _slots;
};

} // namespace backend
