#pragma once

#include <optional>
#include <string>
#include <utility>

namespace formats
{

// What a decoder or reader hands back: a value, or no value and a description the caller can log.
template <class T> struct Result
{
    std::optional<T> value;
    std::string error;

    static Result Ok(T value_) { return Result{std::optional<T>(std::move(value_)), std::string()}; }
    static Result Fail(std::string error_) { return Result{std::nullopt, std::move(error_)}; }

    explicit operator bool() const { return value.has_value(); }
};

} // namespace formats
