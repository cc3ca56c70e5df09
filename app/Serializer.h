#pragma once
// Turns a local record into the text kept in preferences and back: the record in the binary object
// format, as Base64. Reading accepts only the local record classes with exactly their members; any
// other text is logged and gives no record, so the caller keeps its defaults.

#include "app/LogManager.h"
#include "formats/NrbfRecord.h"
#include "formats/Result.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mf
{

template <class T>
concept LocalRecord = requires(const T& data_, const formats::NrbfRecord& record_)
{
    {
        data_.ToRecord()
        } -> std::same_as<formats::NrbfRecord>;
    {
        T::FromRecord(record_)
        } -> std::same_as<std::optional<T>>;
    {
        T::ClassName()
        } -> std::convertible_to<const char*>;
};

class Serializer
{
public:
    // Empty text when the record cannot be written (logged); such a record is not stored.
    template <LocalRecord T> static std::string ObjectToStringSerialize(const T& obj_)
    {
        return RecordToString(obj_.ToRecord());
    }
    template <LocalRecord T> static std::vector<std::uint8_t> ObjectToByteArraySerialize(const T& obj_)
    {
        return RecordToBytes(obj_.ToRecord());
    }
    // None for empty text; none, logged, for text that does not hold a T.
    template <LocalRecord T> static std::optional<T> Deserialize(std::string_view str_)
    {
        if (str_.empty())
            return std::nullopt;
        std::optional<formats::NrbfRecord> record = StringToRecord(str_);
        if (!record)
            return std::nullopt;
        std::optional<T> data = T::FromRecord(*record);
        if (!data)
            LogManager::LogError("Serializer::Deserialize the record is not a {0}. class : {1}",
                                 T::ClassName(), record->className);
        return data;
    }

    static std::string RecordToString(const formats::NrbfRecord& record_);
    static std::vector<std::uint8_t> RecordToBytes(const formats::NrbfRecord& record_);
    // The record when the text holds one of the local record classes; otherwise none, logged.
    static std::optional<formats::NrbfRecord> StringToRecord(std::string_view str_);
};

} // namespace mf
