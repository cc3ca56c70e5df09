#pragma once
// The preference file's format: a header, then an append-only log of records. Each record is
// [u32 payload length][u32 CRC-32 of the payload][payload], little-endian; the payload is one
// operation (set a string, int or float; delete a key; delete everything). A record is written with
// one write call, so a crash leaves at most one torn record, at the end.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine
{

using PrefValue = std::variant<std::string, int32_t, float>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

enum class PrefOp : uint8_t
{
    SET_STRING = 1,
    SET_INT = 2,
    SET_FLOAT = 3,
    DELETE_KEY = 4,
    DELETE_ALL = 5,
};

// How reading a log ended.
enum class PrefsParseEnd : uint8_t
{
    CLEAN,      // every byte belonged to a good record
    TORN,       // the last record stops short of its length: a write that did not finish
    CORRUPT,    // a record fails its checksum or does not make sense
    BAD_HEADER, // not a preference file at all
};

struct PrefsParseResult
{
    PrefsParseEnd end = PrefsParseEnd::CLEAN;
    size_t goodBytes = 0; // header and records up to the first bad one
    size_t records = 0;
    std::string problem; // what was wrong, for the log
};

class PrefsLog
{
public:
    static constexpr std::string_view MAGIC{"MFPREFS\x01", 8};
    static constexpr size_t RECORD_HEADER_BYTES = 8;
    static constexpr size_t MAX_KEY_BYTES = 64 * 1024;
    static constexpr size_t MAX_VALUE_BYTES = 16 * 1024 * 1024;

    static uint32_t Crc32(const void* data_, size_t size_);

    // Appends one record to out_.
    static void EncodeSet(std::string& out_, std::string_view key_, const PrefValue& value_);
    static void EncodeDelete(std::string& out_, std::string_view key_);
    static void EncodeDeleteAll(std::string& out_);
    // Bytes the record of this entry takes: what a rewritten file spends on it.
    static size_t SetRecordBytes(std::string_view key_, const PrefValue& value_);

    // Applies the records of a whole file (header included) to map_, stopping at the first bad one.
    static PrefsParseResult Parse(std::string_view file_, PrefMap& map_);
};

} // namespace engine
