#pragma once

#include "formats/NrbfSchema.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats
{

// Record kinds of the binary object format that the writer produces and the reader accepts.
enum class NrbfRecordType : std::uint8_t
{
    SERIALIZED_STREAM_HEADER = 0,
    CLASS_WITH_ID = 1,
    CLASS_WITH_MEMBERS_AND_TYPES = 5,
    BINARY_OBJECT_STRING = 6,
    MEMBER_REFERENCE = 9,
    OBJECT_NULL = 10,
    MESSAGE_END = 11,
    BINARY_LIBRARY = 12,
    ARRAY_SINGLE_PRIMITIVE = 15,
};

// How a member's type is declared in a class record.
enum class NrbfBinaryType : std::uint8_t
{
    PRIMITIVE = 0,
    STRING = 1,
    CLASS = 4,
    PRIMITIVE_ARRAY = 7,
};

// The header's fixed fields as every stream carries them.
inline constexpr std::int32_t NRBF_HEADER_ID = -1;
inline constexpr std::int32_t NRBF_MAJOR_VERSION = 1;
inline constexpr std::int32_t NRBF_MINOR_VERSION = 0;

// Appends little-endian fields to a byte buffer.
class NrbfByteWriter
{
public:
    void Byte(std::uint8_t value_) { _bytes.push_back(value_); }
    void Record(NrbfRecordType type_) { Byte(static_cast<std::uint8_t>(type_)); }
    void Int32(std::int32_t value_) { Unsigned(static_cast<std::uint32_t>(value_), 4); }
    void Int64(std::int64_t value_) { Unsigned(static_cast<std::uint64_t>(value_), 8); }
    void Single(float value_);
    void Double(double value_);
    // A string preceded by its UTF-8 length in 7-bit groups, lowest group first.
    void LengthPrefixedString(std::string_view text_);

    std::size_t Size() const { return _bytes.size(); }
    std::vector<std::uint8_t> Take() { return std::move(_bytes); }

private:
    void Unsigned(std::uint64_t value_, int byteCount_);

    std::vector<std::uint8_t> _bytes;
};

// Reads little-endian fields from a byte span. Every read checks the remaining length; the first
// failure leaves a description with its byte offset and makes all later reads fail too.
class NrbfByteReader
{
public:
    explicit NrbfByteReader(std::span<const std::uint8_t> bytes_) : _bytes(bytes_) {}

    bool Byte(std::uint8_t& value_);
    bool Int32(std::int32_t& value_);
    bool Int64(std::int64_t& value_);
    bool Single(float& value_);
    bool Double(double& value_);
    bool Boolean(bool& value_);
    // Reads a length-prefixed UTF-8 string of at most maxBytes_ bytes.
    bool LengthPrefixedString(std::uint32_t maxBytes_, std::string& text_);
    // Reads a span of raw bytes (array contents).
    bool Raw(std::size_t count_, std::span<const std::uint8_t>& raw_);

    std::size_t Offset() const { return _offset; }
    std::size_t Remaining() const { return _bytes.size() - _offset; }
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }

    // Records a failure at the current offset (the first one wins).
    bool Fail(std::string_view what_);

private:
    bool Unsigned(int byteCount_, std::uint64_t& value_);

    std::span<const std::uint8_t> _bytes;
    std::size_t _offset = 0;
    std::string _error;
};

NrbfBinaryType NrbfBinaryTypeOf(NrbfMemberKind kind_);
std::size_t NrbfPrimitiveSize(NrbfPrimitive primitive_);
bool IsValidUtf8(std::string_view text_);

} // namespace formats
