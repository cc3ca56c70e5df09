#pragma once

#include "formats/NrbfLimits.h"
#include "formats/NrbfRecord.h"
#include "formats/NrbfSchema.h"
#include "formats/Result.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace formats
{

// Reads one stream of the binary object format back into a record, accepting only what NrbfWriter
// writes: a header, libraries and classes that the schema lists with exactly its member names and
// types, inline strings, references to nested records and primitive arrays, and one message end
// that closes the input. Nothing the stream names is ever created; an unknown class or library is an
// error. References must form a tree below the top record (no sharing, no cycles, nothing left
// over) and are resolved with a work list, never by recursion. Anything else, and anything past the
// limits, gives no record and a description of the first fault.
class NrbfReader
{
public:
    static Result<NrbfRecord> Read(std::span<const std::uint8_t> bytes_, const NrbfSchema& schema_,
                                   const NrbfLimits& limits_ = {});
    // Decodes Base64 text first (the form kept in preferences).
    static Result<NrbfRecord> ReadBase64(std::string_view text_, const NrbfSchema& schema_,
                                         const NrbfLimits& limits_ = {});
};

} // namespace formats
