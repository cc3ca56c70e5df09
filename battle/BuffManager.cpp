/*
 * Keeps one list of buff casts per side and turns a cast into copies held by units. A cast enters
 * through AddGlobalBuff, RecastOwnedBuff or AddUnownedGlobalBuff, and all three end in _Cast,
 * which lists it, hands it to the receivers and refreshes the screen. The side lists hold plain
 * pointers: whoever made a cast with CreateBuff must unlist and restore it, except for kill buffs,
 * which this class restores itself.
 */
#include "battle/BuffManager.h"

#include "app/LogManager.h"
#include "app/ObjectPoolManager.h"
#include "app/SystemMessageManager.h"
#include "battle/AvatarManager.h"
#include "battle/AvatarUnit.h"
#include "battle/GameManager.h"
#include "tables/SkillTables.h"

#include <algorithm>

namespace mf
{

BuffManager& BuffManager::instance()
{
    static BuffManager manager;
    return manager;
}

void BuffManager::Initialize()
{
    UnInitialize();
}

void BuffManager::UnInitialize()
{
    // Kill buffs go back to the pool before their rows are freed, because each was created with a
    // pointer to its row. The side lists are merely emptied, so a cast made elsewhere stays with
    // its creator.
    for (BuffData* data : _addUnownedBuffList)
        RestoreBuff(data);
    _addUnownedBuffList.clear();
    _unownedBuffInfoList.clear();
    _playerBuffList.clear();
    _monsterBuffList.clear();
    _tempUnitList.clear();
}

BuffData* BuffManager::CreateBuff(const BuffTableInfo* buffInfo_, AvatarUnit* masterUnit_,
                                  AvatarUnit* originUnit_, bool isOriginData_)
{
    if (buffInfo_ == nullptr)
    {
        LogManager::LogError("BuffManager::CreateBuff buffInfo is null.");
        return nullptr;
    }
    BuffData* data = ObjectPoolManager::Get<BuffData>();
    if (data != nullptr)
        data->SetData(buffInfo_, masterUnit_, originUnit_, isOriginData_);
    return data;
}

void BuffManager::RestoreBuff(BuffData* data_)
{
    if (data_ != nullptr)
        ObjectPoolManager::Restore(data_);
}

std::vector<BuffData*>& BuffManager::SideList(const BuffData& cast_)
{
    return cast_.masterUnit != nullptr && cast_.masterUnit->IsMonster() ? _monsterBuffList : _playerBuffList;
}

void BuffManager::AddGlobalBuff(BuffData* cast_)
{
    _Cast(cast_, false);
}

int BuffManager::RecastOwnedBuff(BuffData* cast_)
{
    // Holders are recognised by the origin unit, so a cast without one cannot be recast.
    if (cast_ == nullptr || cast_->originUnit == nullptr)
        return 0;
    return _Cast(cast_, true);
}

int BuffManager::_Cast(BuffData* cast_, bool skipHolders_)
{
    if (cast_ == nullptr)
        return 0;
    std::vector<BuffData*>& list = SideList(*cast_);
    // A repeated press passes the same record again; listing it once keeps GetSideBuffValue from
    // counting it twice.
    if (std::find(list.begin(), list.end(), cast_) == list.end())
        list.push_back(cast_);
    AvatarManager& units = AvatarManager::instance();
    // Without a master the cast is for both sides, although SideList files it under the player's.
    if (cast_->masterUnit == nullptr)
        _tempUnitList = units.GetTotalActiveFieldAvatarUnit();
    else
        units.GetActiveUnitList(!cast_->masterUnit->IsMonster(), false, _tempUnitList);
    int given = 0;
    for (AvatarUnit* unit : _tempUnitList)
    {
        if (skipHolders_ && unit->unitBuff().HoldsBuffFrom(cast_->originUnit))
            continue;
        unit->unitBuff().AddActiveBuff(cast_);
        ++given;
    }
    // When nobody was left to receive it, a recast ends without message or refresh, though the
    // cast stays listed. With three receivers of which one is a holder, 2 is returned instead.
    if (skipHolders_ && given == 0)
        return 0;
    SystemMessageManager::instance().AddBuffActionMessage(static_cast<int>(cast_->type()), cast_->value());
    units.RefreshAllAvatar();
    GameManager::instance().screen().RefreshGameLayer();
    GameManager::instance().screen().RefreshGameUI();
    return given;
}

// Takes the cast off its side's list only. Copies already handed to units stay, and the record is
// not given back to the pool here.
void BuffManager::RemoveGlobalBuff(BuffData* cast_)
{
    if (cast_ == nullptr)
        return;
    std::vector<BuffData*>& list = SideList(*cast_);
    const auto found = std::find(list.begin(), list.end(), cast_);
    if (found != list.end())
        list.erase(found);
}

void BuffManager::AddUnownedGlobalBuff(BuffType type_, int value_)
{
    auto info = std::make_unique<BuffTableInfo>();
    info->SetData(type_, value_);
    BuffData* cast = CreateBuff(info.get(), nullptr, nullptr, true);
    if (cast == nullptr)
        return;
    // Moving the unique_ptr leaves the row at the same address, so the pointer already given to
    // the cast stays valid until UnInitialize.
    _unownedBuffInfoList.push_back(std::move(info));
    _addUnownedBuffList.push_back(cast);
    AddGlobalBuff(cast);
}

int BuffManager::GetSideBuffValue(bool isMonster_, BuffType type_, bool isPositive_) const
{
    int total = 0;
    for (const BuffData* cast : isMonster_ ? _monsterBuffList : _playerBuffList)
    {
        // Casts of +10, +5 and -3 give 15 for the positive sum and -3 for the negative one; a
        // value of 0 belongs to neither.
        if (cast->type() == type_ && (cast->value() > 0) == isPositive_ && cast->value() != 0)
            total += cast->value();
    }
    return total;
}

int BuffManager::GetBuffTypeName(BuffType type_)
{
    switch (type_)
    {
    case BuffType::BUFF_ATK:
        return 900002;
    case BuffType::BUFF_AVOID:
        return 900004;
    case BuffType::BUFF_CRITICALL:
        return 900003;
    case BuffType::BUFF_HP:
        return 900001;
    default:
        return -1;
    }
}

std::string_view BuffManager::GetBuffTypeSimpleName(BuffType type_)
{
    switch (type_)
    {
    case BuffType::BUFF_ATK:
        return "ATK";
    case BuffType::BUFF_AVOID:
        return "DODGE";
    case BuffType::BUFF_CRITICALL:
        return "CRI";
    case BuffType::BUFF_HP:
        return "HP";
    default:
        return {};
    }
}

std::string_view BuffManager::GetIconSpriteName(BuffType type_)
{
    switch (type_)
    {
    case BuffType::BUFF_ATK:
        return "Icon_Ingame_Atk";
    case BuffType::BUFF_AVOID:
        return "Icon_Ingame_Dodge";
    case BuffType::BUFF_CRITICALL:
        return "Icon_Ingame_Cri";
    default:
        return {};
    }
}

} // namespace mf
