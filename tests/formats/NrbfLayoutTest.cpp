// The writer's bytes checked against streams built by hand from the format's record layouts, and the
// reader's view of those hand-built streams.
#include "NrbfTestStreams.h"
#include "formats/LocalRecordSchema.h"
#include "formats/NrbfReader.h"
#include "formats/NrbfWriter.h"

#include <gtest/gtest.h>

namespace formats::test
{
namespace
{

// A failed write is reported here and gives an empty vector, so the caller's comparison fails too
// instead of reading a missing value.
std::vector<std::uint8_t> Written(const NrbfRecord& record_, const NrbfSchema& schema_)
{
    Result<std::vector<std::uint8_t>> bytes = NrbfWriter::Write(record_, schema_);
    EXPECT_TRUE(bytes) << bytes.error;
    return bytes ? *bytes.value : std::vector<std::uint8_t>{};
}

TEST(NrbfLayout, HeaderIsSeventeenFixedBytes)
{
    const std::vector<std::uint8_t> bytes =
        Written({MONEY_RECORD, {{"gold", 0}, {"gem", 0}}}, LocalRecordSchema());
    // A record kind of 0, then four little-endian 32-bit numbers: the top object's id 1, then -1,
    // 1 and 0. That is 1 + 4 * 4 = 17 bytes.
    const std::vector<std::uint8_t> header = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                              0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    ASSERT_GE(bytes.size(), header.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 17), header);
}

TEST(NrbfLayout, ClassWithMembersAndTypesOfPrimitives)
{
    const NrbfRecord money{MONEY_RECORD, {{"gold", 1000}, {"gem", -5}}};
    Bytes expected;
    expected.Header().Library(2, LOCAL_RECORD_LIBRARY);
    // Kind 5 carries the whole layout: object id 1, class name, member count and the member names
    // in schema order.
    expected.U8(0x05).I32(1).Short("IOPMoney+Data").I32(2).Short("gold").Short("gem");
    // One type kind for each member comes first (0 is primitive), then the primitive types (8 is a
    // 32-bit integer), then the id of the class's library.
    expected.Raw({0x00, 0x00}).Raw({0x08, 0x08}).I32(2);
    // Little-endian two's complement: 1000 is 0x000003E8 and -5 is 0xFFFFFFFB.
    expected.Raw({0xE8, 0x03, 0x00, 0x00}).Raw({0xFB, 0xFF, 0xFF, 0xFF}).End();

    EXPECT_EQ(Written(money, LocalRecordSchema()), expected.data);
    // The reader gets the hand-built bytes, so a mistake shared by writer and reader cannot cancel
    // itself out.
    Result<NrbfRecord> read = NrbfReader::Read(expected.data, LocalRecordSchema());
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.value, money);
}

TEST(NrbfLayout, BooleanMemberIsOneByte)
{
    const NrbfRecord shop{SHOP_RECORD, {{"id", 7}, {"purchase", true}}};
    Bytes expected;
    expected.Header().Library(2, LOCAL_RECORD_LIBRARY);
    expected.U8(0x05).I32(1).Short("IOPShop+Data").I32(2).Short("id").Short("purchase");
    // Both members are primitives, of types 8 (integer) and 1 (boolean); the value true takes the
    // single byte 01.
    expected.Raw({0x00, 0x00, 0x08, 0x01}).I32(2).I32(7).U8(0x01).End();
    EXPECT_EQ(Written(shop, LocalRecordSchema()), expected.data);
}

// Strings follow the class record inline as string objects with the next free id (the library took 2).
TEST(NrbfLayout, StringMemberWithMultiByteLength)
{
    const std::string time(300, 'x');
    const NrbfRecord ads{ADS_RECORD, {{"rewardCount", 5}, {"lastRewardReceiveUtcTime", time}}};
    Bytes expected;
    expected.Header().Library(2, LOCAL_RECORD_LIBRARY);
    expected.U8(0x05)
        .I32(1)
        .Short("IOPAds+Data")
        .I32(2)
        .Short("rewardCount")
        .Short("lastRewardReceiveUtcTime");
    // Kind 1 marks the string member. It has no further type data, so one 08, for rewardCount, is
    // all that follows the kinds.
    expected.Raw({0x00, 0x01, 0x08}).I32(2).I32(5);
    // 300 = 0b10'0101100: low seven bits with the continuation bit, then the rest.
    expected.U8(0x06).I32(3).Raw({0xAC, 0x02}).Text(time).End();

    EXPECT_EQ(Written(ads, LocalRecordSchema()), expected.data);
    Result<NrbfRecord> read = NrbfReader::Read(expected.data, LocalRecordSchema());
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.value, ads);
}

