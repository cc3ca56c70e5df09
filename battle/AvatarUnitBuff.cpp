/*
 * Keeps the buffs of one unit: the cast made from its own card, which is registered with
 * BuffManager, and the copies placed on the unit by casts, grouped in one set per type. Reset
 * needs the unit's card to be set first, because both the own cast and the pick-up of running
 * casts depend on it. A copy remembers the unit it came from, which lets Restore strip this unit's
 * copies from its side and lets the buff button count who still lacks one.
 */
#include "battle/AvatarUnitBuff.h"

#include "battle/AvatarManager.h"
#include "battle/AvatarUnit.h"
#include "battle/BuffManager.h"
#include "battle/CardData.h"
#include "battle/GameManager.h"
#include "battle/TileView.h"

namespace mf
{

void AvatarUnitBuff::Initialize(AvatarUnit* unit_)
{
    _masterUnit = unit_;
}

// Does not visit the other units of the side as Restore does. The cast leaves the manager before
// it goes back to the pool, so the manager is not left holding a recycled object.
void AvatarUnitBuff::UnInitialize()
{
    if (_ownedBuffData != nullptr)
    {
        BuffManager::instance().RemoveGlobalBuff(_ownedBuffData);
        BuffManager::RestoreBuff(_ownedBuffData);
        _ownedBuffData = nullptr;
    }
    _ClearSets();
}

void AvatarUnitBuff::_ClearSets()
{
    for (std::size_t i = 0; i < TYPE_COUNT; ++i)
    {
        if (_hasSet[i])
            _activeBuffSetDic[i].UnInitialize();
        // With the flag down, the next AddActiveBuff of this type initializes the set again before
        // using it.
        _hasSet[i] = false;
    }
}

void AvatarUnitBuff::Reset()
{
    // Must come first: an earlier own cast would otherwise be overwritten below without going back
    // to the pool.
    Restore();
    const CardData* card = _masterUnit != nullptr ? _masterUnit->currentCardData() : nullptr;
    if (card != nullptr && card->buffInfo() != nullptr)
        _ownedBuffData = BuffManager::CreateBuff(card->buffInfo(), _masterUnit, _masterUnit, true);
    // Running casts of the side (the stage buff for player units) reach a unit that arrives later.
    if (_masterUnit != nullptr && card != nullptr)
    {
        for (const BuffData* cast : BuffManager::instance().SideList(_masterUnit->IsMonster()))
        {
            if (cast->isStartBuff && cast->GetActiveBuff())
                AddActiveBuff(cast);
        }
    }
    // Comes last, so the loop above cannot meet this unit's own new cast in the side list.
    StartOwnedBuff();
}

void AvatarUnitBuff::Restore()
{
    if (_masterUnit != nullptr && _masterUnit->currentCardData() != nullptr)
    {
        AvatarManager::instance().GetActiveUnitList(!_masterUnit->IsMonster(), false, _tempUnitList);
        for (AvatarUnit* unit : _tempUnitList)
            unit->unitBuff().RemoveActiveBuff(_masterUnit);
    }
    if (_ownedBuffData != nullptr)
    {
        BuffManager::instance().RemoveGlobalBuff(_ownedBuffData);
        BuffManager::RestoreBuff(_ownedBuffData);
        _ownedBuffData = nullptr;
    }
    _ClearSets();
}

void AvatarUnitBuff::StartOwnedBuff()
{
    if (_ownedBuffData != nullptr)
        BuffManager::instance().AddGlobalBuff(_ownedBuffData);
}

bool AvatarUnitBuff::CanPressBuffButton() const
{
    return _ownedBuffData != nullptr && _masterUnit != nullptr && !_masterUnit->IsMonster() &&
           _ownedBuffData->GetActiveCoolTime();
}

int AvatarUnitBuff::PressBuffButton()
{
    if (!CanPressBuffButton())
        return 0;
    // Only an accepted press is recorded, and before the recast. A unit without a tile is written
    // as 0, 0.
    const TileView* tile = _masterUnit->currentTile();
    GameManager::instance().replayRecorder().Record(formats::ReplayInputType::BUFF, 0,
                                                    tile != nullptr ? tile->tileX() : 0,
                                                    tile != nullptr ? tile->tileY() : 0);
    return BuffManager::instance().RecastOwnedBuff(_ownedBuffData);
}

// Counts the units with no copy from this one: with five active units on the side, two of them
// already holding the aura, the result is 3.
int AvatarUnitBuff::CountBuffButtonReceivers() const
{
    if (_ownedBuffData == nullptr || _masterUnit == nullptr)
        return 0;
    AvatarManager::instance().GetActiveUnitList(!_masterUnit->IsMonster(), false, _tempUnitList);
    int count = 0;
    for (const AvatarUnit* unit : _tempUnitList)
        count += unit->unitBuff().HoldsBuffFrom(_masterUnit) ? 0 : 1;
    return count;
}

bool AvatarUnitBuff::HoldsBuffFrom(const AvatarUnit* originUnit_) const
{
    if (originUnit_ == nullptr)
        return false;
    for (std::size_t i = 0; i < TYPE_COUNT; ++i)
    {
        if (!_hasSet[i])
            continue;
        // The caster is compared, not the type, so one copy from that unit in whichever set is
        // enough.
        for (const BuffData* copy : _activeBuffSetDic[i].buffDataList())
            if (copy->originUnit == originUnit_)
                return true;
    }
    return false;
}

void AvatarUnitBuff::AddActiveBuff(const BuffData* cast_)
{
    if (cast_ == nullptr || !_IsValidType(cast_->type()))
        return;
    // The copy belongs to this unit but keeps the caster as its origin; removal by origin and
    // HoldsBuffFrom depend on that.
    BuffData* copy = BuffManager::CreateBuff(cast_->info, _masterUnit, cast_->originUnit, false);
    if (copy == nullptr)
        return;
    const auto index = static_cast<std::size_t>(cast_->type());
    if (!_hasSet[index])
    {
        _activeBuffSetDic[index].Initialize(cast_->type());
        _hasSet[index] = true;
    }
    _activeBuffSetDic[index].AddBuff(copy);
    copy->StartBuff();
    if (_masterUnit != nullptr)
        _masterUnit->Refresh();
}

void AvatarUnitBuff::RemoveActiveBuff(BuffData* data_)
{
    if (data_ == nullptr || !_IsValidType(data_->type()))
        return;
    const auto index = static_cast<std::size_t>(data_->type());
    if (_hasSet[index])
        _activeBuffSetDic[index].RemoveBuff(data_);
}

void AvatarUnitBuff::RemoveActiveBuff(const AvatarUnit* originUnit_)
{
    for (std::size_t i = 0; i < TYPE_COUNT; ++i)
    {
        if (_hasSet[i])
            _activeBuffSetDic[i].RemoveBuff(originUnit_);
    }
    // Refreshes once after all sets are done, even when none of them held a copy from that unit.
    if (_masterUnit != nullptr)
        _masterUnit->Refresh();
}

BuffSet* AvatarUnitBuff::GetActiveBuffSet(BuffType type_)
{
    if (!_IsValidType(type_))
        return nullptr;
    const auto index = static_cast<std::size_t>(type_);
    return _hasSet[index] ? &_activeBuffSetDic[index] : nullptr;
}

const BuffSet* AvatarUnitBuff::GetActiveBuffSet(BuffType type_) const
{
    // The cast is sound because the other overload only reads; the result is const again for the
    // caller.
    return const_cast<AvatarUnitBuff*>(this)->GetActiveBuffSet(type_);
}

int AvatarUnitBuff::GetActiveBuffValue(BuffType type_) const
{
    const BuffSet* set = GetActiveBuffSet(type_);
    return set != nullptr ? set->GetTotalValue() : 0;
}

} // namespace mf
