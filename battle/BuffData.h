#pragma once
// One cast of a buff, or one copy of it held by a unit (pooled), and the copies of one type that a
// unit holds.

#include "app/IPoolObject.h"
#include "tables/GameEnums.h"

#include <vector>

namespace mf
{

class AvatarUnit;
class BuffTableInfo;

class BuffData final : public IPoolObject
{
public:
    void OnWarmUp() override {}
    void OnEnterPool() override {}
    void OnRemove() override {}
    void OnClear() override;

    void SetData(const BuffTableInfo* info_, AvatarUnit* masterUnit_, AvatarUnit* originUnit_,
                 bool isOriginData_);
    void StartBuff();
    // Buffs do not count turns: a started buff stays as it is until it is removed.
    void EnterPlayerTurn() {}

    bool GetActiveBuff() const;
    bool GetActiveCoolTime() const;
    BuffType type() const;
    int value() const;

    const BuffTableInfo* info = nullptr;
    int currentTurn = 1;
    AvatarUnit* masterUnit = nullptr;
    AvatarUnit* originUnit = nullptr;
    bool isStartBuff = false;
    bool isOriginData = false;
};

class BuffSet
{
public:
    void Initialize(BuffType type_);
    // Gives every entry back to the pool, the last one first.
    void UnInitialize();
    void AddBuff(BuffData* data_);
    // Removes the entry and gives it back to the pool; false when it is not in this set.
    bool RemoveBuff(BuffData* data_);
    // Removes (and gives back) every entry that came from originUnit_, the last one first.
    void RemoveBuff(const AvatarUnit* originUnit_);
    int GetTotalValue() const;

    BuffType type() const { return _type; }
    const std::vector<BuffData*>& buffDataList() const { return _buffDataList; }

private:
    BuffType _type = BuffType::NONE;
    std::vector<BuffData*> _buffDataList;
};

} // namespace mf
