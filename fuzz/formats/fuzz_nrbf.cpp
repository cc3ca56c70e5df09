// Feeds arbitrary bytes to the record reader. Whatever it accepts must write back, read back and
// write back to the same bytes. (Bytes, not records, are compared: a double may be a NaN, which
// never equals itself.)
#include "formats/LocalRecordSchema.h"
#include "formats/NrbfReader.h"
#include "formats/NrbfWriter.h"

#include <cstdlib>

namespace
{

// The local records plus classes with nested records and arrays, so that references get exercised.
const formats::NrbfSchema& FuzzSchema()
{
    using formats::NrbfMemberSchema;
    using formats::NrbfPrimitive;
    static const formats::NrbfSchema schema = []
    {
        std::vector<formats::NrbfClassSchema> classes = formats::LocalRecordSchema().Classes();
        classes.push_back(
            {"Node",
             "FuzzLib",
             {NrbfMemberSchema::Primitive("value", NrbfPrimitive::INT32), NrbfMemberSchema::String("name"),
              NrbfMemberSchema::Class("left", "Node"), NrbfMemberSchema::Class("right", "Node"),
              NrbfMemberSchema::Array("bytes", NrbfPrimitive::BYTE),
              NrbfMemberSchema::Array("flags", NrbfPrimitive::BOOLEAN),
              NrbfMemberSchema::Array("reals", NrbfPrimitive::DOUBLE)}});
        return formats::NrbfSchema(std::move(classes));
    }();
    return schema;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_, std::size_t size_)
{
    const formats::Result<formats::NrbfRecord> read = formats::NrbfReader::Read({data_, size_}, FuzzSchema());
    if (!read)
    {
        if (read.error.empty())
        {
            std::abort();
        }
        return 0;
    }
    const formats::Result<std::vector<std::uint8_t>> written =
        formats::NrbfWriter::Write(*read.value, FuzzSchema());
    if (!written)
    {
        std::abort();
    }
    const formats::Result<formats::NrbfRecord> again =
        formats::NrbfReader::Read(*written.value, FuzzSchema());
    if (!again)
    {
        std::abort();
    }
    const formats::Result<std::vector<std::uint8_t>> rewritten =
        formats::NrbfWriter::Write(*again.value, FuzzSchema());
    if (!rewritten || *rewritten.value != *written.value)
    {
        std::abort();
    }
    return 0;
}
