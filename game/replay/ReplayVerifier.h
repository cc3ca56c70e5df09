#pragma once
// Plays a replay again on the headless runner and compares what came of it with what the replay
// says: the same version, tables, result, turn, wave and final state hash, or a rejection that says
// why.

#include "formats/BattleReplay.h"

#include <cstdint>
#include <span>
#include <string>

namespace mf
{

class BattleSimulator;

struct ReplayVerification
{
    bool verified = false;
    // Empty when verified; otherwise what was wrong, for the operator and the player.
    std::string reason;
    // What the replay says, and what the re-play gave (left at its defaults when the replay could
    // not be read or played).
    formats::ReplayOutcome recorded;
    formats::ReplayOutcome replayed;
    bool wasReplayed = false;
};

// runner_ is started on the tables to verify against (BattleSimulator::Initialize); its deck is
// replaced by the replay's. A replay of another game version or other tables is rejected without
// being played.
ReplayVerification VerifyReplay(std::span<const std::uint8_t> bytes_, BattleSimulator& runner_);

} // namespace mf
