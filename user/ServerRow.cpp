/*
 * Unwraps the typed columns of a backend row and turns a missing or oddly shaped value into a
 * default instead of an error. Typed does the lookup in two steps, column and then type key. Text
 * and Map build on it, Int and Bool parse what Text returns, and Maps runs Map over the whole row.
 */
#include "user/ServerRow.h"

#include <boost/json/value.hpp>
#include <charconv>
#include <cstdint>
#include <limits>

namespace mf
{

namespace
{

// Null when the column is missing, is not an object, or lacks the type key, so callers have one
// case to test.
const boost::json::value* Typed(const boost::json::object& row_, std::string_view column_,
                                std::string_view type_)
{
    const boost::json::value* column = row_.if_contains(column_);
    const boost::json::object* typed = column != nullptr ? column->if_object() : nullptr;
    return typed != nullptr ? typed->if_contains(type_) : nullptr;
}

} // namespace

std::string ServerRow::Text(const boost::json::object& row_, std::string_view column_, std::string_view type_)
{
    const boost::json::value* value = Typed(row_, column_, type_);
    if (value == nullptr)
        return {};
    if (const boost::json::string* text = value->if_string())
        return std::string(text->data(), text->size());
    if (const bool* flag = value->if_bool())
        return *flag ? "true" : "false";
    // Plain JSON booleans and integers are accepted beside strings, so {"N": 5} and {"N": "5"}
    // read alike. Other kinds, such as a double, give "".
    if (const std::int64_t* number = value->if_int64())
        return std::to_string(*number);
    return {};
}

int ServerRow::Int(const boost::json::object& row_, std::string_view column_)
{
    const std::string text = Text(row_, column_, "N");
    std::int64_t value = 0;
    // The whole text must be a number: "", "12a" and "1.5" give 0. Parsing in 64 bits lets
    // 3000000000 reach the range check, which refuses it.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(value);
}

bool ServerRow::Bool(const boost::json::object& row_, std::string_view column_)
{
    const std::string text = Text(row_, column_, "BOOL");
    return text == "true" || text == "True" || text == "TRUE";
}

std::vector<const boost::json::object*> ServerRow::Maps(const boost::json::object& row_)
{
    std::vector<const boost::json::object*> maps;
    for (const auto& column : row_)
    {
        // The pointers lead into row_, so they last only while the row lives unchanged.
        if (const boost::json::object* map = Map(row_, column.key()))
            maps.push_back(map);
    }
    return maps;
}

const boost::json::object* ServerRow::Map(const boost::json::object& row_, std::string_view column_)
{
    const boost::json::value* value = Typed(row_, column_, "M");
    return value != nullptr ? value->if_object() : nullptr;
}

} // namespace mf
