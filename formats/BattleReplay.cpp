/*
 * Turns a BattleReplay into a compact run of bytes and back. EncodeReplay checks the values and
 * appends them through Writer, and DecodeReplay pulls them through Reader in the same order, so a
 * change to the layout on one side needs the same change on the other. Reader remembers its first
 * error and hands out zeros or empty text from then on, which lets the decoding run on without a
 * test after each read and look at the error once at the end. ReadReplayHeader shares the first
 * steps of the decoding and stops after the game version.
 */
#include "formats/BattleReplay.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>

namespace formats
{

namespace
{

// Encoder and decoder both ask this, so they agree on which inputs carry a tile byte.
bool HasTile(ReplayInputType type_)
{
    return type_ == ReplayInputType::CARD_DROP || type_ == ReplayInputType::BUFF;
}

// The limit of 255 lets the length fit the single byte written before the text. Bytes from 0x80 up
// are refused whether char is signed or not: they are either negative, so below 0x20, or above
// 0x7E.
bool IsVersionText(const std::string& text_)
{
    return !text_.empty() && text_.size() <= 255 &&
           std::all_of(text_.begin(), text_.end(), [](char c_) { return c_ >= 0x20 && c_ <= 0x7E; });
}

// Appends to a growing vector and checks nothing; the range checks are EncodeReplay's job.
class Writer
{
public:
    void Byte(std::uint8_t value_) { bytes.push_back(value_); }
    // Seven bits go into each byte, lowest group first, and the top bit says that more follow. 300
    // becomes 0xAC 0x02: its low seven bits are 0x2C, plus 0x80, and 300 >> 7 leaves 2. Zero still
    // takes one byte.
    void Varint(std::uint64_t value_)
    {
        while (value_ >= 0x80)
        {
            bytes.push_back(static_cast<std::uint8_t>(value_ | 0x80));
            value_ >>= 7;
        }
        bytes.push_back(static_cast<std::uint8_t>(value_));
    }
    // Lowest byte first, whatever the machine's own byte order. The length is fixed at eight
    // bytes, where a varint of a full 64-bit value would need ten.
    void Fixed64(std::uint64_t value_)
    {
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<std::uint8_t>(value_ >> (8 * i)));
    }

    std::vector<std::uint8_t> bytes;
};

// Reads in order; the first failure sticks, names the field and where it starts.
class Reader
{
public:
    // Keeps a view and no copy, so the bytes must outlive the reader.
    explicit Reader(std::span<const std::uint8_t> bytes_) : _bytes(bytes_) {}

    // The error text doubles as the flag, so a failure must leave a non-empty text; the fixed
    // wording in Fail sees to that.
    bool failed() const { return !error.empty(); }
    bool atEnd() const { return _at == _bytes.size(); }
    std::size_t at() const { return _at; }

