/*
 * Carries records between memory and their stored form, using the same LocalRecordSchema for
 * writing and reading. The templates in the header convert a type to or from a record and leave
 * the encoding to these functions. Failures are logged here and come back as an empty value, not
 * as an exception.
 */
#include "app/Serializer.h"

#include "formats/LocalRecordSchema.h"
#include "formats/NrbfReader.h"
#include "formats/NrbfWriter.h"

namespace mf
{

std::string Serializer::RecordToString(const formats::NrbfRecord& record_)
{
    formats::Result<std::string> text =
        formats::NrbfWriter::WriteBase64(record_, formats::LocalRecordSchema());
    if (!text)
    {
        LogManager::LogError(
            "Serializer::ObjectToStringSerialize the record cannot be written. class : {0}, {1}",
            record_.className, text.error);
        // Empty text doubles as the failure value; Deserialize takes it for no record and logs
        // nothing.
        return {};
    }
    return std::move(*text.value);
}

std::vector<std::uint8_t> Serializer::RecordToBytes(const formats::NrbfRecord& record_)
{
    formats::Result<std::vector<std::uint8_t>> bytes =
        formats::NrbfWriter::Write(record_, formats::LocalRecordSchema());
    if (!bytes)
    {
        LogManager::LogError(
            "Serializer::ObjectToByteArraySerialize the record cannot be written. class : {0}, {1}",
            record_.className, bytes.error);
        // No bytes at all mean that the write failed.
        return {};
    }
    return std::move(*bytes.value);
}

std::optional<formats::NrbfRecord> Serializer::StringToRecord(std::string_view str_)
{
    formats::Result<formats::NrbfRecord> record =
        formats::NrbfReader::ReadBase64(str_, formats::LocalRecordSchema());
    if (!record)
    {
        LogManager::LogError("Serializer::Deserialize the stored text is not a local record. {0}",
                             record.error);
        return std::nullopt;
    }
    return std::move(record.value);
}

} // namespace mf
