#pragma once
// Writes down a battle as it is played: what it starts with (stage, seed, deck in the battle's own
// order), every player input that reaches the rules with its turn and phase, and how it ended. The
// finished replay's bytes stay until the next battle begins.

#include "formats/BattleReplay.h"

#include <cstdint>
#include <vector>

namespace mf
{

class CardData;
class GameLogicAbstract;

class ReplayRecorder
{
public:
    // A battle of worldMapID_ begins on a generator seeded with seed_.
    void Begin(int worldMapID_, std::uint64_t seed_);
    // The battle's deck before its shuffle: one card per group, in the order the battle took them.
    void SetDeck(const std::vector<CardData*>& cards_);
    // An input at the battle's current turn and phase; ignored while nothing is recorded.
    void Record(formats::ReplayInputType type_, int slot_ = 0, int x_ = 0, int y_ = 0);
    // The battle has its result: the replay is complete and encoded.
    void Finish(const GameLogicAbstract& logic_);
    // A battle left before its result leaves no replay.
    void Abandon();
    void Clear();

    bool isRecording() const { return _isRecording; }
    // The last finished battle's replay, empty when there is none.
    const std::vector<std::uint8_t>& lastReplay() const { return _lastReplay; }
    const formats::BattleReplay& replay() const { return _replay; }

    // What a battle's outcome is in a replay: the result, the turn, the wave reached (the ranking
    // battle's score is its turn; a stage's waves stop at its last) and the state hash.
    static formats::ReplayOutcome OutcomeOf(const GameLogicAbstract& logic_);

private:
    formats::BattleReplay _replay;
    std::vector<std::uint8_t> _lastReplay;
    bool _isRecording = false;
};

} // namespace mf