    // After a failure this returns 0 without moving on, as the other reads do in their own way, so
    // callers must not trust a value before they have looked at failed().
    std::uint8_t Byte(const char* what_)
    {
        if (failed())
            return 0;
        if (_at >= _bytes.size())
        {
            Fail(what_, "the bytes end");
            return 0;
        }
        return _bytes[_at++];
    }
    // LEB128 in its shortest form: an overlong or over-wide number is refused, so every value has
    // one encoding.
    std::uint64_t Varint(const char* what_, std::uint64_t max_)
    {
        if (failed())
            return 0;
        // Kept for the messages: by the time a fault shows, _at has moved past the number's first
        // byte.
        const std::size_t start = _at;
        std::uint64_t value = 0;
        for (int shift = 0;; shift += 7)
        {
            if (_at >= _bytes.size())
            {
                Fail(what_, "the bytes end", start);
                return 0;
            }
            const std::uint8_t byte = _bytes[_at++];
            const std::uint64_t part = byte & 0x7Fu;
            // The tenth byte lands at shift 63, where one bit of the 64 is left. A part above 1
            // would lose bits in the shift.
            if (shift == 63 && part > 1)
            {
                Fail(what_, "the number is wider than 64 bits", start);
                return 0;
            }
            value |= part << shift;
            if ((byte & 0x80u) == 0)
            {
                // A closing zero byte adds nothing: 0x85 0x00 would mean 5, the same as 0x05
                // alone. At shift 0 a single 0x00 is the proper form of zero.
                if (byte == 0 && shift > 0)
                {
                    Fail(what_, "the number is not in its shortest form", start);
                    return 0;
                }
                break;
            }
            // The tenth byte still asks for more; going on would shift by 70, which is undefined
            // for a 64-bit value.
            if (shift == 63)
            {
                Fail(what_, "the number is wider than 64 bits", start);
                return 0;
            }
        }
        // Callers rely on this limit when they narrow the result to 32 bits or use it as a count.
        if (value > max_)
        {
            Fail(what_, fmt::format("{0} is above the highest allowed, {1}", value, max_), start);
            return 0;
        }
        return value;
    }
    std::uint64_t Fixed64(const char* what_)
    {
        if (failed())
            return 0;
        // _at never passes the size, so this subtraction can't wrap, while _at plus a large length
        // could.
        if (_bytes.size() - _at < 8)
        {
            Fail(what_, "the bytes end");
            return 0;
        }
        // The inverse of Writer::Fixed64. Each byte is widened before the shift, since an int
        // can't be shifted by 32 or more.
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value |= static_cast<std::uint64_t>(_bytes[_at++]) << (8 * i);
        return value;
    }
    std::string Text(std::size_t size_, const char* what_)
    {
        if (failed())
            return {};
        if (_bytes.size() - _at < size_)
        {
            Fail(what_, "the bytes end");
            return {};
        }
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _at), size_);
        _at += size_;
        return text;
    }
    // Byte, Fixed64 and Text test the size before they move on, so for them the current position
    // is still the start of the field.
    void Fail(const std::string& what_, const std::string& why_) { Fail(what_, why_, _at); }
    void Fail(const std::string& what_, const std::string& why_, std::size_t at_)
    {
        if (!failed())
            error = fmt::format("replay: {0} at byte {1}: {2}", what_, at_, why_);
    }

    std::string error;

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _at = 0;
};

constexpr std::uint64_t U32_MAX = std::numeric_limits<std::uint32_t>::max();

// Returns nothing; a fault is left in the reader for the caller to find. The magic takes bytes 0
// to 3, the format version byte 4, the length byte 5, and the text begins at byte 6, which is
// where start + 4 and start + 6 come from.
void ReadHeader(Reader& reader_, ReplayHeader& header_)
{
    const std::size_t start = reader_.at();
    const std::string magic = reader_.Text(4, "the magic");
    // REPLAY_MAGIC has no terminating NUL, so its length has to be given.
    if (!reader_.failed() && magic != std::string(REPLAY_MAGIC, 4))
        reader_.Fail("the magic", "not a replay (it must start with MFRP)", start);
    header_.formatVersion = reader_.Byte("the format version");
    if (!reader_.failed() && header_.formatVersion != REPLAY_FORMAT_VERSION)
        reader_.Fail("the format version",
                     fmt::format("version {0} is not known (this reader knows {1})", header_.formatVersion,
                                 REPLAY_FORMAT_VERSION),
                     start + 4);
    // A length of 0 reads as empty text without a fault; the check on the text refuses it.
    const std::uint8_t size = reader_.Byte("the game version's length");
    header_.gameVersion = reader_.Text(size, "the game version");
    if (!reader_.failed() && !IsVersionText(header_.gameVersion))
        reader_.Fail("the game version", "it must be 1 to 255 printable ASCII characters", start + 6);
}

} // namespace

// Returns a string literal, so there is nothing to free. A value outside the enum gives "?".
const char* ReplayInputTypeName(ReplayInputType type_)
{
    switch (type_)
    {
    case ReplayInputType::CARD_DROP:
        return "CARD_DROP";
    case ReplayInputType::MP_POINT:
        return "MP_POINT";
    case ReplayInputType::ALL_MERGE:
        return "ALL_MERGE";
    case ReplayInputType::BUFF:
        return "BUFF";
    case ReplayInputType::FLIP:
        return "FLIP";
    case ReplayInputType::END_TURN:
        return "END_TURN";
    }
    return "?";
}

