#pragma once

#include <boost/json/value.hpp>
#include <cstdint>
#include <optional>
#include <string_view>

namespace backend
{

// Characters of UTF-8 text: every byte that does not continue a sequence starts one.
inline size_t CodePoints(std::string_view text_)
{
    size_t count = 0;
    for (unsigned char c : text_)
    {
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

inline bool HasControl(std::string_view text_)
{
    for (unsigned char c : text_)
    {
        if (c < 0x20 || c == 0x7F)
        {
            return true;
        }
    }
    return false;
}

// A JSON number that is whole and fits 64 bits, however it is written: 100, 1e2 and 100.0 alike. A
// fraction, or a written-out number too large to be held exactly (past 2^53 as a double), is none.
inline std::optional<int64_t> WholeNumber(const boost::json::value& value_)
{
    if (value_.is_int64())
    {
        return value_.as_int64();
    }
    if (value_.is_uint64())
    {
        return value_.as_uint64() <= static_cast<uint64_t>(INT64_MAX)
                   ? std::optional(static_cast<int64_t>(value_.as_uint64()))
                   : std::nullopt;
    }
    if (value_.is_double())
    {
        constexpr double EXACT = 9007199254740992.0; // 2^53
        double number = value_.as_double();
        if (number >= -EXACT && number <= EXACT &&
            static_cast<double>(static_cast<int64_t>(number)) == number)
        {
            return static_cast<int64_t>(number);
        }
    }
    return std::nullopt;
}

} // namespace backend
