#pragma once
// Parsing enum members by name, from the one Boost.Describe declaration next to each enum; printing
// them is app/EnumFormat.h's.

#include "app/EnumFormat.h"

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cctype>
#include <optional>
#include <string_view>
#include <type_traits>

namespace mf
{

inline bool EqualsIgnoreCase(std::string_view left_, std::string_view right_)
{
    if (left_.size() != right_.size())
        return false;
    for (std::size_t i = 0; i < left_.size(); ++i)
    {
        if (std::tolower(static_cast<unsigned char>(left_[i])) !=
            std::tolower(static_cast<unsigned char>(right_[i])))
            return false;
    }
    return true;
}

template <DescribedEnum E> std::optional<E> EnumFromName(std::string_view name_)
{
    std::optional<E> found;
    // Files mostly spell members exactly; the case-blind pass is the fall-back.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto member_)
        {
            if (!found && member_.name == name_)
                found = member_.value;
        });
    if (found)
        return found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto member_)
        {
            if (!found && EqualsIgnoreCase(member_.name, name_))
                found = member_.value;
        });
    return found;
}

// Only values that name a member: an undefined number would reach switch statements unhandled.
template <DescribedEnum E> std::optional<E> EnumFromNumber(long long number_)
{
    std::optional<E> found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto member_)
        {
            if (!found && static_cast<long long>(member_.value) == number_)
                found = member_.value;
        });
    return found;
}

} // namespace mf