// Each failure returns before the bytes are handed out, so the caller never gets part of a replay.
Result<std::vector<std::uint8_t>> EncodeReplay(const BattleReplay& replay_)
{
    if (!IsVersionText(replay_.gameVersion))
        return Result<std::vector<std::uint8_t>>::Fail(
            "replay: the game version must be 1 to 255 printable ASCII characters");
    if (replay_.deck.empty() || replay_.deck.size() > REPLAY_MAX_DECK)
        return Result<std::vector<std::uint8_t>>::Fail(fmt::format(
            "replay: a deck holds 1 to {0} groups, not {1}", REPLAY_MAX_DECK, replay_.deck.size()));
    if (replay_.inputs.size() > REPLAY_MAX_INPUTS)
        return Result<std::vector<std::uint8_t>>::Fail(
            fmt::format("replay: more than {0} inputs", REPLAY_MAX_INPUTS));
    if (replay_.outcome.result >= REPLAY_RESULT_COUNT)
        return Result<std::vector<std::uint8_t>>::Fail("replay: the result is out of range");
    Writer out;
    for (char c : REPLAY_MAGIC)
        out.Byte(static_cast<std::uint8_t>(c));
    out.Byte(REPLAY_FORMAT_VERSION);
    out.Byte(static_cast<std::uint8_t>(replay_.gameVersion.size()));
    for (char c : replay_.gameVersion)
        out.Byte(static_cast<std::uint8_t>(c));
    out.Fixed64(replay_.contentHash);
    out.Varint(replay_.worldMapID);
    out.Varint(replay_.seed);
    out.Varint(replay_.deck.size());
    for (const ReplayDeckEntry& entry : replay_.deck)
    {
        if (entry.level < 1)
            return Result<std::vector<std::uint8_t>>::Fail("replay: a deck level is below 1");
        out.Varint(entry.groupID);
        out.Varint(entry.level);
    }
    out.Varint(replay_.inputs.size());
    // Turns are stored as the step from the input before: turns 3, 3 and 5 are written as 3, 0 and
    // 2. A step below 128 takes one byte.
    std::uint32_t turn = 0;
    for (std::size_t i = 0; i < replay_.inputs.size(); ++i)
    {
        const ReplayInput& input = replay_.inputs[i];
        const auto type = static_cast<std::uint8_t>(input.type);
        // Has to come before the subtraction, where a lower turn would wrap round to a huge
        // unsigned step.
        if (input.turn < turn)
            return Result<std::vector<std::uint8_t>>::Fail(
                fmt::format("replay: input {0} goes back a turn", i));
        // Type and phase share one byte further down, and these limits also keep each of them
        // within its four bits.
        if (type >= REPLAY_INPUT_TYPE_COUNT || input.phase >= REPLAY_PHASE_COUNT)
            return Result<std::vector<std::uint8_t>>::Fail(
                fmt::format("replay: input {0} has a type or phase out of range", i));
        // For types without a tile, x and y are neither checked nor written, so they come back as
        // 0.
        if (HasTile(input.type) && (input.x >= 16 || input.y >= 16))
            return Result<std::vector<std::uint8_t>>::Fail(
                fmt::format("replay: input {0} names a tile past 15", i));
        out.Varint(input.turn - turn);
        turn = input.turn;
        // Type in the low half, phase in the high half: BUFF (3) in phase 2 is 0x23.
        out.Byte(static_cast<std::uint8_t>(type | (input.phase << 4)));
        if (input.type == ReplayInputType::CARD_DROP)
            out.Varint(input.slot);
        // x in the low half, y in the high half: tile (5, 9) is 0x95.
        if (HasTile(input.type))
            out.Byte(static_cast<std::uint8_t>(input.x | (input.y << 4)));
    }
    out.Byte(replay_.outcome.result);
    out.Varint(replay_.outcome.turn);
    out.Varint(replay_.outcome.wave);
    out.Fixed64(replay_.outcome.stateHash);
    return Result<std::vector<std::uint8_t>>::Ok(std::move(out.bytes));
}

// Looks at no more than 261 bytes (4 + 1 + 1 + 255), so it sets no limit on the size of the whole.
Result<ReplayHeader> ReadReplayHeader(std::span<const std::uint8_t> bytes_)
{
    Reader reader(bytes_);
    ReplayHeader header;
    ReadHeader(reader, header);
    if (reader.failed())
        return Result<ReplayHeader>::Fail(reader.error);
    return Result<ReplayHeader>::Ok(std::move(header));
}

