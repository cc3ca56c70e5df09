#pragma once

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <string>

namespace backend
{

// The columns of a row as the game writes and reads them. A write carries plain JSON values: whole
// numbers, booleans, texts and objects of the same (maps). A read answers every value typed:
// {"N": "12"}, {"BOOL": true}, {"S": "text"}, {"M": {...typed...}}.
class Columns
{
public:
    // The columns of a write body; throws Failure 400 naming the first column of a wrong type.
    static boost::json::object FromBody(const boost::json::value& body_);
    static boost::json::value ToTyped(const boost::json::value& plain_);
    static boost::json::object ToTypedRow(const std::string& inDate_, const boost::json::object& columns_);
    static boost::json::object Text(const std::string& text_);
    static boost::json::object Number(int64_t number_);

    static constexpr size_t MAX_COLUMNS = 256;
    static constexpr size_t MAX_NAME_LENGTH = 64;
};

} // namespace backend
