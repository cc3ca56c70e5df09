/*
 * Packs a challenge into bytes and writes them as base32 letters, and reads such letters back. The
 * bytes are the stage as a varint, four seed bytes with the lowest first, the deck's count, a
 * group and level varint for each entry, and a 16-bit checksum over what precedes it. Decode
 * undoes the steps in reverse and checks the checksum before it reads a field, so the two methods
 * must change together.
 */
#include "battle/replay/ChallengeCode.h"

#include <fmt/format.h>

namespace mf
{

namespace
{

// Folds the 32-bit hash to 16 bits by XORing its halves, so the upper half counts too. Another
// constant or fold would make Decode refuse the codes already given out.
std::uint16_t Checksum(const std::vector<std::uint8_t>& bytes_)
{
    std::uint32_t hash = 2166136261u;
    for (const std::uint8_t byte : bytes_)
        hash = (hash ^ byte) * 16777619u;
    return static_cast<std::uint16_t>(hash ^ (hash >> 16));
}

// Seven bits go into a byte, lowest first, and the top bit says that more follow: 300 becomes
// 0xAC, 0x02.
void PutVarint(std::vector<std::uint8_t>& bytes_, std::uint32_t value_)
{
    while (value_ >= 0x80)
    {
        bytes_.push_back(static_cast<std::uint8_t>(value_ | 0x80));
        value_ >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(value_));
}

// Reads one number and moves at_ past it; false when the bytes run out or a fifth byte still asks
// for more.
bool GetVarint(const std::vector<std::uint8_t>& bytes_, std::size_t& at_, std::uint32_t& value_)
{
    value_ = 0;
    for (int shift = 0; shift < 35; shift += 7)
    {
        if (at_ >= bytes_.size())
            return false;
        const std::uint8_t byte = bytes_[at_++];
        value_ |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        // A closing zero byte after the first is refused: 0x80, 0x00 would be a second spelling of
        // 0, and each number has one form.
        if ((byte & 0x80) == 0)
            return !(byte == 0 && shift > 0);
    }
    return false;
}

// Gives a letter's value from 0 to 31, or -1 outside the alphabet. Lower case is raised first so
// that the look-alike rules also catch o, i and l.
int Digit(char c_)
{
    if (c_ >= 'a' && c_ <= 'z')
        c_ = static_cast<char>(c_ - 'a' + 'A');
    if (c_ == 'O')
        c_ = '0';
    if (c_ == 'I' || c_ == 'L')
        c_ = '1';
    const std::size_t found = ChallengeCode::ALPHABET.find(c_);
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

} // namespace

std::string ChallengeCode::Encode(const Challenge& challenge_)
{
    if (challenge_.deck.empty() || challenge_.deck.size() > formats::REPLAY_MAX_DECK)
        return {};
    std::vector<std::uint8_t> bytes;
    PutVarint(bytes, challenge_.worldMapID);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(challenge_.seed >> (8 * i)));
    bytes.push_back(static_cast<std::uint8_t>(challenge_.deck.size()));
    for (const formats::ReplayDeckEntry& entry : challenge_.deck)
    {
        PutVarint(bytes, entry.groupID);
        PutVarint(bytes, entry.level);
    }
    const std::uint16_t check = Checksum(bytes);
    bytes.push_back(static_cast<std::uint8_t>(check));
    bytes.push_back(static_cast<std::uint8_t>(check >> 8));
    // Five bits a letter, high bits first; the last letter is padded with zero bits.
    std::string letters;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const std::uint8_t byte : bytes)
    {
        // Old bits may fall off the top of the buffer: at most 12 are still unread here, 4 left
        // over and 8 new.
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 5)
        {
            letters += ALPHABET[(buffer >> (bits - 5)) & 31];
            bits -= 5;
        }
    }
    // A lone byte 0xFF gives Z for its first five bits, then the last three are filled up to
    // 11100, which is W.
    if (bits > 0)
        letters += ALPHABET[(buffer << (5 - bits)) & 31];
    std::string code(PREFIX);
    for (std::size_t i = 0; i < letters.size(); i += 4)
        code += "-" + letters.substr(i, 4);
    return code;
}

formats::Result<Challenge> ChallengeCode::Decode(std::string_view code_)
{
    using R = formats::Result<Challenge>;
    std::string letters;
    for (const char c : code_)
        if (c != '-' && c != ' ')
            letters += c;
    // The prefix is compared by value, so "mfl" passes for MF1. The size test must stand first, as
    // it guards the three indexes.
    if (letters.size() < PREFIX.size() || Digit(letters[0]) != Digit(PREFIX[0]) ||
        Digit(letters[1]) != Digit(PREFIX[1]) || Digit(letters[2]) != Digit(PREFIX[2]))
        return R::Fail(fmt::format("a challenge code starts with {0}", PREFIX));
    std::vector<std::uint8_t> bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = PREFIX.size(); i < letters.size(); ++i)
    {
        const int digit = Digit(letters[i]);
        if (digit < 0)
            return R::Fail(fmt::format("'{0}' is not a letter of a challenge code", letters[i]));
        buffer = (buffer << 5) | static_cast<std::uint32_t>(digit);
        bits += 5;
        if (bits >= 8)
        {
            bytes.push_back(static_cast<std::uint8_t>(buffer >> (bits - 8)));
            bits -= 8;
        }
    }
    // What is left of the last letter is padding and must be zero.
    if (bits >= 5 || (buffer & ((1u << bits) - 1)) != 0 || bytes.size() < 3)
        return R::Fail("the code is cut short or has letters over");
    // The last two bytes are the checksum, low byte first as Encode wrote them; they are cut off
    // before the sum is taken again.
    const std::uint16_t check = static_cast<std::uint16_t>(bytes[bytes.size() - 2] | (bytes.back() << 8));
    bytes.resize(bytes.size() - 2);
    if (Checksum(bytes) != check)
        return R::Fail("the code is mistyped (its checksum does not match)");
    Challenge challenge;
    std::size_t at = 0;
    // Five bytes must remain after the stage: four of the seed and the deck's count. A matching
    // checksum says nothing about the layout, so the lengths are still tested.
    if (!GetVarint(bytes, at, challenge.worldMapID) || bytes.size() - at < 5)
        return R::Fail("the code is cut short");
    for (int i = 0; i < 4; ++i)
        challenge.seed |= static_cast<std::uint32_t>(bytes[at++]) << (8 * i);
    const std::size_t count = bytes[at++];
    if (count == 0 || count > formats::REPLAY_MAX_DECK)
        return R::Fail("the code names no deck");
    for (std::size_t i = 0; i < count; ++i)
    {
        formats::ReplayDeckEntry entry;
        if (!GetVarint(bytes, at, entry.groupID) || !GetVarint(bytes, at, entry.level))
            return R::Fail("the code is cut short");
        if (entry.level < 1)
            return R::Fail("the code names a level below 1");
        challenge.deck.push_back(entry);
    }
    if (at != bytes.size())
        return R::Fail("the code has bytes over");
    return R::Ok(std::move(challenge));
}

} // namespace mf
