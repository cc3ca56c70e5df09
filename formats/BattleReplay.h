#pragma once
// A battle's replay: what it was played with (game version, content tables, stage, deck, seed), every
// player input that reached the battle's rules in order, and what came of it. The layout is in
// docs/replays.md; the reader is strict and names what is wrong with anything it refuses.

#include "formats/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace formats
{

inline constexpr char REPLAY_MAGIC[4] = {'M', 'F', 'R', 'P'};
inline constexpr std::uint8_t REPLAY_FORMAT_VERSION = 1;
// Bounds the reader holds a replay to, far above anything a battle produces.
inline constexpr std::size_t REPLAY_MAX_BYTES = 1u << 20;
inline constexpr std::size_t REPLAY_MAX_DECK = 16;
inline constexpr std::size_t REPLAY_MAX_INPUTS = 100000;

enum class ReplayInputType : std::uint8_t
{
    CARD_DROP = 0, // the hand's card at slot onto the tile (x, y)
    MP_POINT = 1,  // a press on the MP gauge
    ALL_MERGE = 2, // the all-merge button
    BUFF = 3,      // the buff button of the unit on the tile (x, y)
    FLIP = 4,      // the card flip button
    END_TURN = 5,  // the end-turn button
};
inline constexpr std::uint8_t REPLAY_INPUT_TYPE_COUNT = 6;
// The battle's turn phases, PLAYER_TURN (0) to NONE (6).
inline constexpr std::uint8_t REPLAY_PHASE_COUNT = 7;
inline constexpr std::uint8_t REPLAY_RESULT_COUNT = 4;

struct ReplayInput
{
    std::uint32_t turn = 0;
    // The turn's phase, as the battle numbers it (the player's turn is 0).
    std::uint8_t phase = 0;
    ReplayInputType type = ReplayInputType::END_TURN;
    // CARD_DROP: the slot in the hand, counted from the left; 0 for the other types.
    std::uint32_t slot = 0;
    // CARD_DROP and BUFF: the tile (each below 16); 0 for the other types.
    std::uint8_t x = 0;
    std::uint8_t y = 0;

    bool operator==(const ReplayInput&) const = default;
};

struct ReplayDeckEntry
{
    std::uint32_t groupID = 0;
    std::uint32_t level = 1;
    bool operator==(const ReplayDeckEntry&) const = default;
};

// How a battle ended: the result as the battle numbers it (LOSE 0, WIN 1, INVALID 2, NONE 3), the
// turn and the wave reached, and a hash of the final state.
struct ReplayOutcome
{
    std::uint8_t result = 3;
    std::uint32_t turn = 0;
    std::uint32_t wave = 0;
    std::uint64_t stateHash = 0;
    bool operator==(const ReplayOutcome&) const = default;
};

struct BattleReplay
{
    // The game's version string (ASCII, at most 255 bytes).
    std::string gameVersion;
    std::uint64_t contentHash = 0;
    std::uint32_t worldMapID = 0;
    std::uint64_t seed = 0;
    std::vector<ReplayDeckEntry> deck;
    std::vector<ReplayInput> inputs;
    ReplayOutcome outcome;

    bool operator==(const BattleReplay&) const = default;
};

// What the service reads: the fixed start of every replay, whatever its format version.
struct ReplayHeader
{
    std::uint8_t formatVersion = 0;
    std::string gameVersion;
};

// Fails on anything the reader would refuse: a version string that is empty, over 255 bytes or not
// printable ASCII, a field out of its range, a deck or input list over the bounds, inputs whose
// turns go backwards.
Result<std::vector<std::uint8_t>> EncodeReplay(const BattleReplay& replay_);
Result<BattleReplay> DecodeReplay(std::span<const std::uint8_t> bytes_);
// The magic, the format version and the game version only; the rest is not looked at.
Result<ReplayHeader> ReadReplayHeader(std::span<const std::uint8_t> bytes_);

const char* ReplayInputTypeName(ReplayInputType type_);

} // namespace formats
