/*
 * Turns the plain JSON of a write body into columns fit for storage, and columns back into the
 * typed form that a read answers. On the way in, FromBody passes each name through CheckName and
 * each value through CheckValue before Stored rewrites it. On the way out, ToTypedRow sends each
 * column through ToTyped and adds the row id. Nothing here keeps state, and a refusal is a thrown
 * Failure, so a caller gets the whole set of columns or none.
 */
#include "backend/core_columns.h"

#include "backend/api/wire.h"
#include "backend/core_failure.h"
#include "backend/core_text.h"

#include <boost/json.hpp>

namespace json = boost::json;

namespace backend
{

namespace
{

// path_ serves the message alone: a key inside a map is reported as outer.inner, while the length
// is measured on the key itself.
void CheckName(const std::string& path_, json::string_view name_)
{
    // Characters, as ids and nicknames count them: 64 Hangul syllables are 64, not 192 bytes.
    if (name_.empty() || CodePoints(name_) > Columns::MAX_NAME_LENGTH)
    {
        throw BadRequest("column names must have 1 to 64 characters: " + path_);
    }
    for (char c : name_)
    {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and
        // would be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20)
        {
            throw BadRequest("column names must not hold control characters: " + path_);
        }
    }
}

void CheckValue(const std::string& path_, const json::value& value_)
{
    switch (value_.kind())
    {
    case json::kind::bool_:
    case json::kind::string:
        return;
    case json::kind::int64:
    case json::kind::uint64:
        // Stored dereferences the result of WholeNumber without testing it, so a number it cannot
        // convert has to be stopped here.
        if (!WholeNumber(value_))
        {
            throw Failure(400, "wrong_type", "number out of range in column " + path_);
        }
        return;
    case json::kind::object:
        if (value_.as_object().size() > Columns::MAX_COLUMNS)
        {
            throw BadRequest("too many entries in map " + path_);
        }
        // Maps may nest, and the limit of 256 entries holds for each map separately, not for the
        // sum of them.
        for (const auto& [key, inner] : value_.as_object())
        {
            std::string innerPath = path_ + "." + std::string(key);
            CheckName(innerPath, key);
            CheckValue(innerPath, inner);
        }
        return;
    case json::kind::double_:
        if (!WholeNumber(value_))
        {
            throw Failure(400, "wrong_type",
                          "column " + path_ +
                              " holds a fraction or a number too large; numbers must be whole");
        }
        return;
    case json::kind::array:
        throw Failure(400, "wrong_type", "column " + path_ + " holds a list; use a map");
    case json::kind::null:
        throw Failure(400, "wrong_type", "column " + path_ + " holds null");
    }
}

// The value as stored: every number as a 64-bit integer, however the client wrote it.
json::value Stored(const json::value& value_)
{
    if (value_.is_object())
    {
        json::object map;
        for (const auto& [key, inner] : value_.as_object())
        {
            map[key] = Stored(inner);
        }
        return map;
    }
    // All three number kinds end up here as one; this relies on CheckValue having accepted the
    // value first.
    if (value_.is_number())
    {
        return *WholeNumber(value_);
    }
    return value_;
}

} // namespace

json::object Columns::FromBody(const json::value& body_)
{
    if (!body_.is_object())
    {
        throw Failure(400, "wrong_type", "the body must be an object of columns");
    }
    const json::object& columns = body_.as_object();
    if (columns.size() > MAX_COLUMNS)
    {
        throw BadRequest("too many columns");
    }
    json::object result;
    for (const auto& [key, value] : columns)
    {
        std::string name(key);
        CheckName(name, key);
        // ToTypedRow writes the row id under this same key, so a column of that name could never
        // be read back.
        if (name == api::KEY_IN_DATE)
        {
            throw BadRequest("inDate is the row id and cannot be written");
        }
        CheckValue(name, value);
        result[key] = Stored(value);
    }
    return result;
}

json::value Columns::ToTyped(const json::value& plain_)
{
    switch (plain_.kind())
    {
    case json::kind::int64:
        return Number(plain_.as_int64());
    case json::kind::uint64:
        // An unsigned value may not fit int64_t, so it is printed directly instead of going
        // through Number.
        return json::object{{api::TYPE_NUMBER, std::to_string(plain_.as_uint64())}};
    case json::kind::bool_:
        return json::object{{api::TYPE_BOOL, plain_.as_bool()}};
    case json::kind::string:
        return json::object{{api::TYPE_TEXT, plain_.as_string()}};
    case json::kind::object:
    {
        json::object map;
        for (const auto& [key, inner] : plain_.as_object())
        {
            map[key] = ToTyped(inner);
        }
        return json::object{{api::TYPE_MAP, std::move(map)}};
    }
    default:
        // Null, double and array land here and are answered as null; FromBody lets none of them
        // into its result.
        return json::object{{api::TYPE_NULL, true}};
    }
}

json::object Columns::ToTypedRow(const std::string& inDate_, const json::object& columns_)
{
    json::object row;
    for (const auto& [key, value] : columns_)
    {
        row[key] = ToTyped(value);
    }
    // Set after the columns, so the real id wins should they hold the same key.
    row[api::KEY_IN_DATE] = Text(inDate_);
    return row;
}

json::object Columns::Text(const std::string& text_)
{
    return json::object{{api::TYPE_TEXT, text_}};
}

json::object Columns::Number(int64_t number_)
{
    return json::object{{api::TYPE_NUMBER, std::to_string(number_)}};
}

} // namespace backend
