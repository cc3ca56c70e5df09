/*
 * Resolves one hit from a filled-in record. ActionAttack checks both avatars, lets
 * _CalculateFomulraData work out the numbers for a normal attack, passes the record to the
 * target's Damage and then looks at the remaining HP to see whether the caster earned a bonus
 * move.
 */
#include "battle/FomulaBridge.h"

#include "app/LogManager.h"
#include "battle/AvatarUnit.h"
#include "battle/FomulaData.h"

namespace mf
{

bool FomulaBridge::ActionAttack(FomulaData* fomulaData_)
{
    if (fomulaData_ == nullptr)
    {
        LogManager::LogError("FomulaBridge::OnAction fomulaData is null.");
        return false;
    }
    AvatarAbstract* caster = fomulaData_->casterAvatarData.avatar;
    AvatarAbstract* target = fomulaData_->targetAvatarData.avatar;
    if (caster == nullptr)
    {
        LogManager::LogError("FomulaBridge::OnAction casterAvatar is null.");
        return false;
    }
    if (target == nullptr)
    {
        LogManager::LogError("FomulaBridge::OnAction targetAvatar is null.");
        return false;
    }
    // Without the NORMAL flag nothing is computed, and the target receives the values the record
    // already holds.
    if (HasFlag(fomulaData_->casterAttackType, AvatarAttackFlag::NORMAL))
        _CalculateFomulraData(*fomulaData_);

    target->Damage(fomulaData_);

    // Read after Damage, so it sees the HP left by this hit. The caster must itself be alive, and
    // the type check makes the cast below valid.
    if (caster->IsAvatarUnit() && caster->stat().hp > 0 && target->stat().hp <= 0)
        static_cast<AvatarUnit*>(caster)->AddReservationState(AvatarUnitStateType::BONUS_MOVE);
    return true;
}

void FomulaBridge::_CalculateFomulraData(FomulaData& fomulaData_)
{
    AvatarAbstract* caster = fomulaData_.casterAvatarData.avatar;
    AvatarAbstract* target = fomulaData_.targetAvatarData.avatar;
    // Returning here leaves the values untouched, but ActionAttack still calls Damage with the
    // record.
    if (!caster->IsAvatarUnit())
    {
        LogManager::LogError("FomulaBridge::_CalculateDamage casterAvatarUnit is null.");
        return;
    }
    if (!target->IsAvatarUnit())
    {
        LogManager::LogError("FomulaBridge::_CalculateDamage targetAvatarUnit is null.");
        return;
    }
    auto* casterUnit = static_cast<AvatarUnit*>(caster);
    auto* targetUnit = static_cast<AvatarUnit*>(target);
    // The results go into the target's half of the record, though most are read from the caster.
    FomulaData::AvatarData& values = fomulaData_.targetAvatarData;
    values.finalDamage = casterUnit->GetNormalDamage();
    values.criticalDamage = casterUnit->GetCriticalDamage();
    // Both draws happen for every hit, in this order.
    values.canCritical = casterUnit->IsCritial();
    values.canAvoid = targetUnit->IsAvoid();
    if (casterUnit->CanHealing(targetUnit))
    {
        values.finalHealing = casterUnit->GetNormalHealing();
        values.criticalHealing = casterUnit->GetCriticalHealing();
    }
}

} // namespace mf
