#pragma once
// The casts of each side of the battle, and how a cast reaches the units.

#include "battle/BuffData.h"

#include <memory>
#include <string_view>
#include <vector>

namespace mf
{

class AvatarUnit;
class BuffTableInfo;

class BuffManager
{
public:
    static BuffManager& instance();

    void Initialize();
    // Gives the kill buffs back to the pool and empties both lists.
    void UnInitialize();

    // A pooled record with these values, not started; null (with an error) without a row.
    static BuffData* CreateBuff(const BuffTableInfo* buffInfo_, AvatarUnit* masterUnit_,
                                AvatarUnit* originUnit_, bool isOriginData_);
    static void RestoreBuff(BuffData* data_);

    // Lists the cast on its side (once) and gives every receiver a copy.
    void AddGlobalBuff(BuffData* cast_);
    // The buff button's cast: a receiver that already holds a copy from the cast's origin gets none,
    // so pressing again never stacks one caster's aura twice on a unit. Returns the copies given.
    int RecastOwnedBuff(BuffData* cast_);
    void RemoveGlobalBuff(BuffData* cast_);
    // A kill buff: a cast of the given type and value on every unit on the field now.
    void AddUnownedGlobalBuff(BuffType type_, int value_);

    const std::vector<BuffData*>& playerBuffList() const { return _playerBuffList; }
    const std::vector<BuffData*>& monsterBuffList() const { return _monsterBuffList; }
    // The side list a cast goes to: the monsters' for a monster master, the player's otherwise.
    std::vector<BuffData*>& SideList(const BuffData& cast_);
    std::vector<BuffData*>& SideList(bool isMonster_)
    {
        return isMonster_ ? _monsterBuffList : _playerBuffList;
    }

    // What a side's buff panel shows for a type: the sum of the positive (or the negative) values of
    // the casts in that side's list.
    int GetSideBuffValue(bool isMonster_, BuffType type_, bool isPositive_) const;

    static int GetBuffTypeName(BuffType type_);
    static std::string_view GetBuffTypeSimpleName(BuffType type_);
    static std::string_view GetIconSpriteName(BuffType type_);

private:
    BuffManager() = default;
    int _Cast(BuffData* cast_, bool skipHolders_);

    std::vector<AvatarUnit*> _tempUnitList;
    std::vector<BuffData*> _playerBuffList;
    std::vector<BuffData*> _monsterBuffList;
    // Kill buffs, given back to the pool at teardown, with the rows made for them.
    std::vector<BuffData*> _addUnownedBuffList;
    std::vector<std::unique_ptr<BuffTableInfo>> _unownedBuffInfoList;
};

} // namespace mf
