#pragma once
// Length and element reads of an optional int array column: 0 for a null array, and a fixed value
// for an index outside it.

#include <optional>
#include <vector>

namespace mf
{

inline int ArrayLength(const std::optional<std::vector<int>>& array_)
{
    return array_ ? static_cast<int>(array_->size()) : 0;
}

inline int ArrayElement(const std::optional<std::vector<int>>& array_, int index_, int outOfRange_ = -1)
{
    if (!array_ || index_ < 0 || index_ >= static_cast<int>(array_->size()))
        return outOfRange_;
    return (*array_)[static_cast<std::size_t>(index_)];
}

} // namespace mf
