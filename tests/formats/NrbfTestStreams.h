#pragma once

#include "formats/NrbfSchema.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace formats::test
{

// Builds byte streams by hand from the format's record layouts, independently of the writer.
struct Bytes
{
    std::vector<std::uint8_t> data;

    Bytes& U8(std::uint8_t value_)
    {
        data.push_back(value_);
        return *this;
    }
    Bytes& I32(std::int32_t value_)
    {
        const auto raw = static_cast<std::uint32_t>(value_);
        for (int i = 0; i < 4; ++i)
        {
            data.push_back(static_cast<std::uint8_t>(raw >> (8 * i)));
        }
        return *this;
    }
    Bytes& Raw(std::initializer_list<std::uint8_t> bytes_)
    {
        data.insert(data.end(), bytes_);
        return *this;
    }
    Bytes& Text(std::string_view text_)
    {
        data.insert(data.end(), text_.begin(), text_.end());
        return *this;
    }
    // A length-prefixed string shorter than 128 bytes: one length byte.
    Bytes& Short(std::string_view text_) { return U8(static_cast<std::uint8_t>(text_.size())).Text(text_); }

    Bytes& Header(std::int32_t rootId_ = 1) { return U8(0x00).I32(rootId_).I32(-1).I32(1).I32(0); }
    Bytes& Library(std::int32_t id_, std::string_view name_) { return U8(0x0C).I32(id_).Short(name_); }
    Bytes& End() { return U8(0x0B); }
};

inline constexpr std::string_view TEST_LIBRARY = "TestLib";
inline constexpr std::string_view OTHER_LIBRARY = "OtherLib";

// Classes that exercise what the local records do not: nested records, arrays, every primitive and a
// second library.
inline const NrbfSchema& TestSchema()
{
    using M = NrbfMemberSchema;
    using P = NrbfPrimitive;
    static const NrbfSchema schema({
        NrbfClassSchema{"Outer",
                        std::string(TEST_LIBRARY),
                        {M::Primitive("id", P::INT32), M::Class("child", "Inner"), M::Class("other", "Inner"),
                         M::Array("values", P::INT32)}},
        NrbfClassSchema{"Inner", std::string(TEST_LIBRARY), {M::Primitive("flag", P::BOOLEAN)}},
        NrbfClassSchema{
            "Node", std::string(OTHER_LIBRARY), {M::Primitive("value", P::INT32), M::Class("next", "Node")}},
        NrbfClassSchema{"AllTypes",
                        std::string(TEST_LIBRARY),
                        {M::Primitive("b", P::BOOLEAN), M::Primitive("u8", P::BYTE),
                         M::Primitive("i32", P::INT32), M::Primitive("i64", P::INT64),
                         M::Primitive("f", P::SINGLE), M::Primitive("d", P::DOUBLE), M::String("s"),
                         M::Array("ab", P::BOOLEAN), M::Array("au", P::BYTE), M::Array("ai", P::INT32),
                         M::Array("al", P::INT64), M::Array("af", P::SINGLE), M::Array("ad", P::DOUBLE)}},
    });
    return schema;
}

// The class record of "Node" (id_, pointing at next_ or null when next_ is 0), the first of its class.
inline Bytes& NodeClass(Bytes& out_, std::int32_t id_, std::int32_t libraryId_, std::int32_t value_,
                        std::int32_t next_)
{
    out_.U8(0x05).I32(id_).Short("Node").I32(2).Short("value").Short("next");
    out_.Raw({0x00, 0x04, 0x08}).Short("Node").I32(libraryId_).I32(libraryId_).I32(value_);
    return next_ == 0 ? out_.U8(0x0A) : out_.U8(0x09).I32(next_);
}

// A later "Node" object reusing the layout of object metadataId_.
inline Bytes& NodeWithId(Bytes& out_, std::int32_t id_, std::int32_t metadataId_, std::int32_t value_,
                         std::int32_t next_)
{
    out_.U8(0x01).I32(id_).I32(metadataId_).I32(value_);
    return next_ == 0 ? out_.U8(0x0A) : out_.U8(0x09).I32(next_);
}

} // namespace formats::test
