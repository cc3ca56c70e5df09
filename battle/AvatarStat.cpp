/*
 * Holds a unit's current values and works out what a hit does to them. Base values are copied from
 * the card, buffs are applied afresh at each read and never written back, and only hp changes in a
 * fight. Damage turns precomputed hit data into a confirmed result for the caller and applies it
 * to hp in one step.
 */
#include "battle/AvatarStat.h"

#include "app/LogManager.h"
#include "battle/AvatarUnit.h"
#include "battle/AvatarUnitBuff.h"
#include "battle/CardData.h"
#include "battle/FomulaData.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/TableManager.h"

#include <algorithm>
#include <cmath>

namespace mf
{

void AvatarStat::Initialize(AvatarAbstract* unit_)
{
    _masterAvatar = unit_;
}

void AvatarStat::UnInitialize()
{
    _masterAvatar = nullptr;
    _unitBuff = nullptr;
    hp = maxHp = atk = critical = avoid = 0;
}

void AvatarStat::ResetData(const CardData* cardData_)
{
    if (cardData_ == nullptr)
        return;
    // A unit starts at full health.
    hp = maxHp = cardData_->GetCurrentHP();
    atk = cardData_->GetCurrentAttack();
    critical = cardData_->GetCurrentCritical();
    avoid = cardData_->GetCurrentAvoid();
}

int AvatarStat::AdjustValue(int value_, int percent_)
{
    // Rounding is toward positive infinity, which favours the unit both ways: 15 with 10 percent
    // gains 1.5, rounded to 2, and gives 17, while 15 with -10 percent loses only 1 and gives 14.
    const float share = static_cast<float>(value_ * percent_) * 0.01f;
    return value_ + static_cast<int>(std::ceil(share));
}

int AvatarStat::GetAdjustAtk() const
{
    return _unitBuff != nullptr ? AdjustValue(atk, _unitBuff->GetActiveBuffValue(BuffType::BUFF_ATK)) : atk;
}

int AvatarStat::GetAdjustAvoid() const
{
    return _unitBuff != nullptr ? AdjustValue(avoid, _unitBuff->GetActiveBuffValue(BuffType::BUFF_AVOID))
                                : avoid;
}

int AvatarStat::GetAdjustCritical() const
{
    return _unitBuff != nullptr
               ? AdjustValue(critical, _unitBuff->GetActiveBuffValue(BuffType::BUFF_CRITICALL))
               : critical;
}

int AvatarStat::GetCriticalAtk() const
{
    const ConstTable* constTable = TableManager::instance().constTable();
    const float multiplier = constTable != nullptr ? constTable->criticalValue() : 1.0f;
    // The multiplier works on the buffed attack, already rounded once, and rounds up again. Attack
    // 15 with a 10 percent buff is 17, and a multiplier of 1.5 makes that 25.5, so 26.
    return static_cast<int>(std::ceil(multiplier * static_cast<float>(GetAdjustAtk())));
}

void AvatarStat::Damage(const FomulaData* fomulaData_, int& confirmDamage_, int& confirmHealing_,
                        bool& avoid_, bool& critical_)
{
    // The results are cleared before any check, so a caller that ignores an early return reads a
    // hit without effect.
    confirmDamage_ = 0;
    confirmHealing_ = 0;
    avoid_ = false;
    critical_ = false;
    if (fomulaData_ == nullptr)
    {
        LogManager::LogError("AvatarStat::_OnDamage fomulaData is null.");
        return;
    }
    AvatarAbstract* caster = fomulaData_->casterAvatarData.avatar;
    AvatarAbstract* target = fomulaData_->targetAvatarData.avatar;
    if (caster == nullptr)
    {
        LogManager::LogError("AvatarStat::_OnDamage casterAvatar is null.");
        return;
    }
    if (target == nullptr)
    {
        LogManager::LogError("AvatarStat::_OnDamage targetAvatar is null.");
        return;
    }
    if (_masterAvatar != target && _masterAvatar != caster)
        return;

    if (caster->IsAvatarUnit())
    {
        const auto* casterUnit = static_cast<const AvatarUnit*>(caster);
        const FomulaData::AvatarData& values = fomulaData_->targetAvatarData;
        if (target->IsBase())
        {
            // A base loses the striker's grade, whatever its attack.
            const CardData* card = casterUnit->currentCardData();
            confirmDamage_ = card != nullptr && card->cardInfo() != nullptr ? card->cardInfo()->grade() : 0;
        }
        else if (casterUnit->GetJobType() == AIJobType::HEALER)
        {
            confirmHealing_ = values.finalHealing;
        }
        else
        {
            // Avoiding beats a critical: an avoided hit reports no damage and no critical, even
            // when canCritical is set.
            avoid_ = values.canAvoid;
            if (!avoid_)
            {
                confirmDamage_ = values.canCritical ? values.criticalDamage : values.finalDamage;
                critical_ = values.canCritical;
            }
        }
    }
    // Health stays between 0 and the maximum: 5 less 8 gives 0, and 9 of 10 healed by 4 gives 10.
    // The inner max keeps the upper bound from falling below the lower, which clamp requires.
    hp = std::clamp(hp + confirmHealing_ - confirmDamage_, 0, std::max(0, maxHp));
}

} // namespace mf
