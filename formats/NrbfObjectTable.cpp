/*
 * Turns the flat list of objects read from a stream into one nested NrbfRecord. Add collects the
 * objects; Build then runs Link over every slot, moves the values into place from the top down and
 * compares the objects visited with the objects held. Build marks and empties the stored objects,
 * so it should run once, after the last Add.
 */
#include "formats/NrbfObjectTable.h"

#include <fmt/format.h>

namespace formats
{

// Stores positions, not pointers, because the vector moves its objects as it grows. The position
// is taken before push_back and so is the new object's own.
void NrbfObjectTable::Add(NrbfParsedObject object_)
{
    _index.emplace(object_.id, _objects.size());
    _objects.push_back(std::move(object_));
}

Result<NrbfRecord> NrbfObjectTable::Build(std::int32_t rootId_, std::uint32_t maxDepth_)
{
    auto root = _index.find(rootId_);
    if (root == _index.end() || _objects[root->second].entry == nullptr)
    {
        return Result<NrbfRecord>::Fail(fmt::format("top object {0} is not a record in the stream", rootId_));
    }
    // Arrays have no slots, so the inner loop never touches their null entry.
    for (const NrbfParsedObject& object : _objects)
    {
        for (std::size_t i = 0; i < object.slots.size(); ++i)
        {
            if (std::string fault =
                    Link(object, object.entry->members[i], object.slots[i].reference, rootId_);
                !fault.empty())
            {
                return Result<NrbfRecord>::Fail(std::move(fault));
            }
        }
    }

    // With the links checked the graph is a tree, so each object is visited once.
    struct Work
    {
        NrbfParsedObject* object;
        NrbfRecord* record;
        std::uint32_t depth;
    };
    NrbfRecord top;
    std::vector<Work> work{Work{&_objects[root->second], &top, 1}};
    std::size_t visited = 1;
    while (!work.empty())
    {
        const Work next = work.back();
        work.pop_back();
        // The top record has depth 1, so with a limit of 32 a record on level 33 fails.
        if (next.depth > maxDepth_)
        {
            return Result<NrbfRecord>::Fail(fmt::format("records nested deeper than {0} levels", maxDepth_));
        }
        const NrbfClassSchema& entry = *next.object->entry;
        next.record->className = entry.className;
        // Sized before the work list takes pointers into it; a later resize would leave them
        // dangling.
        next.record->members.resize(entry.members.size());
        for (std::size_t i = 0; i < entry.members.size(); ++i)
        {
            NrbfMember& member = next.record->members[i];
            NrbfSlot& slot = next.object->slots[i];
            member.name = entry.members[i].name;
            // Ids are positive, so 0 is free to mean that the value was read in place.
            if (slot.reference == 0)
            {
                member.value = std::move(slot.value);
                continue;
            }
            NrbfParsedObject& target = _objects[_index.at(slot.reference)];
            // Arrays count as visited too, but add no work because they refer to nothing.
            ++visited;
            if (target.entry == nullptr)
            {
                member.value = std::move(target.array);
                continue;
            }
            member.value = NrbfNested();
            work.push_back(Work{&target, &std::get<NrbfNested>(member.value).Record(), next.depth + 1});
        }
    }
    // Also catches cycles away from the top: if A and B refer to each other, each is referenced
    // once and passes Link, yet neither is ever reached.
    if (visited != _objects.size())
    {
        return Result<NrbfRecord>::Fail(
            fmt::format("{0} objects are not reachable from the top record", _objects.size() - visited));
    }
    return Result<NrbfRecord>::Ok(std::move(top));
}

// Returns empty text when the reference is good. It also marks the target, so it must run just
// once per slot.
std::string NrbfObjectTable::Link(const NrbfParsedObject& owner_, const NrbfMemberSchema& member_,
                                  std::int32_t reference_, std::int32_t rootId_)
{
    if (reference_ == 0)
    {
        return {};
    }
    auto found = _index.find(reference_);
    if (found == _index.end())
    {
        return fmt::format(
            "member \"{0}\" of object {1} refers to object {2}, which is not in the stream or not "
            "an object",
            member_.name, owner_.id, reference_);
    }
    // Needs its own test: nothing has marked the top record as referenced, so the next check would
    // let this through.
    if (reference_ == rootId_)
    {
        return fmt::format("object {0} refers back to the top record (a cycle)", owner_.id);
    }
    NrbfParsedObject& target = _objects[found->second];
    if (target.referenced)
    {
        return fmt::format("object {0} is referred to more than once", reference_);
    }
    target.referenced = true;
    // A member that isn't a class can be taken for an array here, since the reader accepts no
    // references in string members.
    const bool fits = member_.kind == NrbfMemberKind::CLASS
                          ? target.entry != nullptr && target.entry->className == member_.className
                          : target.entry == nullptr && target.arrayType == member_.primitive;
    if (!fits)
    {
        return fmt::format("member \"{0}\" of object {1} refers to object {2} of another type", member_.name,
                           owner_.id, reference_);
    }
    return {};
}

} // namespace formats
