#pragma once
// Enums declared with BOOST_DESCRIBE_ENUM print as their member names in fmt; a value that names no
// member (a combination of flags, a cast from bad data) prints as its number.

#include <boost/describe/enum.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <fmt/format.h>
#include <string_view>
#include <type_traits>

namespace mf
{

template <class E>
concept DescribedEnum = std::is_enum_v<E> && boost::describe::has_describe_enumerators<E>::value;

// The member name of a described enum value, or nullptr when no member has that value.
template <DescribedEnum E> const char* EnumName(E value_)
{
    return boost::describe::enum_to_string(value_, nullptr);
}

} // namespace mf

template <mf::DescribedEnum E> struct fmt::formatter<E, char> : fmt::formatter<std::string_view, char>
{
    auto format(E value_, fmt::format_context& ctx_) const -> decltype(ctx_.out())
    {
        if (const char* name = mf::EnumName(value_))
            return fmt::formatter<std::string_view, char>::format(name, ctx_);
        const auto number = static_cast<std::underlying_type_t<E>>(value_);
        return fmt::format_to(ctx_.out(), "{}", number);
    }
};
