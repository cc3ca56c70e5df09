/*
 * Tracks a buff's turns and groups buffs into sets that total their values. A BuffData is cleared,
 * given its data and then started; before the start it adds nothing to a total. A BuffSet returns
 * its entries to the object pool when they are removed or the set is torn down, so pointers to
 * them must not be used afterwards.
 */
#include "battle/BuffData.h"

#include "app/ObjectPoolManager.h"
#include "tables/SkillTables.h"

#include <algorithm>

namespace mf
{

void BuffData::OnClear()
{
    info = nullptr;
    currentTurn = 1;
    masterUnit = nullptr;
    originUnit = nullptr;
    isStartBuff = false;
    isOriginData = false;
}

void BuffData::SetData(const BuffTableInfo* info_, AvatarUnit* masterUnit_, AvatarUnit* originUnit_,
                       bool isOriginData_)
{
    info = info_;
    masterUnit = masterUnit_;
    originUnit = originUnit_;
    isOriginData = isOriginData_;
}

void BuffData::StartBuff()
{
    isStartBuff = true;
    currentTurn = 0;
}

bool BuffData::GetActiveBuff() const
{
    // The limit is inclusive: with a duration of 2 the buff is active at currentTurn 0, 1 and 2,
    // and ends at 3.
    return info != nullptr && isStartBuff && info->durationTurn() >= currentTurn;
}

bool BuffData::GetActiveCoolTime() const
{
    // True means the cooldown is over or was never begun. With a cooldown of 3 it turns true at
    // currentTurn 4.
    return info != nullptr && (!isStartBuff || info->coolTimeTurn() < currentTurn);
}

BuffType BuffData::type() const
{
    return info != nullptr ? info->type() : BuffType::NONE;
}

int BuffData::value() const
{
    return info != nullptr ? info->value() : 0;
}

void BuffSet::Initialize(BuffType type_)
{
    _type = type_;
    _buffDataList.clear();
}

void BuffSet::UnInitialize()
{
    while (!_buffDataList.empty())
    {
        BuffData* data = _buffDataList.back();
        _buffDataList.pop_back();
        ObjectPoolManager::Restore(data);
    }
    _type = BuffType::NONE;
}

void BuffSet::AddBuff(BuffData* data_)
{
    // Each entry goes back to the pool on its own, so a buff belongs in the list only once.
    if (data_ != nullptr)
        _buffDataList.push_back(data_);
}

bool BuffSet::RemoveBuff(BuffData* data_)
{
    const auto found = std::find(_buffDataList.begin(), _buffDataList.end(), data_);
    // A buff that is not in this set is left alone and not returned to the pool.
    if (found == _buffDataList.end())
        return false;
    _buffDataList.erase(found);
    ObjectPoolManager::Restore(data_);
    return true;
}

void BuffSet::RemoveBuff(const AvatarUnit* originUnit_)
{
    // Copies without an origin (stage and kill buffs) never go with a unit.
    if (originUnit_ == nullptr)
        return;
    // Walking backwards keeps the indexes still to be visited valid after an erase.
    for (std::size_t i = _buffDataList.size(); i-- > 0;)
    {
        BuffData* data = _buffDataList[i];
        if (data->originUnit != originUnit_)
            continue;
        _buffDataList.erase(_buffDataList.begin() + static_cast<std::ptrdiff_t>(i));
        ObjectPoolManager::Restore(data);
    }
}

int BuffSet::GetTotalValue() const
{
    int total = 0;
    for (const BuffData* data : _buffDataList)
    {
        if (data->GetActiveBuff())
            total += data->value();
    }
    return total;
}

} // namespace mf
