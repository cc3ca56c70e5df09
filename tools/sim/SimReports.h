#pragma once
// What mergefront-sim prints: a stage table (optionally swept over deck levels), the group swap table
// and the search for the best small deck. Each report plays its battles from the run seed, so the same
// options print the same figures.

#include "game/sim/BattleSimulator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mf::sim
{

struct RunSettings
{
    int games = 100;
    std::uint64_t seed = 1;
    int maxTurns = 80;
    SimPolicy policy = SimPolicy::SIMPLE;
    bool json = false;
    // When set, each battle that reaches its result leaves its replay here.
    std::string recordDir;
};

struct StageStats
{
    int stage = 0;
    int games = 0;
    int wins = 0;
    int losses = 0;
    // Still running at the turn cap: a battle that may never end.
    int stalls = 0;
    // Battles that ended with the Murk withdrawing after two quiet turns.
    int withdrawals = 0;
    int ruleErrors = 0;
    double sumBaseHp = 0;
    double seconds = 0;
    std::vector<int> turns;
    std::vector<int> unopposedTurns;

    double WinPercent() const { return games > 0 ? 100.0 * wins / games : 0; }
    double MeanTurns() const;
    double BattlesPerSecond() const { return seconds > 0 ? games / seconds : 0; }
};

// The value below which percent_ % of values_ lie (nearest rank); 0 for none.
int Percentile(std::vector<int> values_, int percent_);

StageStats RunStage(BattleSimulator& simulator_, int stage_, const RunSettings& settings_);

// Every group with cards of type CHARACTER, in id order.
std::vector<int> CharacterGroupIDs();
// The deck rules of the deck screen and the battle start: the card count, the cost limit and one healer
// and one buffer at most.
bool IsAllowedDeck(const std::vector<int>& groups_);
// The deck with every entry at level_.
std::vector<DeckEntry> AtLevel(std::vector<DeckEntry> deck_, int level_);

// One row per stage (and per level, when levels_ is not empty); the return value counts rule errors.
int ReportStages(BattleSimulator& simulator_, const std::vector<int>& stages_, const RunSettings& settings_,
                 const std::vector<int>& levels_);
// For each group, the win rate on each stage when it takes a place in the baseline deck: a healer or a
// buffer takes the place of the deck's card of its kind, any other group the card at swapSlot_.
int ReportSwap(BattleSimulator& simulator_, const std::vector<int>& stages_, const RunSettings& settings_,
               int swapSlot_);
// Every deck of deckSize_ groups the deck rules allow (IsAllowedDeck), at level_,
// ranked by its wins over the stages; the best top_ are printed.
int ReportBestDecks(BattleSimulator& simulator_, const std::vector<int>& stages_,
                    const RunSettings& settings_, int deckSize_, int level_, int top_);

} // namespace mf::sim
