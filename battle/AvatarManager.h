/*
 * Declares the single manager that owns the pooled units and lends them as raw pointers. A unit is
 * either waiting in the queue or lent out, and GetUnit and RestoreUnit move it between the two.
 * Callers never delete a unit, and a pointer kept past UnInitialize dangles.
 */
#pragma once
// The pool of units (one per tile), the units on the field per side, and the two bases.

#include "battle/BattleTypes.h"

#include <deque>
#include <memory>
#include <vector>

namespace mf
{

class AvatarUnit;
class CardData;

struct AvatarTestData
{
    bool autoEnemySpawn = true;
    int monsterCharacterID = -1;
    int monsterSpawnPosY = -1;
    int playerCharacterID = -1;
    int playerSpawnPosY = -1;
};

class AvatarManager
{
public:
    static constexpr int INVALID_AVATAR_UID = 0;

    static AvatarManager& instance();

    void Initialize();
    void UnInitialize();

    AvatarUnit* GetUnit(CardData* cardData_);
    void RestoreUnit(AvatarUnit* unit_);
    void SetBaseUnit(AvatarUnit* playerBase_, AvatarUnit* monsterBase_);
    void EnterTurnLogic(TurnLogicStateType phase_);
    void RefreshAllAvatar();
    // Replaces the content of list_ rather than adding to it.
    void GetActiveUnitList(bool isPlayer_, bool isIncludeBase_, std::vector<AvatarUnit*>& list_) const;
    const std::vector<AvatarUnit*>& GetTotalActiveFieldAvatarUnit();

    // The frame loop's calls for every unit on the field and both bases.
    void UpdateUnits();
    void LateUpdateUnits();

    const std::vector<AvatarUnit*>& playerActiveUnitList() const { return _playerActiveUnitList; }
    const std::vector<AvatarUnit*>& monsterActiveUnitList() const { return _monsterActiveUnitList; }
    AvatarUnit* playerBaseUnit() const { return _playerBaseUnit; }
    AvatarUnit* monsterBaseUnit() const { return _monsterBaseUnit; }
    AvatarTestData& avatarTestData() { return _avatarTestData; }
    int poolCount() const { return static_cast<int>(_unitPoolQueue.size()); }

private:
    AvatarManager() = default;
    void _SnapshotUnits(std::vector<AvatarUnit*>& list_) const;

    // Owns the units. Each has its own allocation, so the raw pointers in the other lists survive
    // when this vector grows.
    std::vector<std::unique_ptr<AvatarUnit>> _units;
    AvatarUnit* _NewPooledUnit();
    // First in, first out: a restored unit waits behind all others already queued.
    std::deque<AvatarUnit*> _unitPoolQueue;
    std::vector<AvatarUnit*> _playerActiveUnitList;
    std::vector<AvatarUnit*> _monsterActiveUnitList;
    std::vector<AvatarUnit*> _totalActiveFieldUnitList;
    // Kept between frames so that its memory is reused.
    std::vector<AvatarUnit*> _frameUnitList;
    // The bases are set from outside and not owned here; UnInitialize only forgets them.
    AvatarUnit* _playerBaseUnit = nullptr;
    AvatarUnit* _monsterBaseUnit = nullptr;
    int _lastAvatarUID = 0;
    AvatarTestData _avatarTestData;
};

} // namespace mf
