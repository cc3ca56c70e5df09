// The text form of every local record: its bytes against streams laid out by hand from the binary
// object format's records, the round trip, and what reading refuses.
#include "app/Serializer.h"

#include "app/LogFile.h"
#include "formats/Base64.h"
#include "tests/support/ScopedLogCapture.h"
#include "user/LocalRecords.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace mf::test
{
namespace
{

// Part of the expected bytes of each record, so changing one character breaks all the layouts. Its
// 65 characters fit the single length byte that Text writes.
constexpr std::string_view LIBRARY = "Mergefront, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// A stream of the format built by hand: header, library 2, one class record with id 1, the values and
// the message end. Member types: 'i' Int32, 'b' Boolean, 's' String (written inline with id 3).
class Stream
{
public:
    // The writers return the stream itself, so a record can be spelled as one chain in byte order.
    Stream& U8(std::uint8_t value_)
    {
        bytes.push_back(value_);
        return *this;
    }
    // Writes four bytes, lowest first: 12 becomes 0C 00 00 00 and -4 becomes FC FF FF FF.
    Stream& I32(std::int32_t value_)
    {
        // Shifting the unsigned form gives the two's complement bytes of negative values without
        // relying on signed shifts.
        const auto bits = static_cast<std::uint32_t>(value_);
        for (int shift = 0; shift < 32; shift += 8)
            U8(static_cast<std::uint8_t>(bits >> shift));
        return *this;
    }
    Stream& Text(std::string_view text_)
    {
        U8(static_cast<std::uint8_t>(text_.size())); // every text here is shorter than 128 bytes
        bytes.insert(bytes.end(), text_.begin(), text_.end());
        return *this;
    }

    // Builds all that comes before the values. The caller appends the values in member order and
    // then the end byte 0x0B; without these the stream is incomplete.
    static Stream Record(std::string_view className_,
                         const std::vector<std::pair<std::string_view, char>>& members_)
    {
        Stream out;
        // Serialization header: record type 0, root id 1, header id -1, major 1, minor 0.
        out.U8(0x00).I32(1).I32(-1).I32(1).I32(0);
        // Binary library 12 with id 2.
        out.U8(0x0C).I32(2).Text(LIBRARY);
        // Class with members and types 5.
        out.U8(0x05).I32(1).Text(className_).I32(static_cast<std::int32_t>(members_.size()));
        // The format groups this by kind, not by member: first all names, then all binary types,
        // then the extra type information.
        for (const auto& [name, type] : members_)
            out.Text(name);
        for (const auto& [name, type] : members_)
            out.U8(type == 's' ? 0x01 : 0x00); // binary type: String or Primitive
        // A string needs no extra type information and adds no byte here. An Int32 followed by a
        // String therefore gives 00 01 above and a lone 08 here.
        for (const auto& [name, type] : members_)
        {
            if (type != 's')
                out.U8(type == 'i' ? 0x08 : 0x01); // primitive type: Int32 or Boolean
        }
        // Refers back to the library record with id 2, which ties the class to the library named
        // there.
        out.I32(2);
        return out;
    }

    std::vector<std::uint8_t> bytes;
};

// Compares the bytes first, then their Base64 text, then the value read back. The hand-built bytes
// matter because a round trip alone would also pass if writer and reader shared the same mistake.
template <class T> void ExpectLayout(const T& data_, const std::vector<std::uint8_t>& expected_)
{
    EXPECT_EQ(Serializer::ObjectToByteArraySerialize(data_), expected_) << T::ClassName();
    const std::string text = Serializer::ObjectToStringSerialize(data_);
    EXPECT_EQ(text, formats::Base64::Encode(expected_));
    const std::optional<T> back = Serializer::Deserialize<T>(text);
    // Stops here on failure, because the next line dereferences the optional.
    ASSERT_TRUE(back.has_value()) << T::ClassName();
    EXPECT_EQ(*back, data_);
}

TEST(SerializerLayout, EveryRecordClassMatchesItsHandBuiltStream)
{
    {
        Stream s = Stream::Record("IOPCardGroup+Data",
                                  {{"groupID", 'i'}, {"level", 'i'}, {"pieceAmount", 'i'}, {"isOwned", 'b'}});
        // Three Int32 values of four bytes each, one byte for the Boolean, then the message end.
        // The negative amount checks that the sign survives.
        s.I32(12).I32(3).I32(-4).U8(1).U8(0x0B);
        ExpectLayout(IOPCardGroupData{12, 3, -4, true}, s.bytes);
    }
    {
        Stream s = Stream::Record("IOPMoney+Data", {{"gold", 'i'}, {"gem", 'i'}});
        // The two ends of the Int32 range. The minimum is written as a subtraction because
        // 2147483648 does not fit an int literal that could then be negated.
        s.I32(2147483647).I32(-2147483647 - 1).U8(0x0B);
        ExpectLayout(IOPMoneyData{2147483647, -2147483647 - 1}, s.bytes);
    }
    {
        Stream s = Stream::Record("IOPMission+Data",
                                  {{"clearChapter", 'i'}, {"clearStage", 'i'}, {"clearWave", 'i'}});
        s.I32(2).I32(5).I32(31).U8(0x0B);
        ExpectLayout(IOPMissionData{2, 5, 31}, s.bytes);
    }
    {
        Stream s = Stream::Record("IOPQuest+Data", {{"id", 'i'}, {"count", 'i'}, {"isComplete", 'b'}});
        s.I32(700).I32(3).U8(0).U8(0x0B);
        ExpectLayout(IOPQuestData{700, 3, false}, s.bytes);
    }
    {
        Stream s = Stream::Record("IOPMail+Data", {{"id", 'i'}, {"count", 'i'}});
        s.I32(101).I32(0).U8(0x0B);
        ExpectLayout(IOPMailData{101, 0}, s.bytes);
    }
    {
        Stream s = Stream::Record("IOPShop+Data", {{"id", 'i'}, {"purchase", 'b'}});
        s.I32(9).U8(1).U8(0x0B);
        ExpectLayout(IOPShopData{9, true}, s.bytes);
    }
    {
        Stream s = Stream::Record("IOPAds+Data", {{"rewardCount", 'i'}, {"lastRewardReceiveUtcTime", 's'}});
        // The string member follows inline as a binary object string (6) with the next id.
        s.I32(4).U8(0x06).I32(3).Text("2026-12-23T06:00:00Z").U8(0x0B);
        ExpectLayout(IOPAdsData{4, "2026-12-23T06:00:00Z"}, s.bytes);
    }
    {
        Stream s = Stream::Record("IOPAds+Data", {{"rewardCount", 'i'}, {"lastRewardReceiveUtcTime", 's'}});
        // An empty string is still written as a string record with id 3 and length 0, not left out
        // or stored as null.
        s.I32(0).U8(0x06).I32(3).Text("").U8(0x0B);
        ExpectLayout(IOPAdsData{}, s.bytes);
    }
    {
        Stream s = Stream::Record("IOPRank+Data", {{"rank", 'i'}, {"score", 'i'}});
        s.I32(17).I32(250).U8(0x0B);
        ExpectLayout(IOPRankData{17, 250}, s.bytes);
    }
}

// Empty text is what loading a missing key gives when the default is empty, so it has to be told
// apart from damage and stay out of the error log.
TEST(SerializerRead, EmptyTextIsNoRecordWithoutAnError)
{
    const ScopedLogCapture log;
    EXPECT_FALSE(Serializer::Deserialize<IOPMoneyData>("").has_value());
    EXPECT_TRUE(log.errors().empty()) << log.ErrorText();
}

TEST(SerializerRead, AnythingButTheRecordAskedForIsLoggedAndRefused)
{
    const std::string mission = Serializer::ObjectToStringSerialize(IOPMissionData{1, 2, 3});
    std::string truncated = Serializer::ObjectToStringSerialize(IOPMoneyData{1, 2});
    // Eight characters are two whole Base64 groups, so the rest still decodes. The 137 bytes of
    // the record make 184 characters; the remaining 176 hold 132 bytes, which lose the value of
    // gem and the message end.
    truncated.resize(truncated.size() - 8);
    // Same types and sizes as the real record with one name changed, so reading must compare names
    // and not just positions.
    Stream renamed = Stream::Record("IOPMoney+Data", {{"gold", 'i'}, {"gems", 'i'}});
    renamed.I32(1).I32(2).U8(0x0B);
    // The record itself is complete and correct; the second end byte alone must cause the refusal.
    Stream trailing = Stream::Record("IOPMoney+Data", {{"gold", 'i'}, {"gem", 'i'}});
    trailing.I32(1).I32(2).U8(0x0B).U8(0x0B);
    // Well formed in itself, with a one-byte value for gem that matches its declared type, so just
    // the check against the expected member type can refuse it.
    Stream retyped = Stream::Record("IOPMoney+Data", {{"gold", 'i'}, {"gem", 'b'}});
    retyped.I32(1).U8(1).U8(0x0B);

    const struct
    {
        const char* what;
        std::string text;
    } cases[] = {
        {"not Base64", "%%%not base64%%%"},
        {"Base64 of nothing useful", formats::Base64::Encode(std::vector<std::uint8_t>{1, 2, 3, 4})},
        {"another record class", mission},
        {"a cut stream", truncated},
        {"a renamed member", formats::Base64::Encode(renamed.bytes)},
        {"bytes after the message end", formats::Base64::Encode(trailing.bytes)},
        {"a member of another type", formats::Base64::Encode(retyped.bytes)},
    };
    for (const auto& c : cases)
    {
        // A fresh capture for each case, so that an error logged by an earlier one cannot satisfy
        // the check below.
        const ScopedLogCapture log;
        EXPECT_FALSE(Serializer::Deserialize<IOPMoneyData>(c.text).has_value()) << c.what;
        EXPECT_FALSE(log.errors().empty()) << c.what;
    }
}

} // namespace
} // namespace mf::test
