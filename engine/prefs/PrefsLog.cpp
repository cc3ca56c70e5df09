/*
 * Turns preference changes into checksummed records, and a file of such records back into a map.
 * An encoder reserves the header with BeginRecord(), appends the payload, then calls SealRecord()
 * to fill in length and checksum, so a record must be sealed before the next one begins. Parse()
 * walks the records in file order and tests length, checksum and meaning before it changes the
 * caller's map; the way it stops tells an unfinished write from damage.
 */
#include "engine/prefs/PrefsLog.h"

#include <array>
#include <cstring>
#include <fmt/format.h>

namespace engine
{
namespace
{

// An entry is the result of eight one-bit steps on its index. For 128, seven shifts give 1 and the
// eighth step yields 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> CRC_TABLE = MakeCrcTable();

// Low byte first, whatever the CPU's own order: 258 becomes 02 01 00 00.
void PutU32(std::string& out_, uint32_t value_)
{
    for (int i = 0; i < 4; ++i)
        out_.push_back(static_cast<char>((value_ >> (8 * i)) & 0xff));
}

uint32_t GetU32(const char* p_)
{
    uint32_t value = 0;
    // The cast to uint8_t matters where char is signed: a byte above 127 would otherwise spread
    // its sign over the higher bytes.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(p_[i]);
    return value;
}

// Writes the record header in front of a payload that was appended after headerAt_.
void SealRecord(std::string& out_, size_t headerAt_)
{
    const size_t payloadAt = headerAt_ + PrefsLog::RECORD_HEADER_BYTES;
    const auto length = static_cast<uint32_t>(out_.size() - payloadAt);
    const uint32_t crc = PrefsLog::Crc32(out_.data() + payloadAt, length);
    std::string header;
    PutU32(header, length);
    PutU32(header, crc);
    out_.replace(headerAt_, PrefsLog::RECORD_HEADER_BYTES, header);
}

// Returns an offset rather than a pointer, since later appends may move the string's buffer.
size_t BeginRecord(std::string& out_, PrefOp op_)
{
    const size_t at = out_.size();
    out_.append(PrefsLog::RECORD_HEADER_BYTES, '\0');
    out_.push_back(static_cast<char>(op_));
    return at;
}

// The key carries its length and the value does not: a value is whatever remains of the payload.
void PutKey(std::string& out_, std::string_view key_)
{
    PutU32(out_, static_cast<uint32_t>(key_.size()));
    out_.append(key_);
}

// Applies one payload; false (with the reason) when it does not make sense.
bool ApplyPayload(std::string_view payload_, PrefMap& map_, std::string& problem_)
{
    // Eight zero bytes read as a record of length 0 whose checksum matches, since the CRC of no
    // bytes is 0; this test is what rejects them.
    if (payload_.empty())
    {
        problem_ = "empty record";
        return false;
    }
    const auto op = static_cast<PrefOp>(static_cast<uint8_t>(payload_[0]));
    if (op == PrefOp::DELETE_ALL)
    {
        // The map is cleared before extra bytes are noticed, which is why a payload has to be
        // tried on a scratch map first.
        map_.clear();
        return payload_.size() == 1 || (problem_ = "delete-all record with extra bytes", false);
    }
    if (payload_.size() < 5)
    {
        problem_ = "record too short for its key";
        return false;
    }
    const uint32_t keyLength = GetU32(payload_.data() + 1);
    // Written as a subtraction, which the test for 5 bytes keeps from wrapping; keyLength + 5
    // could wrap in 32 bits and let a huge length pass.
    if (keyLength > payload_.size() - 5)
    {
        problem_ = fmt::format("key length {} past the record's end", keyLength);
        return false;
    }
    std::string key(payload_.substr(5, keyLength));
    const std::string_view value = payload_.substr(5 + keyLength);
    switch (op)
    {
    case PrefOp::SET_STRING:
        map_.insert_or_assign(std::move(key), PrefValue{std::string(value)});
        return true;
    case PrefOp::SET_INT:
    case PrefOp::SET_FLOAT:
        if (value.size() != 4)
        {
            problem_ = fmt::format("number record with {} value bytes", value.size());
            return false;
        }
        if (op == PrefOp::SET_INT)
        {
            map_.insert_or_assign(std::move(key), PrefValue{static_cast<int32_t>(GetU32(value.data()))});
        }
        else
        {
            const uint32_t bits = GetU32(value.data());
            float number;
            std::memcpy(&number, &bits, sizeof number);
            map_.insert_or_assign(std::move(key), PrefValue{number});
        }
        return true;
    case PrefOp::DELETE_KEY:
        if (!value.empty())
        {
            problem_ = "delete record with extra bytes";
            return false;
        }
        // A missing key is no error: it is the normal case on the empty scratch map in Parse().
        map_.erase(key);
        return true;
    default:
        problem_ = fmt::format("unknown operation {}", static_cast<int>(op));
        return false;
    }
}

} // namespace

uint32_t PrefsLog::Crc32(const void* data_, size_t size_)
{
    const auto* bytes = static_cast<const uint8_t*>(data_);
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size_; ++i)
        c = CRC_TABLE[(c ^ bytes[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void PrefsLog::EncodeSet(std::string& out_, std::string_view key_, const PrefValue& value_)
{
    size_t at = 0;
    if (const auto* text = std::get_if<std::string>(&value_))
    {
        at = BeginRecord(out_, PrefOp::SET_STRING);
        PutKey(out_, key_);
        out_.append(*text);
    }
    else if (const auto* integer = std::get_if<int32_t>(&value_))
    {
        at = BeginRecord(out_, PrefOp::SET_INT);
        PutKey(out_, key_);
        PutU32(out_, static_cast<uint32_t>(*integer));
    }
    else
    {
        const float number = std::get<float>(value_);
        uint32_t bits;
        std::memcpy(&bits, &number, sizeof bits);
        at = BeginRecord(out_, PrefOp::SET_FLOAT);
        PutKey(out_, key_);
        PutU32(out_, bits);
    }
    SealRecord(out_, at);
}

void PrefsLog::EncodeDelete(std::string& out_, std::string_view key_)
{
    const size_t at = BeginRecord(out_, PrefOp::DELETE_KEY);
    PutKey(out_, key_);
    SealRecord(out_, at);
}

void PrefsLog::EncodeDeleteAll(std::string& out_)
{
    SealRecord(out_, BeginRecord(out_, PrefOp::DELETE_ALL));
}

// Has to agree with what EncodeSet() writes. The key "volume" with an int takes 8 + 1 + 4 + 6 + 4
// = 23 bytes.
size_t PrefsLog::SetRecordBytes(std::string_view key_, const PrefValue& value_)
{
    const auto* text = std::get_if<std::string>(&value_);
    return RECORD_HEADER_BYTES + 1 + 4 + key_.size() + (text != nullptr ? text->size() : 4);
}

PrefsParseResult PrefsLog::Parse(std::string_view file_, PrefMap& map_)
{
    PrefsParseResult result;
    if (file_.size() < MAGIC.size() || file_.substr(0, MAGIC.size()) != MAGIC)
    {
        // A file cut short while its header was written is a store that never held anything.
        if (file_.size() < MAGIC.size() && MAGIC.substr(0, file_.size()) == file_)
        {
            // goodBytes stays 0 here, so the caller cuts a torn header off completely.
            result.end = file_.empty() ? PrefsParseEnd::CLEAN : PrefsParseEnd::TORN;
            result.problem = "the header was cut short";
            return result;
        }
        result.end = PrefsParseEnd::BAD_HEADER;
        result.problem = "not a preference file (unknown header)";
        return result;
    }
    size_t at = MAGIC.size();
    result.goodBytes = at;
    while (at < file_.size())
    {
        const size_t left = file_.size() - at;
        if (left < RECORD_HEADER_BYTES)
        {
            result.end = PrefsParseEnd::TORN;
            result.problem = fmt::format("record header cut short at byte {}", at);
            return result;
        }
        const uint32_t length = GetU32(file_.data() + at);
        const uint32_t crc = GetU32(file_.data() + at + 4);
        // Tested before the torn case: a damaged length may reach past the end of the file too and
        // would then pass for an unfinished write, which _Load() cuts off without keeping a copy.
        // The 16 spare bytes cover the operation and the key length, 5 bytes together.
        if (length > MAX_KEY_BYTES + MAX_VALUE_BYTES + 16)
        {
            result.end = PrefsParseEnd::CORRUPT;
            result.problem = fmt::format("record of impossible length {} at byte {}", length, at);
            return result;
        }
        // left is at least 8 here, so the subtraction cannot wrap. With 20 bytes left and a length
        // of 30, 12 of the 30 payload bytes are there.
        if (length > left - RECORD_HEADER_BYTES)
        {
            result.end = PrefsParseEnd::TORN;
            result.problem = fmt::format("record at byte {} cut short ({} of {} bytes)", at,
                                         left - RECORD_HEADER_BYTES, length);
            return result;
        }
        const std::string_view payload = file_.substr(at + RECORD_HEADER_BYTES, length);
        if (Crc32(payload.data(), payload.size()) != crc)
        {
            result.end = PrefsParseEnd::CORRUPT;
            result.problem = fmt::format("record at byte {} fails its checksum", at);
            return result;
        }
        // Checked first on a copy so that a bad record changes nothing.
        PrefMap scratch;
        std::string problem;
        if (!ApplyPayload(payload, scratch, problem))
        {
            result.end = PrefsParseEnd::CORRUPT;
            result.problem = fmt::format("record at byte {}: {}", at, problem);
            return result;
        }
        // Succeeds like the trial did: the verdict depends on the payload alone, not on what the
        // map holds.
        ApplyPayload(payload, map_, problem);
        at += RECORD_HEADER_BYTES + length;
        result.goodBytes = at;
        ++result.records;
    }
    return result;
}

} // namespace engine
