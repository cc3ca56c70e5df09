#pragma once
// The ranking battle's waves never end: its plan starts over once its last wave has come, and each
// pass is a tier stronger than the one before. So every run ends, whatever the deck, and the wave
// reached says how far the deck and the play went.

namespace mf
{

class AvatarUnit;

class RankingTide
{
public:
    // What each tier adds to the Murk's HP and attack, in percent of the table's values.
    static constexpr int HP_PERCENT_PER_TIER = 100;
    static constexpr int ATK_PERCENT_PER_TIER = 70;

    // The wave of the plan (1 to waveCount_) that arrives at the end of turnNumber_.
    static int PlanWave(int turnNumber_, int waveCount_);
    // 0 for the first pass of the plan, 1 for the second, and so on.
    static int Tier(int turnNumber_, int waveCount_);
    // Makes a Murk that has just arrived as strong as its tier.
    static void Strengthen(AvatarUnit& unit_, int tier_);
};

} // namespace mf
