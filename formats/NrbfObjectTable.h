#pragma once

#include "formats/NrbfRecord.h"
#include "formats/NrbfSchema.h"
#include "formats/Result.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace formats
{

// A member value as read: final, or a reference to an object that may come later in the stream.
struct NrbfSlot
{
    NrbfValue value;
    std::int32_t reference = 0;
};

// A class object (entry set, one slot per member) or a primitive array (entry null), as read.
struct NrbfParsedObject
{
    std::int32_t id = 0;
    const NrbfClassSchema* entry = nullptr;
    std::vector<NrbfSlot> slots;
    NrbfPrimitive arrayType = NrbfPrimitive::INT32;
    NrbfValue array;
    bool referenced = false;
};

// The objects of one stream before their references are linked. Building checks that the references
// form a tree below the top record - every other object referenced exactly once, by a member of the
// right type, none pointing back up, none left over - and assembles it top-down with a work list.
class NrbfObjectTable
{
public:
    // Ids are unique: the reader has checked them before adding.
    void Add(NrbfParsedObject object_);

    Result<NrbfRecord> Build(std::int32_t rootId_, std::uint32_t maxDepth_);

private:
    std::string Link(const NrbfParsedObject& owner_, const NrbfMemberSchema& member_, std::int32_t reference_,
                     std::int32_t rootId_);

    std::vector<NrbfParsedObject> _objects;
    std::unordered_map<std::int32_t, std::size_t> _index;
};

} // namespace formats
