#pragma once
// The base of every unit on the board: its id, its tile and its stat.

#include "battle/AvatarStat.h"
#include "battle/BattleTypes.h"

namespace mf
{

class FomulaData;
class TileView;

class AvatarAbstract
{
public:
    static constexpr int INVALID_AVATAR_UID = 0;

    AvatarAbstract() = default;
    AvatarAbstract(const AvatarAbstract&) = delete;
    AvatarAbstract& operator=(const AvatarAbstract&) = delete;
    virtual ~AvatarAbstract() = default;

    void Initialize();
    void UnInitialize();
    // Frees the unit's tile, then the unit's own dying.
    void Die(bool selfDie_);
    void Damage(FomulaData* fomulaData_) { _OnDamage(fomulaData_); }
    void EnterTurnLogic(TurnLogicStateType phase_) { _OnEnterTurnLogic(phase_); }
    void Refresh() { _OnRefresh(); }
    void SetCurrentTile(TileView* tile_) { _currentTile = tile_; }

    // The caster may act on the target with this flag: attack an enemy or heal a wounded ally.
    static bool CanAttack(const AvatarAbstract* caster_, const AvatarAbstract* target_,
                          AvatarAttackFlag flag_);

    virtual void SetUniqueID(int id_) { _uniqueID = id_; }
    virtual bool IsLocal() const { return false; }
    virtual bool IsAvatarUnit() const { return false; }
    virtual bool IsBase() const { return false; }
    virtual bool IsMonster() const { return false; }
    virtual bool CanAttack(const AvatarAbstract* /*target_*/) const { return false; }
    virtual bool CanHealing(const AvatarAbstract* /*target_*/) const { return false; }
    virtual int GetNameID() const { return -1; }

    int uniqueID() const { return _uniqueID; }
    TileView* currentTile() const { return _currentTile; }
    AvatarStat& stat() { return _stat; }
    const AvatarStat& stat() const { return _stat; }

protected:
    virtual void _OnIntialize() {}
    virtual void _OnUnInitialize() {}
    virtual void _OnDie(bool /*selfDie_*/) {}
    virtual void _OnDamage(FomulaData* /*fomulaData_*/) {}
    virtual void _OnRefresh() {}
    virtual void _OnEnterTurnLogic(TurnLogicStateType /*phase_*/) {}

private:
    int _uniqueID = INVALID_AVATAR_UID;
    TileView* _currentTile = nullptr;
    AvatarStat _stat;
};

} // namespace mf
