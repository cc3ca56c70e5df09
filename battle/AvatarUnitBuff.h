#pragma once
// The buffs of one unit: the copies that apply to it, by type, and its own cast (its card's aura).

#include "battle/BuffData.h"

#include <array>
#include <vector>

namespace mf
{

class AvatarUnit;

class AvatarUnitBuff
{
public:
    void Initialize(AvatarUnit* unit_);
    // Gives the own cast and every copy back to the pool.
    void UnInitialize();

    // At spawn: drops what the unit held, makes its own cast, copies the running casts of its side and
    // casts its own.
    void Reset();
    // At death and at every reset: takes back what this unit gave its side and drops what it held.
    void Restore();
    void StartOwnedBuff();
    void EnterPlayerTurn() {}

    void AddActiveBuff(const BuffData* cast_);
    void RemoveActiveBuff(BuffData* data_);
    void RemoveActiveBuff(const AvatarUnit* originUnit_);

    BuffSet* GetActiveBuffSet(BuffType type_);
    const BuffSet* GetActiveBuffSet(BuffType type_) const;
    int GetActiveBuffValue(BuffType type_) const;

    BuffData* ownedBuffData() const { return _ownedBuffData; }

    // The buff button is shown on a unit with an own cast, and takes presses on a player unit whose
    // cast is out of its cool time. A press reaches only the units of the side that lack the aura.
    bool HasBuffButton() const { return _ownedBuffData != nullptr; }
    bool CanPressBuffButton() const;
    int PressBuffButton();
    // How many units of the side a press would reach now.
    int CountBuffButtonReceivers() const;
    bool HoldsBuffFrom(const AvatarUnit* originUnit_) const;

private:
    static constexpr std::size_t TYPE_COUNT = 5;
    static bool _IsValidType(BuffType type_)
    {
        return static_cast<int>(type_) >= 0 && static_cast<std::size_t>(type_) < TYPE_COUNT;
    }
    void _ClearSets();

    std::array<BuffSet, TYPE_COUNT> _activeBuffSetDic;
    std::array<bool, TYPE_COUNT> _hasSet{};
    AvatarUnit* _masterUnit = nullptr;
    BuffData* _ownedBuffData = nullptr;
    mutable std::vector<AvatarUnit*> _tempUnitList;
};

} // namespace mf
