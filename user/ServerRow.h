#pragma once
// Reading a backend data-table row: every column value is an object with one key naming its type,
// "S" (text), "N" (number as text), "BOOL" or "M" (a map of further typed values).

#include <boost/json/fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace mf
{

class ServerRow
{
public:
    // The column's value of that type as text; "" when the column or the type is missing.
    static std::string Text(const boost::json::object& row_, std::string_view column_,
                            std::string_view type_);
    // An "N" column as a 32-bit integer; 0 when missing or not a number in range.
    static int Int(const boost::json::object& row_, std::string_view column_);
    // A "BOOL" column; false when missing.
    static bool Bool(const boost::json::object& row_, std::string_view column_);
    // The maps held by the row's "M" columns, in the row's order.
    static std::vector<const boost::json::object*> Maps(const boost::json::object& row_);
    // The map of one "M" column, or null.
    static const boost::json::object* Map(const boost::json::object& row_, std::string_view column_);
    static std::string InDate(const boost::json::object& row_) { return Text(row_, "inDate", "S"); }
};

} // namespace mf
