/*
 * Wraps the libsodium calls for random tokens, hashes, Base64 and comparison so that callers work
 * with standard strings. Initialize has to run before the rest. libsodium ends its hex and Base64
 * text with a zero byte, so those buffers are made one byte longer and cut back afterwards.
 */
#include "backend/core_crypto.h"

#include <cstdio>
#include <cstdlib>
#include <sodium.h>
#include <stdexcept>
#include <vector>

namespace backend
{

void Crypto::Initialize()
{
    // sodium_init returns 1 when the library is already running, so a repeated call is no failure.
    if (sodium_init() < 0)
    {
        std::fprintf(stderr, "libsodium failed to start\n");
        std::abort();
    }
}

std::string Crypto::RandomToken(size_t bytes_)
{
    std::string raw(bytes_, '\0');
    randombytes_buf(raw.data(), raw.size());
    // The default 32 bytes become 43 characters.
    return ToBase64(raw, true);
}

std::string Crypto::HashToken(std::string_view token_)
{
    unsigned char hash[32];
    crypto_generichash(hash, sizeof(hash), reinterpret_cast<const unsigned char*>(token_.data()),
                       token_.size(), nullptr, 0);
    return Hex(hash, sizeof(hash));
}

std::string Crypto::Hex(const unsigned char* data_, size_t size_)
{
    // A 32-byte hash needs 65 bytes here, and pop_back leaves the 64 digits.
    std::string text(size_ * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), data_, size_);
    text.pop_back();
    return text;
}

std::string Crypto::ToBase64(std::string_view data_, bool urlSafe_)
{
    int variant = urlSafe_ ? sodium_base64_VARIANT_URLSAFE_NO_PADDING : sodium_base64_VARIANT_ORIGINAL;
    std::string text(sodium_base64_encoded_len(data_.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(data_.data()),
                      data_.size(), variant);
    text.resize(text.size() - 1);
    return text;
}

std::optional<std::string> Crypto::FromBase64(std::string_view text_)
{
    const int variants[] = {sodium_base64_VARIANT_ORIGINAL, sodium_base64_VARIANT_ORIGINAL_NO_PADDING,
                            sodium_base64_VARIANT_URLSAFE, sodium_base64_VARIANT_URLSAFE_NO_PADDING};
    // Decoded data is never longer than its Base64 text, so this size is enough for every variant.
    std::string raw(text_.size(), '\0');
    for (int variant : variants)
    {
        size_t size = 0;
        const char* end = nullptr;
        // Given an end pointer, libsodium reports success even if it stopped at a foreign
        // character; comparing end with the end of the text is what refuses such input.
        if (sodium_base642bin(reinterpret_cast<unsigned char*>(raw.data()), raw.size(), text_.data(),
                              text_.size(), nullptr, &size, &end, variant) == 0 &&
            end == text_.data() + text_.size())
        {
            raw.resize(size);
            return raw;
        }
    }
    return std::nullopt;
}

bool Crypto::Equal(std::string_view a_, std::string_view b_)
{
    if (a_.size() != b_.size())
    {
        return false;
    }
    return a_.empty() || sodium_memcmp(a_.data(), b_.data(), a_.size()) == 0;
}

} // namespace backend
