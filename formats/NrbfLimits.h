#pragma once

#include <cstddef>
#include <cstdint>

namespace formats
{

// Bounds on what a stream may hold. The reader refuses anything beyond them and the writer refuses
// to produce it, so whatever is written can be read back.
struct NrbfLimits
{
    std::size_t maxStreamBytes = 4u * 1024u * 1024u;
    std::uint32_t maxStringBytes = 64u * 1024u;
    std::uint32_t maxArrayLength = 100'000u;
    // Objects, strings and libraries together.
    std::uint32_t maxObjects = 10'000u;
    // Levels of nested records, the top record counting as one.
    std::uint32_t maxDepth = 32u;
};

} // namespace formats
