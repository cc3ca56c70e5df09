#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace formats
{

struct NrbfRecord;

// A member that holds no object (a null string, array or nested record).
struct NrbfNull
{
    bool operator==(const NrbfNull&) const = default;
};

// A nested record held by value: copying copies the record, comparing compares its contents.
class NrbfNested
{
public:
    NrbfNested();
    explicit NrbfNested(NrbfRecord record_);
    NrbfNested(const NrbfNested& other_);
    NrbfNested(NrbfNested&& other_) noexcept;
    NrbfNested& operator=(const NrbfNested& other_);
    NrbfNested& operator=(NrbfNested&& other_) noexcept;
    ~NrbfNested();

    const NrbfRecord& Record() const { return *_record; }
    NrbfRecord& Record() { return *_record; }

    bool operator==(const NrbfNested& other_) const;

private:
    std::unique_ptr<NrbfRecord> _record;
};

// One member's value. The scalar alternatives and the vector alternatives correspond one to one with
// the primitive types the format carries (see NrbfPrimitive).
using NrbfValue =
    std::variant<NrbfNull, bool, std::uint8_t, std::int32_t, std::int64_t, float, double, std::string,
                 std::vector<bool>, std::vector<std::uint8_t>, std::vector<std::int32_t>,
                 std::vector<std::int64_t>, std::vector<float>, std::vector<double>, NrbfNested>;

struct NrbfMember
{
    std::string name;
    NrbfValue value;

    bool operator==(const NrbfMember&) const = default;
};

// One object of a record class as it is stored: the class name and the members in declaration order.
// The library a class belongs to and the members' declared types come from the schema.
struct NrbfRecord
{
    std::string className;
    std::vector<NrbfMember> members;

    const NrbfValue* Find(std::string_view name_) const;

    // The member's value when it exists and holds a T, otherwise null.
    template <class T> const T* Get(std::string_view name_) const
    {
        const NrbfValue* value = Find(name_);
        return value != nullptr ? std::get_if<T>(value) : nullptr;
    }

    bool operator==(const NrbfRecord&) const = default;
};

} // namespace formats