TEST(NrbfLayout, ThreeByteStringLength)
{
    // 16384 is 128 * 128, the smallest length that needs three groups of seven bits: 80 80 01.
    const std::string time(16384, 'y');
    const std::vector<std::uint8_t> bytes =
        Written({ADS_RECORD, {{"rewardCount", 0}, {"lastRewardReceiveUtcTime", time}}}, LocalRecordSchema());
    const std::vector<std::uint8_t> prefix = {0x06, 0x03, 0x00, 0x00, 0x00, 0x80, 0x80, 0x01};
    ASSERT_GT(bytes.size(), prefix.size() + time.size() + 1);
    // The string is the last member, so its record is found from the end: 8 bytes of kind, id and
    // length, the text, and one byte for the message end.
    const auto at = bytes.end() - static_cast<std::ptrdiff_t>(time.size() + 1 + prefix.size());
    EXPECT_EQ(std::vector<std::uint8_t>(at, at + static_cast<std::ptrdiff_t>(prefix.size())), prefix);
}

TEST(NrbfLayout, NullStringIsObjectNull)
{
    const NrbfRecord ads{ADS_RECORD, {{"rewardCount", 1}, {"lastRewardReceiveUtcTime", NrbfNull{}}}};
    const std::vector<std::uint8_t> bytes = Written(ads, LocalRecordSchema());
    ASSERT_GE(bytes.size(), 6u);
    // The last six bytes are rewardCount as 1, the null record 0A in the string's place and the
    // message end 0B.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 6, bytes.end()),
              (std::vector<std::uint8_t>{0x01, 0x00, 0x00, 0x00, 0x0A, 0x0B}));
}

// Nested objects are member references resolved by records written after their owner, in the order
// they were referenced; the second object of a class reuses the first one's layout.
TEST(NrbfLayout, MemberReferencesClassWithIdAndPrimitiveArray)
{
    const NrbfRecord outer{"Outer",
                           {{"id", 9},
                            {"child", NrbfNested({"Inner", {{"flag", true}}})},
                            {"other", NrbfNested({"Inner", {{"flag", false}}})},
                            {"values", std::vector<std::int32_t>{7, 9}}}};
    Bytes expected;
    expected.Header().Library(2, TEST_LIBRARY);
    expected.U8(0x05).I32(1).Short("Outer").I32(4).Short("id").Short("child").Short("other").Short("values");
    // Kinds: primitive, class, class, primitive array. Their details follow in member order: 08
    // for id, name and library id for each "Inner", 08 for the array's elements. The last 2 is the
    // library of "Outer" itself.
    expected.Raw({0x00, 0x04, 0x04, 0x07})
        .U8(0x08)
        .Short("Inner")
        .I32(2)
        .Short("Inner")
        .I32(2)
        .U8(0x08)
        .I32(2);
    // The id member's value 9, then three references (kind 9). The outer object has id 1 and the
    // library 2, so the referenced objects get 3, 4 and 5.
    expected.I32(9).U8(0x09).I32(3).U8(0x09).I32(4).U8(0x09).I32(5);
    expected.U8(0x05).I32(3).Short("Inner").I32(1).Short("flag").Raw({0x00, 0x01}).I32(2).U8(0x01);
    // Kind 1 names object 3 as the source of the layout, so only the flag's value is left to
    // write.
    expected.U8(0x01).I32(4).I32(3).U8(0x00);
    // The array record: id 5, length 2, element type 8, then the two values.
    expected.U8(0x0F).I32(5).I32(2).U8(0x08).I32(7).I32(9).End();

    EXPECT_EQ(Written(outer, TestSchema()), expected.data);
    Result<NrbfRecord> read = NrbfReader::Read(expected.data, TestSchema());
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.value, outer);
}

TEST(NrbfLayout, NestedClassOfAnotherLibraryGetsItsOwnLibraryRecord)
{
    // Both nodes are of one class, so a single library record serves them and the second node
    // borrows the layout of object 1.
    const NrbfRecord node{
        "Node", {{"value", 1}, {"next", NrbfNested({"Node", {{"value", 2}, {"next", NrbfNull{}}}})}}};
    Bytes expected;
    expected.Header().Library(2, OTHER_LIBRARY);
    NodeClass(expected, 1, 2, 1, 3);
    // Object 3 with the layout of object 1, value 2 and a null next, which the helper takes as 0.
    NodeWithId(expected, 3, 1, 2, 0).End();
    EXPECT_EQ(Written(node, TestSchema()), expected.data);
}

} // namespace
} // namespace formats::test
