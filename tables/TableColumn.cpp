/*
 * Turns JSON cells into the integer, real, bool and text values of row fields, and writes floats
 * back in short form. The column codecs call the readers here, which first sort a cell by its JSON
 * kind and then convert the number or parse the text. A numeric cell that cannot be read becomes
 * zero instead of raising an error, so one bad cell does not stop a file from loading. The
 * functions keep no state, so they can be called in any order.
 */
#include "tables/TableCells.h"

#include <boost/json/serialize.hpp>
#include <charconv>
#include <cmath>
#include <limits>

namespace mf
{

namespace
{

bool IsSpace(char c_)
{
    // A fixed ASCII set, so trimming does not vary with the locale as std::isspace can.
    return c_ == ' ' || c_ == '\t' || c_ == '\n' || c_ == '\r' || c_ == '\v' || c_ == '\f';
}

// Decimal text with an optional sign; anything else (a fraction, an exponent) is not an integer.
template <class T> std::optional<T> ParseInteger(std::string_view text_)
{
    text_ = TrimSpaces(text_);
    // std::from_chars does not accept a leading plus, so it is removed here. A second sign is then
    // refused, or "+-5" would read as -5.
    if (!text_.empty() && text_.front() == '+')
    {
        text_.remove_prefix(1);
        if (!text_.empty() && (text_.front() == '-' || text_.front() == '+'))
            return std::nullopt;
    }
    if (text_.empty())
        return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
    // The whole text must be used up: "12abc" stops at the "a" and is refused. A value too large
    // for T, such as "300" for a byte, sets the error.
    if (error != std::errc() || end != text_.data() + text_.size())
        return std::nullopt;
    return value;
}

template <class T> std::optional<T> ParseReal(std::string_view text_)
{
    text_ = TrimSpaces(text_);
    if (!text_.empty() && text_.front() == '+')
    {
        text_.remove_prefix(1);
        if (!text_.empty() && (text_.front() == '-' || text_.front() == '+'))
            return std::nullopt;
    }
    if (text_.empty())
        return std::nullopt;
    T value{};
    const auto [end, error] =
        std::from_chars(text_.data(), text_.data() + text_.size(), value, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", so the finite test keeps them out of the tables. An
    // exponent is allowed: "1.5e3" gives 1500.
    if (error != std::errc() || end != text_.data() + text_.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

template <class T> T IntegerCell(const boost::json::value& value_)
{
    switch (value_.kind())
    {
    case boost::json::kind::int64:
    {
        const std::int64_t number = value_.get_int64();
        // Out of range gives 0, not a wrapped or clamped value: 256 in a byte column reads as 0,
        // not as 255.
        if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
            return 0;
        return static_cast<T>(number);
    }
    case boost::json::kind::uint64:
    {
        // Boost.JSON parses an integer as uint64 only when it exceeds the int64 range, so such a
        // number from a file is too large for the integer columns and gives 0.
        const std::uint64_t number = value_.get_uint64();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            return 0;
        return static_cast<T>(number);
    }
    case boost::json::kind::string:
    {
        const boost::json::string& text = value_.get_string();
        return ParseInteger<T>(std::string_view(text.data(), text.size())).value_or(0);
    }
    default:
        return 0; // fractions ("3.0" included), booleans, null and containers are no integer text
    }
}

template <class T> T RealCell(const boost::json::value& value_)
{
    switch (value_.kind())
    {
    case boost::json::kind::int64:
        // Large integers round to the nearest value T can hold: 16777217 becomes 16777216 as a
        // float.
        return static_cast<T>(value_.get_int64());
    case boost::json::kind::uint64:
        return static_cast<T>(value_.get_uint64());
    case boost::json::kind::double_:
        return static_cast<T>(value_.get_double());
    case boost::json::kind::string:
    {
        const boost::json::string& text = value_.get_string();
        return ParseReal<T>(std::string_view(text.data(), text.size())).value_or(T{});
    }
    default:
        return T{};
    }
}

} // namespace

std::string_view TrimSpaces(std::string_view text_)
{
    // Only the view shrinks; no text is copied, so the result is valid only while the caller's
    // text is. Text of spaces alone ends up empty.
    while (!text_.empty() && IsSpace(text_.front()))
        text_.remove_prefix(1);
    while (!text_.empty() && IsSpace(text_.back()))
        text_.remove_suffix(1);
    return text_;
}

std::optional<long long> ParseWholeInteger(std::string_view text_)
{
    // Returns no value on failure, where the cell readers give 0, so the enum codec can tell bad
    // text from a real 0.
    return ParseInteger<long long>(text_);
}

int ReadIntCellText(const boost::json::value& value_)
{
    // Reached from ReadIntCell for cells that are not int64, chiefly numbers written as strings: "
    // 42 " gives 42.
    return IntegerCell<int>(value_);
}

long long ReadInt64Cell(const boost::json::value& value_)
{
    return IntegerCell<long long>(value_);
}

std::uint8_t ReadByteCell(const boost::json::value& value_)
{
    return IntegerCell<std::uint8_t>(value_);
}

float ReadFloatCell(const boost::json::value& value_)
{
    return RealCell<float>(value_);
}

double ReadDoubleCell(const boost::json::value& value_)
{
    return RealCell<double>(value_);
}

bool ReadBoolCell(const boost::json::value& value_)
{
    // Held in a local because the trimmed view points into it. Going through text makes JSON false
    // and null read as false, and the number 0 as true.
    const std::string text = CellText(value_);
    const std::string_view trimmed = TrimSpaces(text);
    if (EqualsIgnoreCase(trimmed, "false"))
        return false;
    return !trimmed.empty(); // "true" in any case, and any other non-empty text ("0" too)
}

std::string CellText(const boost::json::value& value_)
{
    switch (value_.kind())
    {
    case boost::json::kind::string:
        return std::string(value_.get_string());
    case boost::json::kind::int64:
        return std::to_string(value_.get_int64());
    case boost::json::kind::uint64:
        return std::to_string(value_.get_uint64());
    case boost::json::kind::double_:
        return fmt::format("{}", value_.get_double());
    case boost::json::kind::bool_:
        return value_.get_bool() ? "true" : "false";
    case boost::json::kind::null:
        return {};
    default:
        // Arrays and objects become their JSON text, so an empty array gives "[]".
        return boost::json::serialize(value_);
    }
}

boost::json::value DumpFloat(double value_)
{
    // The shortest text of the float, so a dump shows 1.1 and not 1.100000023841858.
    const std::string text = fmt::format("{}", static_cast<float>(value_));
    double shortest = 0;
    // Parsing the short text as a double gives the double closest to 1.1, not the widened float.
    std::from_chars(text.data(), text.data() + text.size(), shortest);
    if (shortest == static_cast<double>(static_cast<long long>(shortest)) && std::fabs(shortest) < 1e15)
        return static_cast<long long>(shortest);
    return shortest;
}

const TableColumn* FindColumn(std::span<const TableColumn> columns_, std::string_view name_)
{
    for (const TableColumn& column : columns_)
    {
        // The match is exact, and the pointer refers into the caller's array, so it is valid only
        // as long as that array.
        if (column.name == name_)
            return &column;
    }
    return nullptr;
}

} // namespace mf
