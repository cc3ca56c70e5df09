#pragma once
// The one path of every hit: compute the values into the record, hand it to the target, and reserve
// the caster's bonus move on a kill.

namespace mf
{

class FomulaData;

class FomulaBridge
{
public:
    static bool ActionAttack(FomulaData* fomulaData_);

private:
    static void _CalculateFomulraData(FomulaData& fomulaData_);
    // Skills are not played.
    static void _CalculateSkillDamage(FomulaData& /*fomulaData_*/) {}
};

} // namespace mf
