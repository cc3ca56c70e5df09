#pragma once
// Playing a challenge: the very battle of a code (stage, seed, deck), with the code's deck lent for
// the battle. A lent deck earns nothing and sends no score: the battle counts for no record.

#include "battle/replay/ChallengeCode.h"

#include <optional>
#include <string>

namespace mf
{

class ChallengeBattle
{
public:
    // Starts loading the battle; false when the code's stage or deck is not in this game's tables.
    static bool Play(const Challenge& challenge_, std::string& error_);
    // The code of the battle that just reached its result, when it has one (a battle begun with a
    // seed of 32 bits and a deck).
    static std::optional<std::string> CodeOfLastBattle();
};

} // namespace mf
