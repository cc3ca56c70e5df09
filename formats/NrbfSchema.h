#pragma once

#include "formats/NrbfRecord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formats
{

// The primitive types a record member may have; the values are the format's own type codes.
enum class NrbfPrimitive : std::uint8_t
{
    BOOLEAN = 1,
    BYTE = 2,
    DOUBLE = 6,
    INT32 = 8,
    INT64 = 9,
    SINGLE = 11,
};

enum class NrbfMemberKind : std::uint8_t
{
    PRIMITIVE = 0,
    STRING = 1,
    PRIMITIVE_ARRAY = 2,
    CLASS = 3,
};

// A member's declared name and type. `primitive` is used by PRIMITIVE and PRIMITIVE_ARRAY members,
// `className` by CLASS members.
struct NrbfMemberSchema
{
    std::string name;
    NrbfMemberKind kind = NrbfMemberKind::PRIMITIVE;
    NrbfPrimitive primitive = NrbfPrimitive::INT32;
    std::string className;

    static NrbfMemberSchema Primitive(std::string name_, NrbfPrimitive primitive_);
    static NrbfMemberSchema String(std::string name_);
    static NrbfMemberSchema Array(std::string name_, NrbfPrimitive primitive_);
    static NrbfMemberSchema Class(std::string name_, std::string className_);

    // True when the value may be stored in this member (nested records are checked on their own).
    bool Accepts(const NrbfValue& value_) const;
};

struct NrbfClassSchema
{
    std::string className;
    std::string libraryName;
    std::vector<NrbfMemberSchema> members;
};

// The closed set of classes that may be written and read. Nothing outside it is ever accepted.
class NrbfSchema
{
public:
    explicit NrbfSchema(std::vector<NrbfClassSchema> classes_);

    const NrbfClassSchema* Find(std::string_view className_) const;
    bool HasLibrary(std::string_view libraryName_) const;
    const std::vector<NrbfClassSchema>& Classes() const { return _classes; }

    // Checks one record's class and members against the table; "" when it conforms.
    std::string Check(const NrbfRecord& record_) const;

private:
    std::vector<NrbfClassSchema> _classes;
};

const char* NrbfPrimitiveName(NrbfPrimitive primitive_);
bool IsNrbfPrimitive(std::uint8_t code_);

} // namespace formats
