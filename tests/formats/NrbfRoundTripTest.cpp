// Every record class written and read back, directly and through Base64, and what the writer refuses.
#include "NrbfTestStreams.h"
#include "formats/LocalRecordSchema.h"
#include "formats/NrbfReader.h"
#include "formats/NrbfWriter.h"

#include <gtest/gtest.h>
#include <limits>

namespace formats::test
{
namespace
{

// Sends records through the writer and back through the reader and expects the result to equal
// what went in: the local records as Base64 text, the classes of TestSchema() as raw bytes. The
// last test hands the writer records that break a schema or a limit and expects a failed result.
// The two sides meet at the limits: a 64 KiB string, 100,000 array elements and 32 nested records
// must pass, and one more of each must be refused, so these cases have to change together.
constexpr std::int32_t MIN_INT = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t MAX_INT = std::numeric_limits<std::int32_t>::max();

// Members stand in the schema's order and with its exact types, since the writer is expected to
// refuse swapped members, an int64 in an int32's place or 1 for a bool. Each class of the schema
// needs at least one record here.
std::vector<NrbfRecord> LocalRecords()
{
    // The second card group carries both int32 extremes. The ads records vary the string: empty,
    // ASCII, multi-byte UTF-8, null, and 65,536 bytes, the longest accepted.
    return {
        {CARD_GROUP_RECORD, {{"groupID", 1001}, {"level", 12}, {"pieceAmount", 0}, {"isOwned", true}}},
        {CARD_GROUP_RECORD,
         {{"groupID", -1}, {"level", MAX_INT}, {"pieceAmount", MIN_INT}, {"isOwned", false}}},
        {MONEY_RECORD, {{"gold", 123456}, {"gem", 0}}},
        {MISSION_RECORD, {{"clearChapter", 3}, {"clearStage", 15}, {"clearWave", 42}}},
        {QUEST_RECORD, {{"id", 7001}, {"count", 3}, {"isComplete", false}}},
        {QUEST_RECORD, {{"id", 7002}, {"count", 10}, {"isComplete", true}}},
        {MAIL_RECORD, {{"id", 501}, {"count", 0}}},
        {SHOP_RECORD, {{"id", 30}, {"purchase", true}}},
        {ADS_RECORD, {{"rewardCount", 5}, {"lastRewardReceiveUtcTime", ""}}},
        {ADS_RECORD, {{"rewardCount", 0}, {"lastRewardReceiveUtcTime", "2026-12-23 05:41:07"}}},
        {ADS_RECORD, {{"rewardCount", 2}, {"lastRewardReceiveUtcTime", "광고 広告 ñ 🎁"}}},
        {ADS_RECORD, {{"rewardCount", 1}, {"lastRewardReceiveUtcTime", NrbfNull{}}}},
        {ADS_RECORD, {{"rewardCount", 3}, {"lastRewardReceiveUtcTime", std::string(64 * 1024, 'z')}}},
        {RANK_RECORD, {{"rank", 1}, {"score", 99}}},
    };
}

TEST(NrbfRoundTrip, EveryLocalRecordClassReadsBackEqual)
{
    std::vector<std::string> classesSeen;
    for (const NrbfRecord& record : LocalRecords())
    {
        SCOPED_TRACE(record.className);
        Result<std::string> text = NrbfWriter::WriteBase64(record, LocalRecordSchema());
        // Fatal, because the value is dereferenced on the next line.
        ASSERT_TRUE(text) << text.error;
        Result<NrbfRecord> read = NrbfReader::ReadBase64(*text.value, LocalRecordSchema());
        ASSERT_TRUE(read) << read.error;
        EXPECT_EQ(*read.value, record);
        classesSeen.push_back(record.className);
    }
    // Walks the schema rather than the records, so a class added there without a record in
    // LocalRecords() fails here.
    for (const NrbfClassSchema& entry : LocalRecordSchema().Classes())
    {
        EXPECT_NE(std::find(classesSeen.begin(), classesSeen.end(), entry.className), classesSeen.end())
            << entry.className << " has no round-trip case";
    }
}

TEST(NrbfRoundTrip, EveryPrimitiveArrayAndNesting)
{
    // The int64 needs more than 32 bits and 1e300 exceeds a float's range, so a narrowed value
    // would not compare equal. An empty array and a null one are both present, as they must not be
    // confused.
    const NrbfRecord all{"AllTypes",
                         {{"b", true},
                          {"u8", std::uint8_t{255}},
                          {"i32", MIN_INT},
                          {"i64", std::int64_t{-1234567890123LL}},
                          {"f", 1.5f},
                          {"d", -0.125},
                          {"s", "text"},
                          {"ab", std::vector<bool>{true, false, true}},
                          {"au", std::vector<std::uint8_t>{}},
                          {"ai", std::vector<std::int32_t>{MAX_INT, 0, -1}},
                          {"al", NrbfNull{}},
                          {"af", std::vector<float>{0.0f, -2.5f}},
                          {"ad", std::vector<double>{1e300}}}};
    // Both child and other are of class Inner, one null and one filled, so the null must not draw
    // the record into its place.
    const NrbfRecord outer{"Outer",
                           {{"id", 1},
                            {"child", NrbfNull{}},
                            {"other", NrbfNested({"Inner", {{"flag", true}}})},
                            {"values", NrbfNull{}}}};
    // Built from the inside out: 31 passes around the first node give 32 nodes, value 31 outermost
    // and 0 innermost.
    NrbfRecord chain{"Node", {{"value", 0}, {"next", NrbfNull{}}}};
    for (int i = 1; i < 32; ++i)
    {
        chain = NrbfRecord{"Node", {{"value", i}, {"next", NrbfNested(chain)}}};
    }
    const NrbfRecord longest{"Outer",
                             {{"id", 2},
                              {"child", NrbfNull{}},
                              {"other", NrbfNull{}},
                              {"values", std::vector<std::int32_t>(100'000, -7)}}};
    for (const NrbfRecord& record : {all, outer, chain, longest})
    {
        SCOPED_TRACE(record.className);
        Result<std::vector<std::uint8_t>> bytes = NrbfWriter::Write(record, TestSchema());
        ASSERT_TRUE(bytes) << bytes.error;
        Result<NrbfRecord> read = NrbfReader::Read(*bytes.value, TestSchema());
        ASSERT_TRUE(read) << read.error;
        EXPECT_EQ(*read.value, record);
    }
}

// The writer refuses what the reader would refuse, so nothing is stored that cannot be read back.
TEST(NrbfRoundTrip, WriterRefusesRecordsOutsideTheSchemaOrLimits)
{
    // Here 32 passes wrap the starting node, which makes 33 levels.
    NrbfRecord tooDeep{"Node", {{"value", 0}, {"next", NrbfNull{}}}};
    for (int i = 0; i < 32; ++i)
    {
        tooDeep = NrbfRecord{"Node", {{"value", i}, {"next", NrbfNested(tooDeep)}}};
    }
    struct Case
    {
        const char* name;
        NrbfRecord record;
        // Held by address, so the schema must outlive the table; TestSchema() returns a
        // function-local static.
        const NrbfSchema* schema;
    };
    // Null is refused for an int32, though strings, nested records and arrays accept it. C0 AF is
    // an overlong UTF-8 form of the slash, which the encoding forbids. The Inner record with flag
    // 1 shows that a child's members are checked too, not just its class name.
    const std::vector<Case> cases = {
        {"unknown class", {"IOPMoney+Other", {{"gold", 1}, {"gem", 2}}}, &LocalRecordSchema()},
        {"member missing", {MONEY_RECORD, {{"gold", 1}}}, &LocalRecordSchema()},
        {"member renamed", {MONEY_RECORD, {{"gold", 1}, {"gems", 2}}}, &LocalRecordSchema()},
        {"members swapped", {MONEY_RECORD, {{"gem", 1}, {"gold", 2}}}, &LocalRecordSchema()},
        {"int as int64", {MONEY_RECORD, {{"gold", std::int64_t{1}}, {"gem", 2}}}, &LocalRecordSchema()},
        {"bool as int", {SHOP_RECORD, {{"id", 1}, {"purchase", 1}}}, &LocalRecordSchema()},
        {"null primitive", {SHOP_RECORD, {{"id", NrbfNull{}}, {"purchase", true}}}, &LocalRecordSchema()},
        {"string too long",
         {ADS_RECORD, {{"rewardCount", 1}, {"lastRewardReceiveUtcTime", std::string(64 * 1024 + 1, 'a')}}},
         &LocalRecordSchema()},
        {"string not UTF-8",
         {ADS_RECORD, {{"rewardCount", 1}, {"lastRewardReceiveUtcTime", "\xC0\xAF"}}},
         &LocalRecordSchema()},
        {"nested of wrong class",
         {"Outer",
          {{"id", 1}, {"child", NrbfNested({"Node", {}})}, {"other", NrbfNull{}}, {"values", NrbfNull{}}}},
         &TestSchema()},
        {"nested not conforming",
         {"Outer",
          {{"id", 1},
           {"child", NrbfNested({"Inner", {{"flag", 1}}})},
           {"other", NrbfNull{}},
           {"values", NrbfNull{}}}},
         &TestSchema()},
        {"array of wrong type",
         {"Outer",
          {{"id", 1},
           {"child", NrbfNull{}},
           {"other", NrbfNull{}},
           {"values", std::vector<std::int64_t>{1}}}},
         &TestSchema()},
        {"array too long",
         {"Outer",
          {{"id", 1},
           {"child", NrbfNull{}},
           {"other", NrbfNull{}},
           {"values", std::vector<std::int32_t>(100'001, 0)}}},
         &TestSchema()},
        {"nested too deep", tooDeep, &TestSchema()},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Result<std::vector<std::uint8_t>> bytes = NrbfWriter::Write(test.record, *test.schema);
        // A refusal comes back as a failed Result with a message. Both checks are non-fatal, so
        // the remaining cases still run.
        EXPECT_FALSE(bytes);
        EXPECT_FALSE(bytes.error.empty());
    }
}

} // namespace
} // namespace formats::test
