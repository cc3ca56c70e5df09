// What the reader refuses: every fault gives no record and a description, never a crash.
#include "NrbfTestStreams.h"
#include "formats/LocalRecordSchema.h"
#include "formats/NrbfReader.h"
#include "formats/NrbfWriter.h"

#include <gtest/gtest.h>

namespace formats::test
{
namespace
{

// Stops right after the class name, so that a case can go on with its own member count, names and
// types.
Bytes MoneyStart(std::string_view className_ = "IOPMoney+Data")
{
    Bytes out;
    out.Header().Library(2, LOCAL_RECORD_LIBRARY);
    out.U8(0x05).I32(1).Short(className_);
    return out;
}

// A complete valid stream, to which cases add a fault at the end or set a limit.
Bytes Money()
{
    Bytes out = MoneyStart();
    out.I32(2).Short("gold").Short("gem").Raw({0x00, 0x00, 0x08, 0x08}).I32(2).I32(10).I32(20).End();
    return out;
}

// The start of an ads record up to its string member's value.
Bytes AdsUntilString()
{
    Bytes out;
    out.Header().Library(2, LOCAL_RECORD_LIBRARY);
    out.U8(0x05).I32(1).Short("IOPAds+Data").I32(2).Short("rewardCount").Short("lastRewardReceiveUtcTime");
    // The library holds id 2 and the record id 1, so a valid string that follows uses id 3. The
    // kinds are primitive and string, and rewardCount is 5.
    out.Raw({0x00, 0x01, 0x08}).I32(2).I32(5);
    return out;
}

// An "Outer" record whose "child" and "other" members hold the given references (0 for null).
Bytes OuterStart(std::int32_t child_, std::int32_t other_, std::int32_t values_)
{
    Bytes out;
    out.Header().Library(2, TEST_LIBRARY);
    out.U8(0x05).I32(1).Short("Outer").I32(4).Short("id").Short("child").Short("other").Short("values");
    // This is the layout that the schema expects of "Outer": the cases built on it go wrong only
    // in the references or in the records added behind them.
    out.Raw({0x00, 0x04, 0x04, 0x07}).U8(0x08).Short("Inner").I32(2).Short("Inner").I32(2).U8(0x08).I32(2);
    out.I32(1);
    for (const std::int32_t reference : {child_, other_, values_})
    {
        // Zero becomes a null record; other numbers are written as they are, even a negative one,
        // which one case needs.
        reference == 0 ? out.U8(0x0A) : out.U8(0x09).I32(reference);
    }
    // The referenced objects and the message end are left to the caller.
    return out;
}

// Writes an "Inner" with its full layout and flag true. It adds no message end and returns the
// same stream, so calls can be chained.
Bytes& Inner(Bytes& out_, std::int32_t id_)
{
    return out_.U8(0x05).I32(id_).Short("Inner").I32(1).Short("flag").Raw({0x00, 0x01}).I32(2).U8(0x01);
}

// A chain of `count_` nodes, ids 1, 3, 4, ...; the last one's next is `lastNext_`.
Bytes NodeChain(int count_, std::int32_t lastNext_ = 0)
{
    Bytes out;
    out.Header().Library(2, OTHER_LIBRARY);
    auto idOf = [](int index_)
    {
        // Skips 2, which the library record has taken: indexes 0, 1, 2 give ids 1, 3, 4.
        return index_ == 0 ? 1 : index_ + 2;
    };
    for (int i = 0; i < count_; ++i)
    {
        const std::int32_t next = i + 1 < count_ ? idOf(i + 1) : lastNext_;
        // Only the first node spells out the class; the later ones refer to the layout of object
        // 1. NodeChain(2, 1) thus gives 1 -> 3 -> 1.
        i == 0 ? NodeClass(out, 1, 2, i, next) : NodeWithId(out, idOf(i), 1, i, next);
    }
    // No message end yet, so more records can be added.
    return out;
}

// One faulty stream with the schema and limits to read it by. The schema is only pointed to, not
// owned.
struct RejectCase
{
    const char* name;
    std::vector<std::uint8_t> bytes;
    const NrbfSchema* schema;
    std::string_view expected; // part of the error text that names the fault
    NrbfLimits limits = {};
};

// Builds the table of faults. Each stream is meant to be sound up to its one fault, so that the
// expected text can come only from the check under test; helpers supply the sound part.
std::vector<RejectCase> RejectCases()
{
    const NrbfSchema* local = &LocalRecordSchema();
    const NrbfSchema* test = &TestSchema();
    std::vector<RejectCase> cases;
    auto add = [&](const char* name_, const Bytes& bytes_, const NrbfSchema* schema_,
                   std::string_view expected_, NrbfLimits limits_ = {})
    {
        // The bytes are copied, so a stream may be a temporary. The expected text is only viewed,
        // so it has to be a literal or live as long as the table.
        cases.push_back({name_, bytes_.data, schema_, expected_, limits_});
    };

    add("empty stream", Bytes{}, local, "stream ends");
    add("no header", Bytes{}.Library(2, LOCAL_RECORD_LIBRARY).End(), local, "not a header");
    // The header has the right shape but 2 where the layout has 1.
    add("header of another version", Bytes{}.U8(0).I32(1).I32(-1).I32(2).I32(0).End(), local,
        "unsupported header");
    add("top object id not positive", Bytes{}.Header(0).End(), local, "not positive");
    add("header only", Bytes{}.Header(), local, "stream ends");
    Bytes trailing = Money();
    add("byte after the message end", trailing.U8(0x00), local, "after the message end");
    Bytes twoEnds = Money();
    add("two message ends", twoEnds.End(), local, "after the message end");
    // The header names object 7 as the top one, and no record defines it.
    add("top object missing", Bytes{}.Header(7).Library(2, LOCAL_RECORD_LIBRARY).End(), local,
        "top object 7");

    add("unknown class", MoneyStart("IOPMoney+Hack").I32(0).I32(2).End(), local, "not a record class");
    add("unknown library", Bytes{}.Header().Library(2, "Other, Version=1.0.0.0").End(), local,
        "holds no record class");
    // Both the library and the class are known to the schema, but "Inner" is declared with the
    // library of "Node", so only the pairing is wrong.
    Bytes wrongLibrary;
    wrongLibrary.Header().Library(2, OTHER_LIBRARY).U8(0x05).I32(1).Short("Inner").I32(1).Short("flag");
    wrongLibrary.Raw({0x00, 0x01}).I32(2).U8(0x01).End();
    add("class in another library", wrongLibrary, test, "belongs to library");
    Bytes noLibrary;
    noLibrary.Header()
        .U8(0x05)
        .I32(1)
        .Short("Inner")
        .I32(1)
        .Short("flag")
        .Raw({0x00, 0x01})
        .I32(2)
        .U8(1)
        .End();
    // The class names library id 2, but no library record came before it.
    add("class before its library", noLibrary, test, "unknown library id 2");
    // Only the end byte follows the count, so the count has to be refused before names are read.
    add("member count", MoneyStart().I32(3).End(), local, "declares 3 members");
    add("negative member count", MoneyStart().I32(-1).End(), local, "declares -1 members");
    add("member name", MoneyStart().I32(2).Short("gold").Short("gems").End(), local,
        "\"gems\" where \"gem\"");
    add("member type kind", MoneyStart().I32(2).Short("gold").Short("gem").Raw({0x01, 0x00}).End(), local,
        "type kind 1");
    // The first member, "gold", is declared as type 9 where the schema wants 8.
    add("member primitive type",
        MoneyStart().I32(2).Short("gold").Short("gem").Raw({0x00, 0x00, 0x09, 0x08}).End(), local,
        "primitive type 9");
    Bytes nestedName;
    nestedName.Header().Library(2, TEST_LIBRARY);
    nestedName.U8(0x05).I32(1).Short("Outer").I32(4).Short("id").Short("child").Short("other").Short(
        "values");
    nestedName.Raw({0x00, 0x04, 0x04, 0x07}).U8(0x08).Short("Node").I32(2).End();
    // "Node" is a class of this schema too, but the member "child" must hold an "Inner".
    add("nested member class", nestedName, test, "has class \"Node\"");

    Bytes badBool;
    badBool.Header()
        .Library(2, LOCAL_RECORD_LIBRARY)
        .U8(0x05)
        .I32(1)
        .Short("IOPShop+Data")
        .I32(2)
        .Short("id");
    badBool.Short("purchase").Raw({0x00, 0x00, 0x08, 0x01}).I32(2).I32(7).U8(0x02).End();
    add("boolean byte 2", badBool, local, "neither 0 nor 1");
    // 81 80 04 decodes to 1 + 4 * 16384 = 65537. The text itself is absent, so the length must be
    // refused before any of it is read.
    add("string over the length limit", AdsUntilString().U8(0x06).I32(3).Raw({0x81, 0x80, 0x04}).End(), local,
        "longer than the limit");
    // Four groups of seven set bits and four bits more make 32 set bits, one too many for a signed
    // 32-bit length.
    add("string length past 31 bits", AdsUntilString().U8(0x06).I32(3).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
        local, "31 bits");
    // ED A0 would begin a UTF-16 surrogate, which UTF-8 does not allow, and its third byte is
    // missing as well.
    add("string not UTF-8", AdsUntilString().U8(0x06).I32(3).U8(2).Raw({0xED, 0xA0}).End(), local, "UTF-8");
    add("string member as reference", AdsUntilString().U8(0x09).I32(3).End(), local, "holds record kind 9");
    // Id 2 already belongs to the library, and strings share the same set of ids.
    add("string id taken", AdsUntilString().U8(0x06).I32(2).Short("x").End(), local, "used twice");

    // One element above the limit of 100000.
    add("array over the length limit", OuterStart(0, 0, 3).U8(0x0F).I32(3).I32(100'001).U8(0x08).End(), test,
        "outside 0..100000");
    add("negative array length", OuterStart(0, 0, 3).U8(0x0F).I32(3).I32(-1).U8(0x08).End(), test, "outside");
    // The length is within the limit, but 50000 integers need 200000 bytes and a single byte
    // follows.
    add("array longer than the stream", OuterStart(0, 0, 3).U8(0x0F).I32(3).I32(50'000).U8(0x08).End(), test,
        "inside an array");
    // With a length of 0 no element is read, so it is the type code alone that is refused.
    add("array of an unknown primitive", OuterStart(0, 0, 3).U8(0x0F).I32(3).I32(0).U8(0x12).End(), test,
        "primitive type 18");
    // Type 9 is a 64-bit integer, hence two 32-bit zeros for one element. The array is well
    // formed, but the schema asks for type 8.
    add("array of another primitive", OuterStart(0, 0, 3).U8(0x0F).I32(3).I32(1).U8(0x09).I32(0).I32(0).End(),
        test, "of another type");
    Bytes arrayAsChild = OuterStart(3, 0, 0);
    add("class member pointing at an array", arrayAsChild.U8(0x0F).I32(3).I32(0).U8(0x08).End(), test,
        "of another type");

    // One node more than the limit; the chain of exactly 32 is read without error in the fixture
    // test below.
    add("nested deeper than the limit", NodeChain(33).End(), test, "deeper than 32");
    add("reference back to the top", NodeChain(2, 1).End(), test, "a cycle");
    // Node 3 is referenced by node 1 and by itself, so it is caught as a second reference and not
    // as a cycle.
    add("reference to itself", NodeChain(2, 3).End(), test, "more than once");
    Bytes loose = NodeChain(1);
    // Objects 3 and 4 point at each other and are each referenced once, so counting references
    // finds nothing; only the walk from object 1 shows that they hang loose.
    NodeWithId(loose, 3, 1, 0, 4);
    NodeWithId(loose, 4, 1, 0, 3);
    add("cycle apart from the top", loose.End(), test, "not reachable");
    add("dangling reference", NodeChain(1, 9).End(), test, "refers to object 9");
    // Id 2 is in use, but by the library, which is no object a member could hold.
    add("reference to the library id", NodeChain(1, 2).End(), test, "refers to object 2");
    // Both "child" and "other" refer to object 3: an object may have only one owner.
    Bytes shared = OuterStart(3, 3, 0);
    add("one object referenced twice", Inner(shared, 3).End(), test, "more than once");
    Bytes duplicate = OuterStart(3, 0, 0);
    Inner(duplicate, 3);
    add("object id used twice", Inner(duplicate, 3).End(), test, "used twice");
    add("reference id not positive", OuterStart(-4, 0, 0).End(), test, "object id -4");
    // Object 3 exists and is referenced properly, but it takes its layout from object 8, which was
    // never defined.
    add("layout id unknown", NodeChain(1, 3).U8(0x01).I32(3).I32(8).I32(0).U8(0x0A).End(), test,
        "class layout 8");

    // Nothing but the end byte follows the kind here, so the refusal has to come from the kind
    // itself. The messages give kinds in decimal: 0x15 is 21.
    add("system class record", Bytes{}.Header().U8(0x04).End(), local, "record kind 4");
    add("binary array record", Bytes{}.Header().U8(0x07).End(), local, "record kind 7");
    add("top-level string", Bytes{}.Header().U8(0x06).I32(1).Short("x").End(), local, "record kind 6");
    add("method call record", Bytes{}.Header().U8(0x15).End(), local, "record kind 21");

    NrbfLimits fewObjects;
    fewObjects.maxObjects = 2;
    Bytes many = OuterStart(3, 0, 0);
    // The outer object, the library and the inner object use ids 1, 2 and 3, against a limit of 2.
    add("more objects than the limit", Inner(many, 3).End(), test, "more than 2 objects", fewObjects);
    NrbfLimits shortStream;
    // Less than the 17 bytes of the header alone.
    shortStream.maxStreamBytes = 16;
    add("stream over the size limit", Money(), local, "longer than the limit", shortStream);
    return cases;
}

TEST(NrbfReaderReject, EachFaultGivesNoRecordAndNamesTheFault)
{
    for (const RejectCase& test : RejectCases())
    {
        SCOPED_TRACE(test.name);
        Result<NrbfRecord> read = NrbfReader::Read(test.bytes, *test.schema, test.limits);
        EXPECT_FALSE(read);
        // Checking the text keeps a case from passing because of some other fault than its own.
        EXPECT_NE(read.error.find(test.expected), std::string::npos) << read.error;
    }
}

TEST(NrbfReaderReject, FixturesOfTheTableAreValidWithoutTheirFault)
{
    // So that the table above tests its faults and not broken fixtures.
    Bytes nested = OuterStart(3, 0, 4);
    // Object 3 is the child and object 4 the array with the values 5 and 6, matching the
    // references given to OuterStart.
    Inner(nested, 3).U8(0x0F).I32(4).I32(2).U8(0x08).I32(5).I32(6).End();
    // Exactly at the nesting limit, so it also shows that 32 itself is allowed.
    Bytes chain = NodeChain(32);
    chain.End();
    Bytes ads = AdsUntilString();
    ads.U8(0x06).I32(3).Short("t").End();
    const std::vector<std::pair<Bytes, const NrbfSchema*>> streams = {{Money(), &LocalRecordSchema()},
                                                                      {ads, &LocalRecordSchema()},
                                                                      {chain, &TestSchema()},
                                                                      {nested, &TestSchema()}};
    for (const auto& [bytes, schema] : streams)
    {
        Result<NrbfRecord> read = NrbfReader::Read(bytes.data, *schema);
        EXPECT_TRUE(read) << read.error;
    }
}

TEST(NrbfReaderReject, EveryTruncationOfAValidStreamIsRefused)
{
    // Between them the records cover an inline string, integers with a boolean, and nested objects
    // with a reused layout and an array, so cuts fall inside each of these.
    const std::vector<std::pair<NrbfRecord, const NrbfSchema*>> records = {
        {{ADS_RECORD, {{"rewardCount", 5}, {"lastRewardReceiveUtcTime", "2026-12-23"}}},
         &LocalRecordSchema()},
        {{CARD_GROUP_RECORD, {{"groupID", 1}, {"level", 2}, {"pieceAmount", 3}, {"isOwned", true}}},
         &LocalRecordSchema()},
        {{"Outer",
          {{"id", 1},
           {"child", NrbfNested({"Inner", {{"flag", true}}})},
           {"other", NrbfNested({"Inner", {{"flag", false}}})},
           {"values", std::vector<std::int32_t>{1, 2, 3}}}},
         &TestSchema()},
    };
    for (const auto& [record, schema] : records)
    {
        Result<std::vector<std::uint8_t>> bytes = NrbfWriter::Write(record, *schema);
        ASSERT_TRUE(bytes) << bytes.error;
        const std::vector<std::uint8_t>& full = *bytes.value;
        // The whole stream must be readable first, or the refusals below would prove nothing about
        // the cuts.
        ASSERT_TRUE(NrbfReader::Read(full, *schema));
        // Runs from the empty stream to the one that lacks only its last byte, the message end.
        for (std::size_t length = 0; length < full.size(); ++length)
        {
            // The span covers just the first bytes of the full stream, without a copy.
            Result<NrbfRecord> read = NrbfReader::Read(std::span(full.data(), length), *schema);
            EXPECT_FALSE(read) << record.className << " cut at " << length;
            EXPECT_FALSE(read.error.empty());
        }
    }
}

TEST(NrbfReaderReject, BadBase64AndForeignClassesInText)
{
    Result<std::string> text =
        NrbfWriter::WriteBase64({MONEY_RECORD, {{"gold", 1}, {"gem", 2}}}, LocalRecordSchema());
    ASSERT_TRUE(text) << text.error;
    // In turn: one padding sign too many, a first character missing so that the length is no
    // multiple of four, the right length with a character outside the alphabet, and a line break
    // after a valid group.
    for (const std::string& bad :
         {*text.value + "=", text.value->substr(1), "!" + text.value->substr(1), std::string("AAAA\n")})
    {
        EXPECT_FALSE(NrbfReader::ReadBase64(bad, LocalRecordSchema())) << bad;
    }
    // A stream of a class that is fine in another schema is refused by the local records' one.
    Result<std::string> foreign = NrbfWriter::WriteBase64({"Inner", {{"flag", true}}}, TestSchema());
    // The foreign stream has to be written without error, so that its class is the only thing left
    // to refuse.
    ASSERT_TRUE(foreign) << foreign.error;
    EXPECT_FALSE(NrbfReader::ReadBase64(*foreign.value, LocalRecordSchema()));
}

} // namespace
} // namespace formats::test
