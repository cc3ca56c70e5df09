#pragma once
// A short code that names a battle: its stage, its seed and the deck it was played with, so that a
// friend can play the very same battle. Crockford base32 in groups of four ("MF1-XXXX-XXXX-..."),
// with a checksum so that a mistyped code is refused rather than played as another battle.

#include "formats/BattleReplay.h"
#include "formats/Result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mf
{

struct Challenge
{
    std::uint32_t worldMapID = 0;
    std::uint32_t seed = 0;
    std::vector<formats::ReplayDeckEntry> deck;
    bool operator==(const Challenge&) const = default;
};

class ChallengeCode
{
public:
    static constexpr std::string_view PREFIX = "MF1";
    // Letters and digits a code is written with; I, L, O and U are left out as Crockford's are.
    static constexpr std::string_view ALPHABET = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

    // Empty for a challenge no code can hold (no deck, or more than 16 groups).
    static std::string Encode(const Challenge& challenge_);
    // Case, spaces and dashes do not matter; O reads as 0, I and L as 1. Anything else that is wrong
    // is refused with the reason: another prefix, a letter outside the alphabet, a wrong checksum,
    // a code cut short or with bytes over.
    static formats::Result<Challenge> Decode(std::string_view code_);
};

} // namespace mf
