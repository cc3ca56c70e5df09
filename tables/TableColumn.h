#pragma once
// One declaration per row class lists its columns: the JSON key, the field and its type. The loader
// reads cells through it, the table check follows id columns through it, and dumps print it. The
// columns are made and read in tables/TableCells.h, which only the files that do so include.

#include "tables/EnumText.h"

#include <boost/json/fwd.hpp>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mf
{

class ITableInfo;

enum class ColumnKind : std::uint8_t
{
    INT = 0,
    INT64 = 1,
    BYTE = 2,
    FLOAT = 3,
    DOUBLE = 4,
    BOOL = 5,
    STRING = 6,
    ENUM = 7,
    ARRAY = 8,
    RECORD_ARRAY = 9,
    NONE = 10,
};
BOOST_DESCRIBE_ENUM(ColumnKind, INT, INT64, BYTE, FLOAT, DOUBLE, BOOL, STRING, ENUM, ARRAY, RECORD_ARRAY,
                    NONE)

// A bad cell; the loader turns it into the file's "Exception : " message.
class TableReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct TableColumn
{
    std::string_view name;
    ColumnKind kind = ColumnKind::NONE;
    bool isArray = false;
    void (*read)(ITableInfo& row_, const boost::json::value& value_) = nullptr;
    boost::json::value (*dump)(const ITableInfo& row_) = nullptr;
    // The ids an int or int-array column holds; false for other kinds and for a null array.
    bool (*collectInts)(const ITableInfo& row_, std::vector<int>& out_) = nullptr;
};

std::string_view TrimSpaces(std::string_view text_);
std::optional<long long> ParseWholeInteger(std::string_view text_);

const TableColumn* FindColumn(std::span<const TableColumn> columns_, std::string_view name_);

} // namespace mf
