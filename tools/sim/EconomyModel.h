#pragma once
// Battles to clear the chapters: a player who starts with the starting deck plays the next stage not yet
// won with real battles of the simulator, and after a loss replays the last stage won once before
// trying again; keeps what the stages' rewards give; spends it as the kind of player would; and levels
// the deck's groups whenever the pieces allow.

#include "SimReports.h"

#include <cstdint>
#include <vector>

namespace mf::sim
{

enum class PlayerKind : std::uint8_t
{
    PLAYS_ONLY,   // never opens the shop
    GOLD_SHOPPER, // spends gold on card pieces for the deck
    GEMS_TO_GOLD, // turns every gem into gold, and that gold into pieces
};

const char* PlayerKindName(PlayerKind kind_);

struct CampaignRun
{
    int battles = 0;
    // Battles played when each chapter's last stage was won; -1 for a chapter not cleared.
    std::vector<int> chapterClearedAt;
    bool cleared = false;
    int finalLevelSum = 0;
    // Pieces a reward gave for a group the player does not own.
    int piecesForUnowned = 0;
    int piecesForOwned = 0;
};

CampaignRun PlayCampaign(BattleSimulator& simulator_, PlayerKind kind_, const RunSettings& settings_,
                         std::uint64_t runSeed_, int maxBattles_);

// runs_ campaigns of each kind from the simulator's deck; prints the battles it took to clear each
// chapter (median, and p10/p90 for the last), the deck's mean level at the end, and the pieces the
// rewards and the shop gave for owned and for other groups.
int ReportEconomy(BattleSimulator& simulator_, const RunSettings& settings_, int runs_, int maxBattles_);

} // namespace mf::sim
