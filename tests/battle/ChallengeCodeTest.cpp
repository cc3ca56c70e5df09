// Challenge codes: what a code says comes back from it, however the player types it, and a mistyped
// or forged code is refused rather than played as another battle.

#include "battle/replay/ChallengeCode.h"

#include <gtest/gtest.h>

namespace mf::test
{
namespace
{

const Challenge SAMPLE{9001, 0xDEADBEEFu, {{1, 1}, {4, 3}, {13, 10}, {16, 1}, {21, 2}}};

TEST(ChallengeCodeTest, ACodeNamesItsBattleHoweverItIsTyped)
{
    const std::string code = ChallengeCode::Encode(SAMPLE);
    ASSERT_EQ(code.rfind("MF1-", 0), 0u) << code;
    EXPECT_LE(code.size(), 44u) << code; // five groups, the longest stage id, a full seed
    std::string loose;                   // lower case, no dashes, O for 0 and l for 1
    for (const char c : code.substr(4))
        if (c != '-')
            loose += c == '0' ? 'o' : c == '1' ? 'l' : static_cast<char>(std::tolower(c));
    for (const std::string& typed : {code, "mf1 " + loose, " " + code + " "})
    {
        SCOPED_TRACE(typed);
        const formats::Result<Challenge> decoded = ChallengeCode::Decode(typed);
        ASSERT_TRUE(decoded) << decoded.error;
        EXPECT_EQ(*decoded.value, SAMPLE);
    }
}

TEST(ChallengeCodeTest, MistypedCutOrForeignCodesAreRefused)
{
    const std::string code = ChallengeCode::Encode(SAMPLE);
    std::string oneLetter = code;
    oneLetter[6] = oneLetter[6] == 'A' ? 'B' : 'A';
    std::string swapped = code;
    std::swap(swapped[5], swapped[6]);
    const std::vector<std::pair<std::string, const char*>> cases = {
        {"", "starts with MF1"},
        {"XX1-" + code.substr(4), "starts with MF1"},
        {oneLetter, "mistyped"},
        {swapped.substr(5, 2) == code.substr(5, 2) ? code + "!" : swapped, ""},
        {code.substr(0, code.size() - 1), ""},
        {code.substr(0, 12), ""},
        {code + "A", ""},
        {code.substr(0, 8) + "U" + code.substr(9), "not a letter"},
    };
    for (const auto& [typed, reason] : cases)
    {
        SCOPED_TRACE(typed);
        const formats::Result<Challenge> decoded = ChallengeCode::Decode(typed);
        EXPECT_FALSE(decoded);
        EXPECT_NE(decoded.error.find(reason), std::string::npos) << decoded.error;
    }
    EXPECT_TRUE(ChallengeCode::Encode({101, 1, {}}).empty());
}

} // namespace
} // namespace mf::test
