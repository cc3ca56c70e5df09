/*
 * Maps an endless turn count onto a finite wave plan and scales arriving units by how often the
 * plan has repeated.
 */
#include "battle/RankingTide.h"

#include "battle/AvatarStat.h"
#include "battle/AvatarUnit.h"

#include <algorithm>

namespace mf
{

int RankingTide::PlanWave(int turnNumber_, int waveCount_)
{
    if (waveCount_ <= 0 || turnNumber_ < 1)
        return turnNumber_;
    // With 10 waves, turn 20 is wave 10 of tier 1, and turn 21 is wave 1 of tier 2.
    return (turnNumber_ - 1) % waveCount_ + 1;
}

int RankingTide::Tier(int turnNumber_, int waveCount_)
{
    if (waveCount_ <= 0 || turnNumber_ < 1)
        return 0;
    return (turnNumber_ - 1) / waveCount_;
}

void RankingTide::Strengthen(AvatarUnit& unit_, int tier_)
{
    if (tier_ <= 0)
        return;
    AvatarStat& stat = unit_.stat();
    // Grows the unit's current values, so it must run once per unit. The product is taken in 64
    // bits and the fraction dropped: attack 15 at tier 1 gains 10, giving 25.
    const auto grow = [tier_](int value_, int percent_)
    {
        return value_ + static_cast<int>(static_cast<long long>(value_) * percent_ * tier_ / 100);
    };
    stat.maxHp = std::max(1, grow(stat.maxHp, HP_PERCENT_PER_TIER));
    stat.hp = stat.maxHp;
    stat.atk = grow(stat.atk, ATK_PERCENT_PER_TIER);
}

} // namespace mf
