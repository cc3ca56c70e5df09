/*
 * Converts numbers and strings to little-endian bytes and back, and holds the helpers for type
 * sizes and UTF-8. The reader's typed methods all draw on Unsigned or Raw, which check the
 * remaining length before they move the offset. A fault is recorded through Fail and passed up as
 * false, and Unsigned and Raw refuse to read once Failed reports one. A caller can therefore stop
 * at the first false and find the original cause in the error text.
 */
#include "formats/NrbfWire.h"

#include <bit>
#include <fmt/format.h>

namespace formats
{

void NrbfByteWriter::Single(float value_)
{
    // The bit pattern is written unchanged, so negative zero and NaN bits survive. 1.0f is
    // 0x3F800000 and goes out as 00 00 80 3F.
    Unsigned(std::bit_cast<std::uint32_t>(value_), 4);
}

void NrbfByteWriter::Double(double value_)
{
    Unsigned(std::bit_cast<std::uint64_t>(value_), 8);
}

void NrbfByteWriter::LengthPrefixedString(std::string_view text_)
{
    std::uint32_t length = static_cast<std::uint32_t>(text_.size());
    // The length counts bytes, not characters, and is written seven bits at a time, lowest group
    // first, with the high bit set while more follow. 300 becomes AC 02; an empty string is a
    // single 00.
    while (length >= 0x80u)
    {
        Byte(static_cast<std::uint8_t>(length | 0x80u));
        length >>= 7;
    }
    Byte(static_cast<std::uint8_t>(length));
    _bytes.insert(_bytes.end(), text_.begin(), text_.end());
}

void NrbfByteWriter::Unsigned(std::uint64_t value_, int byteCount_)
{
    for (int i = 0; i < byteCount_; ++i)
    {
        // The lowest byte goes first: 0x12345678 in four bytes is 78 56 34 12.
        _bytes.push_back(static_cast<std::uint8_t>(value_ >> (8 * i)));
    }
}

bool NrbfByteReader::Fail(std::string_view what_)
{
    // Only the first fault is kept, so later ones cannot hide the cause. The offset is where the
    // next read would start, so a field that was consumed and then refused is reported by its end.
    if (_error.empty())
    {
        _error = fmt::format("at byte {0}: {1}", _offset, what_);
    }
    return false;
}

bool NrbfByteReader::Unsigned(int byteCount_, std::uint64_t& value_)
{
    if (Failed())
    {
        return false;
    }
    // Testing the whole field first means that a truncated one moves neither the offset nor the
    // caller's value.
    if (Remaining() < static_cast<std::size_t>(byteCount_))
    {
        return Fail(
            fmt::format("stream ends inside a field ({0} of {1} bytes left)", Remaining(), byteCount_));
    }
    value_ = 0;
    for (int i = 0; i < byteCount_; ++i)
    {
        value_ |= static_cast<std::uint64_t>(_bytes[_offset + i]) << (8 * i);
    }
    _offset += byteCount_;
    return true;
}

bool NrbfByteReader::Byte(std::uint8_t& value_)
{
    std::uint64_t raw = 0;
    if (!Unsigned(1, raw))
    {
        return false;
    }
    value_ = static_cast<std::uint8_t>(raw);
    return true;
}

bool NrbfByteReader::Int32(std::int32_t& value_)
{
    std::uint64_t raw = 0;
    if (!Unsigned(4, raw))
    {
        return false;
    }
    // The 32 bits are reinterpreted as two's complement: FE FF FF FF reads as 0xFFFFFFFE and
    // becomes -2.
    value_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
    return true;
}

bool NrbfByteReader::Int64(std::int64_t& value_)
{
    std::uint64_t raw = 0;
    if (!Unsigned(8, raw))
    {
        return false;
    }
    value_ = static_cast<std::int64_t>(raw);
    return true;
}

bool NrbfByteReader::Single(float& value_)
{
    std::uint64_t raw = 0;
    if (!Unsigned(4, raw))
    {
        return false;
    }
    value_ = std::bit_cast<float>(static_cast<std::uint32_t>(raw));
    return true;
}

bool NrbfByteReader::Double(double& value_)
{
    std::uint64_t raw = 0;
    if (!Unsigned(8, raw))
    {
        return false;
    }
    value_ = std::bit_cast<double>(raw);
    return true;
}

bool NrbfByteReader::Boolean(bool& value_)
{
    std::uint8_t raw = 0;
    if (!Byte(raw))
    {
        return false;
    }
    if (raw > 1)
    {
        return Fail(fmt::format("boolean byte {0} is neither 0 nor 1", raw));
    }
    value_ = raw == 1;
    return true;
}

bool NrbfByteReader::LengthPrefixedString(std::uint32_t maxBytes_, std::string& text_)
{
    // At most five 7-bit groups; the fifth may only carry the top bits of a 31-bit length.
    std::uint32_t length = 0;
    for (int group = 0;; ++group)
    {
        std::uint8_t part = 0;
        if (!Byte(part))
        {
            return false;
        }
        // The fifth group is shifted by 28, so 0x07 fills bits 28 to 30. The same bound rejects a
        // set continuation bit, which ends the loop here and keeps the shift within 32 bits.
        if (group == 4 && part > 0x07u)
        {
            return Fail("string length does not fit in 31 bits");
        }
        length |= static_cast<std::uint32_t>(part & 0x7Fu) << (7 * group);
        if ((part & 0x80u) == 0)
        {
            break;
        }
    }
    // The limit comes before Raw, and Raw checks the bytes present, so a huge declared length
    // fails before any text is allocated.
    if (length > maxBytes_)
    {
        return Fail(fmt::format("string of {0} bytes is longer than the limit of {1}", length, maxBytes_));
    }
    std::span<const std::uint8_t> raw;
    if (!Raw(length, raw))
    {
        return false;
    }
    // The text is replaced before the UTF-8 test, so after that failure the caller's string holds
    // the refused bytes.
    text_.assign(reinterpret_cast<const char*>(raw.data()), raw.size());
    if (!IsValidUtf8(text_))
    {
        return Fail("string is not valid UTF-8");
    }
    return true;
}

bool NrbfByteReader::Raw(std::size_t count_, std::span<const std::uint8_t>& raw_)
{
    if (Failed())
    {
        return false;
    }
    if (Remaining() < count_)
    {
        return Fail(fmt::format("stream ends after {0} of {1} bytes", Remaining(), count_));
    }
    // This is a view into the input, not a copy, so it is valid only as long as the input buffer.
    raw_ = _bytes.subspan(_offset, count_);
    _offset += count_;
    return true;
}

NrbfBinaryType NrbfBinaryTypeOf(NrbfMemberKind kind_)
{
    switch (kind_)
    {
    case NrbfMemberKind::PRIMITIVE:
        return NrbfBinaryType::PRIMITIVE;
    case NrbfMemberKind::STRING:
        return NrbfBinaryType::STRING;
    case NrbfMemberKind::PRIMITIVE_ARRAY:
        return NrbfBinaryType::PRIMITIVE_ARRAY;
    case NrbfMemberKind::CLASS:
        return NrbfBinaryType::CLASS;
    }
    return NrbfBinaryType::PRIMITIVE;
}

std::size_t NrbfPrimitiveSize(NrbfPrimitive primitive_)
{
    // These widths equal what the reader's typed methods consume, so ten DOUBLE elements occupy 80
    // bytes.
    switch (primitive_)
    {
    case NrbfPrimitive::BOOLEAN:
    case NrbfPrimitive::BYTE:
        return 1;
    case NrbfPrimitive::INT32:
    case NrbfPrimitive::SINGLE:
        return 4;
    case NrbfPrimitive::INT64:
    case NrbfPrimitive::DOUBLE:
        return 8;
    }
    return 1;
}

bool IsValidUtf8(std::string_view text_)
{
    std::size_t i = 0;
    while (i < text_.size())
    {
        const auto lead = static_cast<std::uint8_t>(text_[i]);
        int extra = 0;
        std::uint32_t codePoint = 0;
        if (lead < 0x80u)
        {
            ++i;
            continue;
        }
        // C0 and C1 could only begin overlong forms, and leads above F4 would pass U+10FFFF, so
        // neither has a branch. The mask keeps the lead's payload bits: E2 82 AC gives 2, then
        // 0x82, then 0x20AC.
        if (lead >= 0xC2u && lead <= 0xDFu)
        {
            extra = 1;
            codePoint = lead & 0x1Fu;
        }
        else if (lead >= 0xE0u && lead <= 0xEFu)
        {
            extra = 2;
            codePoint = lead & 0x0Fu;
        }
        else if (lead >= 0xF0u && lead <= 0xF4u)
        {
            extra = 3;
            codePoint = lead & 0x07u;
        }
        else
        {
            return false;
        }
        // The lead itself counts as one of the bytes left, so two continuation bytes need at least
        // three; this keeps the loop below inside the text.
        if (text_.size() - i <= static_cast<std::size_t>(extra))
        {
            return false;
        }
        for (int k = 1; k <= extra; ++k)
        {
            const auto next = static_cast<std::uint8_t>(text_[i + k]);
            if ((next & 0xC0u) != 0x80u)
            {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not UTF-8.
        constexpr std::uint32_t smallest[] = {0, 0x80u, 0x800u, 0x10000u};
        // `extra` selects the smallest value that needs that length. E0 80 AF decodes to 0x2F,
        // below 0x800, and is refused; ED A0 80 gives the surrogate 0xD800.
        if (codePoint < smallest[extra] || (codePoint >= 0xD800u && codePoint <= 0xDFFFu) ||
            codePoint > 0x10FFFFu)
        {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

} // namespace formats
