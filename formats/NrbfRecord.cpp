/*
 * Keeps nested records on the heap so that a record can contain further records, and finds members
 * by name. Copying and comparing dereference the box without a test, so each constructor and
 * assignment has to leave it non-null.
 */
#include "formats/NrbfRecord.h"

namespace formats
{

NrbfNested::NrbfNested() : _record(std::make_unique<NrbfRecord>()) {}

NrbfNested::NrbfNested(NrbfRecord record_) : _record(std::make_unique<NrbfRecord>(std::move(record_))) {}

NrbfNested::NrbfNested(const NrbfNested& other_) : _record(std::make_unique<NrbfRecord>(*other_._record)) {}

// A moved-from box gets a fresh empty record so that it never holds null.
NrbfNested::NrbfNested(NrbfNested&& other_) noexcept : _record(std::move(other_._record))
{
    other_._record = std::make_unique<NrbfRecord>();
}

NrbfNested& NrbfNested::operator=(const NrbfNested& other_)
{
    if (this != &other_)
    {
        *_record = *other_._record;
    }
    return *this;
}

NrbfNested& NrbfNested::operator=(NrbfNested&& other_) noexcept
{
    // Swapping keeps both boxes non-null without an allocation; the source ends up with the record
    // this box held before.
    std::swap(_record, other_._record);
    return *this;
}

NrbfNested::~NrbfNested() = default;

bool NrbfNested::operator==(const NrbfNested& other_) const
{
    return *_record == *other_._record;
}

const NrbfValue* NrbfRecord::Find(std::string_view name_) const
{
    // The first match wins if a name occurs twice. The pointer refers into `members`, so changing
    // that vector can invalidate it.
    for (const NrbfMember& member : members)
    {
        if (member.name == name_)
        {
            return &member.value;
        }
    }
    return nullptr;
}

} // namespace formats
