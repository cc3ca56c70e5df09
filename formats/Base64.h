#pragma once

#include "formats/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats
{

// Base64 with the standard alphabet and '=' padding. Decoding is strict: no whitespace, no missing
// or extra padding, no stray bits in the last group and nothing after the padding.
class Base64
{
public:
    static std::string Encode(std::span<const std::uint8_t> bytes_);
    static Result<std::vector<std::uint8_t>> Decode(std::string_view text_);
};

} // namespace formats
