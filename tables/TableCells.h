#pragma once
// How a column reads and dumps its cells, and how a record reads its columns: the JSON side of the
// column declarations of tables/TableColumn.h. Included by the files that declare a row class's
// columns or read rows, so that the rest of the game sees no more of Boost.JSON than its names.

#include "tables/Table.h"
#include "tables/TableColumn.h"

#include <boost/core/type_name.hpp>
#include <boost/json/value.hpp>
#include <type_traits>

namespace mf
{

// Cell readings. Text that does not parse gives the neutral value, as the format asks.
int ReadIntCellText(const boost::json::value& value_);
// Most int cells are plain JSON integers; only the rest goes through the text reading.
inline int ReadIntCell(const boost::json::value& value_)
{
    if (value_.is_int64())
    {
        const std::int64_t number = value_.get_int64();
        return number >= INT32_MIN && number <= INT32_MAX ? static_cast<int>(number) : 0;
    }
    return ReadIntCellText(value_);
}
long long ReadInt64Cell(const boost::json::value& value_);
std::uint8_t ReadByteCell(const boost::json::value& value_);
float ReadFloatCell(const boost::json::value& value_);
double ReadDoubleCell(const boost::json::value& value_);
bool ReadBoolCell(const boost::json::value& value_);
std::string CellText(const boost::json::value& value_);
boost::json::value DumpFloat(double value_);

template <class T> struct IsOptionalVector : std::false_type
{
};
template <class T> struct IsOptionalVector<std::optional<std::vector<T>>> : std::true_type
{
    using Element = T;
};

template <class T>
concept RecordType = requires
{
    T::Columns();
};

// Reads one record from a node: each declared column from the key of its name; an array column
// without its key reads the node itself (that is how a bare root array fills a row array).
template <class Row> void ReadRecord(Row& row_, const boost::json::value& node_);

template <class Row> boost::json::value DumpRecord(const Row& row_);

template <class T> struct CellCodec;

template <> struct CellCodec<int>
{
    static constexpr ColumnKind KIND = ColumnKind::INT;
    static void Read(int& out_, const boost::json::value& value_) { out_ = ReadIntCell(value_); }
    static boost::json::value Dump(int value_) { return value_; }
};
template <> struct CellCodec<long long>
{
    static constexpr ColumnKind KIND = ColumnKind::INT64;
    static void Read(long long& out_, const boost::json::value& value_) { out_ = ReadInt64Cell(value_); }
    static boost::json::value Dump(long long value_) { return value_; }
};
template <> struct CellCodec<std::uint8_t>
{
    static constexpr ColumnKind KIND = ColumnKind::BYTE;
    static void Read(std::uint8_t& out_, const boost::json::value& value_) { out_ = ReadByteCell(value_); }
    static boost::json::value Dump(std::uint8_t value_) { return value_; }
};
template <> struct CellCodec<float>
{
    static constexpr ColumnKind KIND = ColumnKind::FLOAT;
    static void Read(float& out_, const boost::json::value& value_) { out_ = ReadFloatCell(value_); }
    static boost::json::value Dump(float value_) { return DumpFloat(value_); }
};
template <> struct CellCodec<double>
{
    static constexpr ColumnKind KIND = ColumnKind::DOUBLE;
    static void Read(double& out_, const boost::json::value& value_) { out_ = ReadDoubleCell(value_); }
    static boost::json::value Dump(double value_) { return value_; }
};
template <> struct CellCodec<bool>
{
    static constexpr ColumnKind KIND = ColumnKind::BOOL;
    static void Read(bool& out_, const boost::json::value& value_) { out_ = ReadBoolCell(value_); }
    static boost::json::value Dump(bool value_) { return value_; }
};
template <> struct CellCodec<std::string>
{
    static constexpr ColumnKind KIND = ColumnKind::STRING;
    static void Read(std::string& out_, const boost::json::value& value_)
    {
        if (const boost::json::string* text = value_.if_string())
            out_.assign(text->data(), text->size());
        else
            out_ = CellText(value_);
    }
    static boost::json::value Dump(const std::string& value_) { return boost::json::value(value_); }
};

template <DescribedEnum E> struct CellCodec<E>
{
    static constexpr ColumnKind KIND = ColumnKind::ENUM;
    static void Read(E& out_, const boost::json::value& value_)
    {
        std::string converted;
        std::string_view text;
        if (const boost::json::string* string = value_.if_string())
            text = std::string_view(string->data(), string->size());
        else
            text = converted = CellText(value_);
        const std::string_view trimmed = TrimSpaces(text);
        if (trimmed.empty())
            return; // an empty cell keeps the default
        std::optional<E> parsed = EnumFromName<E>(trimmed);
        if (!parsed)
        {
            if (const std::optional<long long> number = ParseWholeInteger(trimmed))
                parsed = EnumFromNumber<E>(*number);
        }
        if (!parsed)
            throw TableReadError(fmt::format("\"{0}\" is not a value of {1}", text, EnumTypeName()));
        out_ = *parsed;
    }
    static boost::json::value Dump(E value_) { return boost::json::value(fmt::format("{}", value_)); }
    static std::string EnumTypeName()
    {
        std::string name = boost::core::type_name<E>();
        const std::size_t scope = name.rfind("::");
        return scope == std::string::npos ? name : name.substr(scope + 2);
    }
};

template <class T> struct CellCodec<std::optional<std::vector<T>>>
{
    static constexpr ColumnKind KIND = RecordType<T> ? ColumnKind::RECORD_ARRAY : ColumnKind::ARRAY;
    static void Read(std::optional<std::vector<T>>& out_, const boost::json::value& value_)
    {
        const boost::json::array* array = value_.if_array();
        if (array == nullptr || array->empty())
            return; // a non-array or an empty array keeps the default (null)
        std::vector<T> cells(array->size());
        for (std::size_t i = 0; i < array->size(); ++i)
        {
            if constexpr (RecordType<T>)
                _ReadRow(cells[i], (*array)[i], i);
            else if constexpr (std::is_same_v<T, double>)
                cells[i] = ReadFloatCell((*array)[i]); // double elements are read at float precision
            else
                CellCodec<T>::Read(cells[i], (*array)[i]);
        }
        out_ = std::move(cells);
    }
    static void _ReadRow(T& row_, const boost::json::value& node_, std::size_t index_)
    {
        try
        {
            ReadRecord(row_, node_);
        }
        catch (const TableReadError& error_)
        {
            throw TableReadError(fmt::format("row {0} (ID {1}) {2}", index_, row_.GetID(), error_.what()));
        }
    }
    static boost::json::value Dump(const std::optional<std::vector<T>>& value_)
    {
        if (!value_)
            return nullptr;
        boost::json::array array;
        array.reserve(value_->size());
        for (const T& cell : *value_)
        {
            if constexpr (RecordType<T>)
                array.push_back(DumpRecord(cell));
            else
                array.push_back(CellCodec<T>::Dump(cell));
        }
        return array;
    }
};

template <class T> struct MemberPointerTraits;
template <class C, class T> struct MemberPointerTraits<T C::*>
{
    using Class = C;
    using Type = T;
};

// The field a column reads: a member, or one element of an array member (Value1 … Value10).
template <auto Member, int Index> struct ColumnField
{
    using Row = typename MemberPointerTraits<decltype(Member)>::Class;
    using Member_ = typename MemberPointerTraits<decltype(Member)>::Type;
    static auto& Get(Row& row_)
    {
        if constexpr (Index < 0)
            return row_.*Member;
        else
            return (row_.*Member)[static_cast<std::size_t>(Index)];
    }
    static const auto& Get(const Row& row_) { return Get(const_cast<Row&>(row_)); }
    using Type = std::remove_cvref_t<decltype(Get(std::declval<Row&>()))>;
};

// A column bound to a field: MakeColumn<&Row::_field>("Key").
template <auto Member, int Index = -1> constexpr TableColumn MakeColumn(std::string_view name_)
{
    using Access = ColumnField<Member, Index>;
    using Row = typename Access::Row;
    using Field = typename Access::Type;
    TableColumn column;
    column.name = name_;
    column.kind = CellCodec<Field>::KIND;
    column.isArray = IsOptionalVector<Field>::value;
    column.read = [](ITableInfo& row_, const boost::json::value& value_)
    {
        CellCodec<Field>::Read(Access::Get(static_cast<Row&>(row_)), value_);
    };
    column.dump = [](const ITableInfo& row_) -> boost::json::value
    {
        return CellCodec<Field>::Dump(Access::Get(static_cast<const Row&>(row_)));
    };
    column.collectInts = [](const ITableInfo& row_, std::vector<int>& out_) -> bool
    {
        const Field& field = Access::Get(static_cast<const Row&>(row_));
        if constexpr (std::is_same_v<Field, int>)
        {
            out_.assign(1, field);
            return true;
        }
        else if constexpr (std::is_same_v<Field, std::optional<std::vector<int>>>)
        {
            if (!field)
                return false;
            out_ = *field;
            return true;
        }
        else
        {
            (void)field;
            (void)out_;
            return false;
        }
    };
    return column;
}

// Column names are short and differ early (ID, GroupID, Grade…): a plain loop beats a memcmp call.
inline bool SameKey(std::string_view left_, std::string_view right_)
{
    if (left_.size() != right_.size())
        return false;
    for (std::size_t i = 0; i < left_.size(); ++i)
    {
        if (left_[i] != right_[i])
            return false;
    }
    return true;
}

template <class Row> void ReadRecord(Row& row_, const boost::json::value& node_)
{
    const std::span<const TableColumn> columns = Row::Columns();
    constexpr std::size_t MAX_COLUMNS = 32; // the widest row has 18 columns
    const boost::json::value* values[MAX_COLUMNS] = {};
    if (const boost::json::object* object = node_.if_object())
    {
        // One pass over the row's keys: files list them in declaration order, so the next column is
        // almost always the match and no key is hashed.
        std::size_t next = 0;
        for (const boost::json::key_value_pair& member : *object)
        {
            const std::string_view key = member.key();
            std::size_t index = next;
            if (index >= columns.size() || !SameKey(columns[index].name, key))
            {
                index = 0;
                while (index < columns.size() && !SameKey(columns[index].name, key))
                    ++index;
                if (index == columns.size())
                    continue; // keys that name no column are ignored
            }
            if (index < MAX_COLUMNS)
                values[index] = &member.value();
            next = index + 1;
        }
    }
    for (std::size_t i = 0; i < columns.size() && i < MAX_COLUMNS; ++i)
    {
        const TableColumn& column = columns[i];
        const boost::json::value* value = values[i];
        if (value == nullptr && column.isArray)
            value = &node_;
        if (value == nullptr)
            continue;
        try
        {
            column.read(row_, *value);
        }
        catch (const TableReadError& error_)
        {
            throw TableReadError(fmt::format("column {0}: {1}", column.name, error_.what()));
        }
    }
}

template <class Row> boost::json::value DumpRecord(const Row& row_)
{
    boost::json::object object;
    for (const TableColumn& column : Row::Columns())
        object.emplace(column.name, column.dump(row_));
    return object;
}

template <class TInfo> void Table<TInfo>::ReadRows(const boost::json::value& root_)
{
    ReadRowArray(_infos, root_, ROW_ARRAY_NAME);
}

template <class TInfo>
void Table<TInfo>::ReadRowArray(std::optional<std::vector<TInfo>>& rows_, const boost::json::value& node_,
                                std::string_view key_)
{
    const boost::json::object* object = node_.if_object();
    const boost::json::value* value = object != nullptr ? object->if_contains(key_) : nullptr;
    CellCodec<std::optional<std::vector<TInfo>>>::Read(rows_, value != nullptr ? *value : node_);
}

} // namespace mf
