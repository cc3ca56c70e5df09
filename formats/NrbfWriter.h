#pragma once

#include "formats/NrbfLimits.h"
#include "formats/NrbfRecord.h"
#include "formats/NrbfSchema.h"
#include "formats/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace formats
{

// Writes a record and the records it holds as one stream of the binary object format, in the order a
// standard writer of the format uses: header, library, the top record's class with its member
// names and types and its values (strings inline, nested objects as references), then each referenced
// object in the order it was first referenced, then the message end.
//
// A record that does not conform to the schema, or that the limits would make unreadable, is not
// written: the result then carries the reason.
class NrbfWriter
{
public:
    static Result<std::vector<std::uint8_t>> Write(const NrbfRecord& record_, const NrbfSchema& schema_,
                                                   const NrbfLimits& limits_ = {});
    // The same stream as Base64 text, the form kept in preferences.
    static Result<std::string> WriteBase64(const NrbfRecord& record_, const NrbfSchema& schema_,
                                           const NrbfLimits& limits_ = {});
};

} // namespace formats
