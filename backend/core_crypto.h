#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend
{

// Thin wrappers over libsodium: random tokens, hashes and Base64. Password hashes: core_password.h.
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

} // namespace backend
