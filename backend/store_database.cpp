/*
 * Reads result cells as text or integer; NULL comes out as an empty string and as 0, so only
 * IsNull tells them apart.
 */
#include "backend/store_database.h"

#include <charconv>

namespace backend
{

const std::string& SqlRow::Text(size_t i_) const
{
    static const std::string empty;
    const auto& cell = cells.at(i_);
    return cell ? *cell : empty;
}

int64_t SqlRow::Integer(size_t i_) const
{
    const std::string& text = Text(i_);
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace backend
