#pragma once
// One roll of a random box, as the shop and the rewarded ads pay it out: a uniform integer in
// [0, 100) walks the box's (weight, reward id) entries in order. Weights are percentages, so a box
// whose weights sum to less than 100 can give nothing, and entries past a cumulative 100 never win.

#include <functional>
#include <vector>

namespace mf
{

class RandomBoxTableInfo;

class RandomBoxRoll
{
public:
    static constexpr int ROLL_RANGE = 100;
    static constexpr int NOTHING = -1;

    // One line of a box's odds as the player sees them; rewardID NOTHING is the chance of nothing.
    struct Odds
    {
        int percent = 0;
        int rewardID = NOTHING;
        bool operator==(const Odds&) const = default;
    };

    // Draws r from the shared generator (or the test source) and returns the chosen reward id, or
    // NOTHING.
    static int Roll(const RandomBoxTableInfo& box_);
    static int RollValue();
    // The reward a given r in [0, 100) picks.
    static int Pick(const RandomBoxTableInfo& box_, int r_);
    // The real chance of every entry, in table order, then the chance of nothing when there is one.
    // The percents always add up to 100.
    static std::vector<Odds> GetOdds(const RandomBoxTableInfo& box_);

    // Tests fix the rolls; an empty function restores the shared generator.
    static void SetRollSource(std::function<int()> source_) { _rollSource = std::move(source_); }

private:
    static inline std::function<int()> _rollSource;
};

} // namespace mf
