/*
 * Holds the table of permitted classes and tests records against it. Check looks up the class by
 * name, then compares the member count, the names by position and the value types, leaving each
 * type test to Accepts. Accepts compares the index of the alternative held in NrbfValue with the
 * one ScalarIndex gives, so the order of the variant's alternatives matters here. Lookups are
 * linear scans of a list that is set once in the constructor.
 */
#include "formats/NrbfSchema.h"

#include <fmt/format.h>

namespace formats
{

namespace
{

// Index of the scalar alternative of NrbfValue that holds a primitive; its vector sits 7 further on.
constexpr std::size_t ScalarIndex(NrbfPrimitive primitive_)
{
    // The results follow the order of NrbfValue, not the format's codes: SINGLE has code 11 but
    // index 5. Index 0 belongs to NrbfNull.
    switch (primitive_)
    {
    case NrbfPrimitive::BOOLEAN:
        return 1;
    case NrbfPrimitive::BYTE:
        return 2;
    case NrbfPrimitive::INT32:
        return 3;
    case NrbfPrimitive::INT64:
        return 4;
    case NrbfPrimitive::SINGLE:
        return 5;
    case NrbfPrimitive::DOUBLE:
        return 6;
    }
    return 0;
}

// Six scalars and the string account for the distance: INT32 is alternative 3 and its vector is 3
// + 7 = 10.
constexpr std::size_t ARRAY_OFFSET = 7;

// These two checks pin float at index 5 and vector<double> at index 13 during compilation. Moving
// other alternatives has to be matched in ScalarIndex by hand.
static_assert(
    std::is_same_v<std::variant_alternative_t<ScalarIndex(NrbfPrimitive::SINGLE), NrbfValue>, float>);
static_assert(
    std::is_same_v<std::variant_alternative_t<ScalarIndex(NrbfPrimitive::DOUBLE) + ARRAY_OFFSET, NrbfValue>,
                   std::vector<double>>);

// Supplies the expected type for Check's message, for example "Int32[]" for an INT32 array or the
// class name for a nested record.
std::string KindText(const NrbfMemberSchema& member_)
{
    switch (member_.kind)
    {
    case NrbfMemberKind::PRIMITIVE:
        return NrbfPrimitiveName(member_.primitive);
    case NrbfMemberKind::STRING:
        return "String";
    case NrbfMemberKind::PRIMITIVE_ARRAY:
        return fmt::format("{0}[]", NrbfPrimitiveName(member_.primitive));
    case NrbfMemberKind::CLASS:
        return member_.className;
    }
    return "?";
}

} // namespace

NrbfMemberSchema NrbfMemberSchema::Primitive(std::string name_, NrbfPrimitive primitive_)
{
    return NrbfMemberSchema{std::move(name_), NrbfMemberKind::PRIMITIVE, primitive_, {}};
}

NrbfMemberSchema NrbfMemberSchema::String(std::string name_)
{
    // INT32 only fills the field; Accepts does not read `primitive` for strings or classes.
    return NrbfMemberSchema{std::move(name_), NrbfMemberKind::STRING, NrbfPrimitive::INT32, {}};
}

NrbfMemberSchema NrbfMemberSchema::Array(std::string name_, NrbfPrimitive primitive_)
{
    return NrbfMemberSchema{std::move(name_), NrbfMemberKind::PRIMITIVE_ARRAY, primitive_, {}};
}

NrbfMemberSchema NrbfMemberSchema::Class(std::string name_, std::string className_)
{
    return NrbfMemberSchema{std::move(name_), NrbfMemberKind::CLASS, NrbfPrimitive::INT32,
                            std::move(className_)};
}

bool NrbfMemberSchema::Accepts(const NrbfValue& value_) const
{
    const bool isNull = std::holds_alternative<NrbfNull>(value_);
    switch (kind)
    {
    case NrbfMemberKind::PRIMITIVE:
        // The index must match exactly, with no conversion: an INT32 member takes index 3 and
        // refuses an int64 at index 4. Null is no substitute for a scalar, whereas the other kinds
        // admit it.
        return value_.index() == ScalarIndex(primitive);
    case NrbfMemberKind::STRING:
        return isNull || std::holds_alternative<std::string>(value_);
    case NrbfMemberKind::PRIMITIVE_ARRAY:
        return isNull || value_.index() == ScalarIndex(primitive) + ARRAY_OFFSET;
    case NrbfMemberKind::CLASS:
        if (const NrbfNested* nested = std::get_if<NrbfNested>(&value_))
        {
            // Only the class name is compared, so a nested record with the right name and wrong
            // members still passes until Check is called on it.
            return nested->Record().className == className;
        }
        return isNull;
    }
    return false;
}

NrbfSchema::NrbfSchema(std::vector<NrbfClassSchema> classes_) : _classes(std::move(classes_)) {}

const NrbfClassSchema* NrbfSchema::Find(std::string_view className_) const
{
    // With duplicate class names the first entry wins. The pointer refers into this schema and
    // must not outlive it.
    for (const NrbfClassSchema& entry : _classes)
    {
        if (entry.className == className_)
        {
            return &entry;
        }
    }
    return nullptr;
}

bool NrbfSchema::HasLibrary(std::string_view libraryName_) const
{
    for (const NrbfClassSchema& entry : _classes)
    {
        if (entry.libraryName == libraryName_)
        {
            return true;
        }
    }
    return false;
}

std::string NrbfSchema::Check(const NrbfRecord& record_) const
{
    const NrbfClassSchema* entry = Find(record_.className);
    if (entry == nullptr)
    {
        return fmt::format("class \"{0}\" is not a record class", record_.className);
    }
    // Equal counts make the index in the loop below valid for both lists.
    if (record_.members.size() != entry->members.size())
    {
        return fmt::format("class \"{0}\" has {1} members, expected {2}", record_.className,
                           record_.members.size(), entry->members.size());
    }
    for (std::size_t i = 0; i < entry->members.size(); ++i)
    {
        const NrbfMemberSchema& expected = entry->members[i];
        const NrbfMember& member = record_.members[i];
        // Names are matched by position, so the right members in another order are refused.
        if (member.name != expected.name)
        {
            return fmt::format("class \"{0}\" member {1} is \"{2}\", expected \"{3}\"", record_.className, i,
                               member.name, expected.name);
        }
        if (!expected.Accepts(member.value))
        {
            return fmt::format("class \"{0}\" member \"{1}\" does not hold a {2}", record_.className,
                               member.name, KindText(expected));
        }
    }
    return {};
}

const char* NrbfPrimitiveName(NrbfPrimitive primitive_)
{
    switch (primitive_)
    {
    case NrbfPrimitive::BOOLEAN:
        return "Boolean";
    case NrbfPrimitive::BYTE:
        return "Byte";
    case NrbfPrimitive::DOUBLE:
        return "Double";
    case NrbfPrimitive::INT32:
        return "Int32";
    case NrbfPrimitive::INT64:
        return "Int64";
    case NrbfPrimitive::SINGLE:
        return "Single";
    }
    return "?";
}

bool IsNrbfPrimitive(std::uint8_t code_)
{
    // The enum has a fixed underlying type, so casting an arbitrary byte is well defined. The
    // codes have gaps, so a range test would wrongly admit values such as 3.
    switch (static_cast<NrbfPrimitive>(code_))
    {
    case NrbfPrimitive::BOOLEAN:
    case NrbfPrimitive::BYTE:
    case NrbfPrimitive::DOUBLE:
    case NrbfPrimitive::INT32:
    case NrbfPrimitive::INT64:
    case NrbfPrimitive::SINGLE:
        return true;
    }
    return false;
}

} // namespace formats
