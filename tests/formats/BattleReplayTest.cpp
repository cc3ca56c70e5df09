/*
 * Checks the replay format from both sides, starting from one sample replay. The sample is
 * encoded, and its bytes must decode to an equal replay; then single bytes are spoilt to see the
 * reader refuse them, and single fields to see the writer refuse them. The byte offsets used for
 * spoiling are worked out from the sample's values, so a change to the sample can move them.
 */
#include "formats/BattleReplay.h"

#include <functional>
#include <gtest/gtest.h>

namespace formats
{
namespace
{

BattleReplay Sample()
{
    BattleReplay replay;
    replay.gameVersion = "0.1.0";
    replay.contentHash = 0x0123456789ABCDEFull;
    replay.worldMapID = 9001;
    // With all 64 bits set the seed takes the longest varint, ten bytes at seven bits each; the
    // deck offsets below count on that.
    replay.seed = 0xFFFFFFFFFFFFFFFFull;
    replay.deck = {{1, 1}, {4, 3}, {13, 10}};
    // Turns must not go down, as they are stored as deltas. The step from 2 to 300 is 298, which
    // does not fit in one byte.
    replay.inputs = {
        {1, 0, ReplayInputType::CARD_DROP, 2, 0, 3}, {1, 0, ReplayInputType::BUFF, 0, 1, 2},
        {1, 0, ReplayInputType::END_TURN},           {2, 0, ReplayInputType::MP_POINT},
        {2, 0, ReplayInputType::ALL_MERGE},          {2, 0, ReplayInputType::FLIP},
        {300, 0, ReplayInputType::END_TURN},
    };
    replay.outcome = {0, 301, 301, 0xDEADBEEFCAFEF00Dull};
    return replay;
}

std::vector<std::uint8_t> SampleBytes()
{
    // The value is taken without a check, so Sample() has to stay a replay that the writer
    // accepts.
    return *EncodeReplay(Sample()).value;
}

TEST(BattleReplay, EncodesTheAgreedHeaderAndDecodesBackToTheSameReplay)
{
    const std::vector<std::uint8_t> bytes = SampleBytes();
    // Magic, format version 1, the length 5 and then the five characters of the game version.
    const std::vector<std::uint8_t> start = {'M', 'F', 'R', 'P', 1, 5, '0', '.', '1', '.', '0'};
    // Keeps std::equal below from running past the end of a short encoding.
    ASSERT_GT(bytes.size(), start.size());
    EXPECT_TRUE(std::equal(start.begin(), start.end(), bytes.begin()));
    const Result<BattleReplay> decoded = DecodeReplay(bytes);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(*decoded.value, Sample());
    const Result<ReplayHeader> header = ReadReplayHeader(bytes);
    ASSERT_TRUE(header) << header.error;
    EXPECT_EQ(header.value->formatVersion, 1);
    EXPECT_EQ(header.value->gameVersion, "0.1.0");
}

TEST(BattleReplay, EveryMalformedReplayIsRefusedWithWhatIsWrong)
{
    const std::size_t versionEnd = 11; // magic, format version, length, "0.1.0"
    struct Case
    {
        // spoil edits a fresh encoding in place; error is a part of the message that must come
        // back, so a refusal for some other reason fails the case.
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        const char* error;
    };
    // Offsets in the sample's bytes: the content hash is at 11 to 18, the stage at 19 and 20, the
    // seed at 21 to 30, the deck count at 31, and the first group's id and level at 32 and 33.
    const std::vector<Case> cases = {
        {"empty", [](auto& b_) { b_.clear(); }, "the magic at byte 0: the bytes end"},
        {"other magic", [](auto& b_) { b_[0] = 'X'; }, "not a replay"},
        {"later format", [](auto& b_) { b_[4] = 2; }, "version 2 is not known"},
        {"version past the end", [](auto& b_) { b_[5] = 200; }, "the game version"},
        {"empty version",
         [](auto& b_)
         {
             b_.erase(b_.begin() + 6, b_.begin() + versionEnd);
             // The length has to match the removed text; left at 5 it would take in bytes of the
             // hash instead of giving an empty version.
             b_[5] = 0;
         },
         "printable ASCII"},
        {"control character in the version", [](auto& b_) { b_[6] = '\n'; }, "printable ASCII"},
        {"cut in the content hash", [](auto& b_) { b_.resize(versionEnd + 3); }, "the content hash"},
        {"cut in the state hash", [](auto& b_) { b_.pop_back(); }, "the state hash"},
        {"cut in half", [](auto& b_) { b_.resize(b_.size() / 2); }, "the bytes end"},
        {"trailing byte", [](auto& b_) { b_.push_back(0); }, "1 bytes follow the replay"},
        // The stage (9001) is the varint A9 46 right after the hash: an overlong form of it.
        {"overlong varint",
         [](auto& b_)
         {
             // 0x46 with the continuation bit is 0xC6, and the 0x00 after it adds only zero bits:
             // A9 C6 00 still means 9001, in three bytes instead of two.
             b_[versionEnd + 9] = 0xC6;
             b_.insert(b_.begin() + versionEnd + 10, 0x00);
         },
         "shortest form"},
        {"empty deck", [](auto& b_) { b_[versionEnd + 8 + 2 + 10] = 0; }, "at least one group"},
        {"deck level 0", [](auto& b_) { b_[versionEnd + 8 + 2 + 10 + 2] = 0; }, "levels start at 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = SampleBytes();
        c.spoil(bytes);
        const Result<BattleReplay> decoded = DecodeReplay(bytes);
        ASSERT_FALSE(decoded);
        EXPECT_NE(decoded.error.find(c.error), std::string::npos) << decoded.error;
    }
}

TEST(BattleReplay, UnknownInputTypesPhasesAndResultsAreRefused)
{
    BattleReplay replay = Sample();
    // A single input that ends the list puts its type byte at a fixed distance from the end of the
    // stream.
    replay.inputs = {{1, 0, ReplayInputType::END_TURN}};
    std::vector<std::uint8_t> bytes = *EncodeReplay(replay).value;
    // After the input's turn delta comes its type and phase byte; the result follows it.
    const std::size_t kind = bytes.size() - 8 - 2 - 2 - 1 - 1;
    // Behind this byte lie the result (1), 301 twice as two-byte varints (4) and the state hash
    // (8). The type is in the low four bits and the phase in the high four: 0x05 is type 5 phase
    // 0, 0x75 is type 5 phase 7.
    ASSERT_EQ(bytes[kind], 5);
    for (const auto& [at, value, error] : std::vector<std::tuple<std::size_t, std::uint8_t, const char*>>{
             {kind, 6, "type 6 phase 0 is not known"},
             {kind, 0x75, "type 5 phase 7 is not known"},
             {kind + 1, 4, "4 is not a result"}})
    {
        std::vector<std::uint8_t> spoilt = bytes;
        spoilt[at] = value;
        const Result<BattleReplay> decoded = DecodeReplay(spoilt);
        ASSERT_FALSE(decoded);
        EXPECT_NE(decoded.error.find(error), std::string::npos) << decoded.error;
    }
}

TEST(BattleReplay, TheWriterRefusesWhatTheReaderWould)
{
    const std::vector<std::pair<const char*, std::function<void(BattleReplay&)>>> cases = {
        {"no version",
         [](BattleReplay& r_)
         {
             r_.gameVersion.clear();
         }},
        {"long version",
         [](BattleReplay& r_)
         {
             r_.gameVersion.assign(256, 'v');
         }},
        {"no deck",
         [](BattleReplay& r_)
         {
             r_.deck.clear();
         }},
        {"level 0",
         [](BattleReplay& r_)
         {
             r_.deck[0].level = 0;
         }},
        {"turn going back",
         [](BattleReplay& r_)
         {
             // The input before it is at turn 2, so the delta would be negative.
             r_.inputs.back().turn = 0;
         }},
        {"tile past 15",
         [](BattleReplay& r_)
         {
             r_.inputs[0].x = 16;
         }},
        {"result past NONE",
         [](BattleReplay& r_)
         {
             r_.outcome.result = 4;
         }},
    };
    for (const auto& [name, spoil] : cases)
    {
        SCOPED_TRACE(name);
        // Each case starts from a new sample, so its one change is the only reason for a refusal.
        BattleReplay replay = Sample();
        spoil(replay);
        const Result<std::vector<std::uint8_t>> bytes = EncodeReplay(replay);
        EXPECT_FALSE(bytes);
        EXPECT_FALSE(bytes.error.empty());
    }
}

} // namespace
} // namespace formats