Result<BattleReplay> DecodeReplay(std::span<const std::uint8_t> bytes_)
{
    if (bytes_.size() > REPLAY_MAX_BYTES)
        return Result<BattleReplay>::Fail(
            fmt::format("replay: {0} bytes is over the limit of {1}", bytes_.size(), REPLAY_MAX_BYTES));
    Reader reader(bytes_);
    ReplayHeader header;
    ReadHeader(reader, header);
    BattleReplay replay;
    replay.gameVersion = std::move(header.gameVersion);
    replay.contentHash = reader.Fixed64("the content hash");
    replay.worldMapID = static_cast<std::uint32_t>(reader.Varint("the stage", U32_MAX));
    replay.seed = reader.Varint("the seed", std::numeric_limits<std::uint64_t>::max());
    const std::size_t deckStart = reader.at();
    const auto deckSize = static_cast<std::size_t>(reader.Varint("the deck's size", REPLAY_MAX_DECK));
    // Varint has just an upper limit, so an empty deck needs its own test. A failed read also
    // gives 0, but then the first error stands.
    if (!reader.failed() && deckSize == 0)
        reader.Fail("the deck's size", "a deck holds at least one group", deckStart);
    // Without the failed() test, cut-off bytes would go on filling the list with made-up entries
    // up to the count.
    for (std::size_t i = 0; i < deckSize && !reader.failed(); ++i)
    {
        ReplayDeckEntry entry;
        entry.groupID = static_cast<std::uint32_t>(reader.Varint("a deck group", U32_MAX));
        const std::size_t levelStart = reader.at();
        entry.level = static_cast<std::uint32_t>(reader.Varint("a deck level", U32_MAX));
        if (!reader.failed() && entry.level < 1)
            reader.Fail("a deck level", "levels start at 1", levelStart);
        replay.deck.push_back(entry);
    }
    const auto inputCount = static_cast<std::size_t>(reader.Varint("the input count", REPLAY_MAX_INPUTS));
    // Summed in 64 bits: a step is at most 2^32 - 1 and the loop ends at the first sum above that,
    // so the test sees the overflow before a cast can hide it.
    std::uint64_t turn = 0;
    for (std::size_t i = 0; i < inputCount && !reader.failed(); ++i)
    {
        ReplayInput input;
        turn += reader.Varint("an input's turn", U32_MAX);
        if (!reader.failed() && turn > U32_MAX)
            reader.Fail("an input's turn", "the turn is past the highest");
        input.turn = static_cast<std::uint32_t>(turn);
        const std::size_t kindStart = reader.at();
        const std::uint8_t kind = reader.Byte("an input's type");
        if (!reader.failed() &&
            ((kind & 0x0F) >= REPLAY_INPUT_TYPE_COUNT || (kind >> 4) >= REPLAY_PHASE_COUNT))
            reader.Fail(fmt::format("input {0}", i),
                        fmt::format("type {0} phase {1} is not known", kind & 0x0F, kind >> 4), kindStart);
        // After a failed check this may be no real type. That entry is still stored, but the whole
        // replay is dropped at the end.
        input.type = static_cast<ReplayInputType>(kind & 0x0F);
        input.phase = static_cast<std::uint8_t>(kind >> 4);
        if (input.type == ReplayInputType::CARD_DROP)
            input.slot = static_cast<std::uint32_t>(reader.Varint("a card's slot", 255));
        if (HasTile(input.type))
        {
            const std::uint8_t tile = reader.Byte("an input's tile");
            input.x = tile & 0x0F;
            input.y = static_cast<std::uint8_t>(tile >> 4);
        }
        replay.inputs.push_back(input);
    }
    const std::size_t resultStart = reader.at();
    replay.outcome.result = reader.Byte("the result");
    if (!reader.failed() && replay.outcome.result >= REPLAY_RESULT_COUNT)
        reader.Fail("the result", fmt::format("{0} is not a result", replay.outcome.result), resultStart);
    replay.outcome.turn = static_cast<std::uint32_t>(reader.Varint("the turn reached", U32_MAX));
    replay.outcome.wave = static_cast<std::uint32_t>(reader.Varint("the wave reached", U32_MAX));
    replay.outcome.stateHash = reader.Fixed64("the state hash");
    // Bytes left over are an error, so nothing can be appended to a replay and still be accepted.
    if (!reader.failed() && !reader.atEnd())
        reader.Fail("the end", fmt::format("{0} bytes follow the replay", bytes_.size() - reader.at()));
    // The one place where errors leave this function once reading has begun; the half-filled
    // replay goes with it.
    if (reader.failed())
        return Result<BattleReplay>::Fail(reader.error);
    return Result<BattleReplay>::Ok(std::move(replay));
}

} // namespace formats
