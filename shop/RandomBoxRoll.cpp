/*
 * Turns a roll into a reward by walking the box's weighted entries in order, and lists the
 * matching odds. Pick and GetOdds share the Weight and RewardID helpers, so a change to how
 * entries are read reaches both the draw and the odds.
 */
#include "shop/RandomBoxRoll.h"

#include "engine/core/Random.h"
#include "tables/RewardTables.h"

#include <algorithm>

namespace mf
{

int RandomBoxRoll::RollValue()
{
    return _rollSource ? _rollSource() : engine::Random::Range(0, ROLL_RANGE);
}

int RandomBoxRoll::Roll(const RandomBoxTableInfo& box_)
{
    return Pick(box_, RollValue());
}

namespace
{

int Weight(const std::vector<int>& entry_)
{
    // A negative weight would push later entries' chances around; it counts as 0, as the odds show.
    return entry_.size() > RandomBoxTableInfo::CHANCE_INDEX
               ? std::max(entry_[RandomBoxTableInfo::CHANCE_INDEX], 0)
               : 0;
}

int RewardID(const std::vector<int>& entry_)
{
    return entry_.size() > RandomBoxTableInfo::REWARD_INDEX ? entry_[RandomBoxTableInfo::REWARD_INDEX]
                                                            : RandomBoxRoll::NOTHING;
}

} // namespace

int RandomBoxRoll::Pick(const RandomBoxTableInfo& box_, int r_)
{
    for (const std::vector<int>* entry : box_.valuesList())
    {
        // With weights 30 and 50, rolls 0 to 29 take the first entry, 30 to 79 the second, and 80
        // upward fall through to nothing.
        r_ -= Weight(*entry);
        if (r_ < 0)
            return RewardID(*entry);
    }
    return NOTHING;
}

std::vector<RandomBoxRoll::Odds> RandomBoxRoll::GetOdds(const RandomBoxTableInfo& box_)
{
    std::vector<Odds> odds;
    int nothing = 0;
    int used = 0;
    for (const std::vector<int>* entry : box_.valuesList())
    {
        const int rewardID = RewardID(*entry);
        // The rolls above 100 do not exist.
        const int share = std::min(Weight(*entry), ROLL_RANGE - used);
        if (share == 0)
            continue;
        used += share;
        if (rewardID == NOTHING)
            nothing += share;
        else
            odds.push_back({share, rewardID});
    }
    // The part of the range no entry covers joins the entries that pay nothing, as one final line.
    nothing += ROLL_RANGE - used;
    if (nothing > 0)
        odds.push_back({nothing, NOTHING});
    return odds;
}

} // namespace mf
