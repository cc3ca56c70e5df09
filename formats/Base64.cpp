#include "formats/Base64.h"

#include <fmt/format.h>
#include <sodium.h>

namespace formats
{

std::string Base64::Encode(std::span<const std::uint8_t> bytes_)
{
    constexpr int variant = sodium_base64_VARIANT_ORIGINAL;
    // The encoded length reported by libsodium counts the terminating NUL.
    std::string text(sodium_base64_encoded_len(bytes_.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes_.data(), bytes_.size(), variant);
    text.pop_back();
    return text;
}

Result<std::vector<std::uint8_t>> Base64::Decode(std::string_view text_)
{
    using Bytes = std::vector<std::uint8_t>;
    if (text_.size() % 4 != 0)
    {
        return Result<Bytes>::Fail(
            fmt::format("Base64 text length {0} is not a multiple of 4", text_.size()));
    }
    if (text_.empty())
    {
        return Result<Bytes>::Ok({});
    }
    // libsodium maps some bytes above 0x7F onto digits, so the alphabet is checked here first.
    for (const char c : text_)
    {
        const bool inAlphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '+' || c == '/' || c == '=';
        if (!inAlphabet)
        {
            return Result<Bytes>::Fail("Base64 text has a character outside the alphabet");
        }
    }
    Bytes bytes(text_.size() / 4 * 3);
    std::size_t length = 0;
    // No ignore set and no end pointer: libsodium then fails unless the whole text is one valid,
    // padded encoding.
    if (sodium_base642bin(bytes.data(), bytes.size(), text_.data(), text_.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
    {
        return Result<Bytes>::Fail("Base64 text has a bad character, bad padding or text after the end");
    }
    bytes.resize(length);
    return Result<Bytes>::Ok(std::move(bytes));
}

} // namespace formats
