/*
 * Non-virtual entry, exit and update calls wrap protected hooks that each derived state overrides
 * as it needs. Setup binds the unit and type and comes before entry, since a state has no unit
 * until then. EnterState opens the state, SetComplete marks its work as done, and from then on
 * both update calls do nothing until the next entry. The flag only reports the end: nothing here
 * switches the unit to another state. The factory hands out states through the base type, so
 * callers drive them all in the same way.
 */
#pragma once
// The states of a unit: what each does on entry, every frame and on exit, and how long it lasts.

#include "battle/BattleTypes.h"
#include "battle/TileCollection.h"
#include "engine/core/Math3D.h"
#include "tables/GameEnums.h"

#include <memory>
#include <vector>

namespace mf
{

class AIAtkTableInfo;
class AIMoveTableInfo;
class AvatarUnit;
class FomulaData;
class MoveSearchData;
class TileView;

class AvatarUnitStateAbstract
{
public:
    virtual ~AvatarUnitStateAbstract() = default;

    // The unit is held by plain pointer and never deleted here, so it must outlive its use by the
    // state.
    void Setup(AvatarUnit* unit_, AvatarUnitStateType type_)
    {
        _masterUnit = unit_;
        _stateType = type_;
    }
    void EnterState()
    {
        // Cleared before the hook runs, because the hook may finish the state at once. In the
        // reverse order the healing state's SetComplete would be wiped out and the state would
        // stay open.
        _isComplete = false;
        _EnterState();
    }
    void ExitState()
    {
        // Set before the hook, so isComplete() is already true inside _ExitState and a late update
        // call has no effect.
        _isComplete = true;
        _ExitState();
    }
    void UpdateState()
    {
        if (!_isComplete)
            _UpdateState();
    }
    void LateUpdateState()
    {
        // Tested again because _UpdateState may have completed the state earlier in the same
        // frame; its late update is then skipped.
        if (!_isComplete)
            _LateUpdateState();
    }
    virtual bool CanChange() const { return true; }
    virtual void _Initialize() {}
    virtual void _UnInitialize() {}

    AvatarUnitStateType stateType() const { return _stateType; }
    AvatarUnit* masterUnit() const { return _masterUnit; }
    bool isComplete() const { return _isComplete; }
    void SetComplete() { _isComplete = true; }

protected:
    virtual void _EnterState() {}
    virtual void _ExitState() {}
    virtual void _UpdateState() {}
    virtual void _LateUpdateState() {}

private:
    AvatarUnit* _masterUnit = nullptr;
    AvatarUnitStateType _stateType = AvatarUnitStateType::NONE;
    bool _isComplete = false;
};

// With no hooks of its own it never completes itself. It stays open until ExitState or an outside
// SetComplete.
class AvatarUnitStateIdle final : public AvatarUnitStateAbstract
{
};

class AvatarUnitStateSkill final : public AvatarUnitStateAbstract
{
};

class AvatarUnitStateHealing final : public AvatarUnitStateAbstract
{
protected:
    // Completes during entry, so the first UpdateState after it already finds nothing to do.
    void _EnterState() override { SetComplete(); }
};

class AvatarUnitStateMove final : public AvatarUnitStateAbstract
{
public:
    static constexpr float SHOW_NAVI_ROUTE_TIME = 0.6f;
    static constexpr int MOVE_SOUND_ID = 2501;

    void _UnInitialize() override;
    const std::vector<TileView*>& attackTileList() const { return _attackTileList; }
    const MoveSearchData* destData() const { return _destData; }

protected:
    void _EnterState() override;
    void _ExitState() override;
    void _UpdateState() override;

private:
    void _HidePreview();

    std::vector<MoveSearchData*> _destDataList;
    std::vector<TileView*> _attackTileList;
    TileView* _startTile = nullptr;
    MoveSearchData* _destData = nullptr;
    float _speed = 0;
    // A double keeps short time steps exact enough on a long-running clock: near 100000 seconds a
    // float can only step by about 0.008.
    double _enterTime = 0;
    bool _isTileEffectView = false;
    bool _isPreviewHidden = false;
    bool _isSoundPlaying = false;
};

class AvatarUnitStateAttack final : public AvatarUnitStateAbstract
{
public:
    static constexpr float RUNNING_TIME = 1.0f;

    // Exit and teardown share the same restore, so a unit torn down in mid-attack, without
    // ExitState, also goes through it.
    void _UnInitialize() override { _RestoreFomulaData(); }
    const std::vector<TileView*>& attackTileList() const { return _attackTileList; }

protected:
    void _EnterState() override;
    void _ExitState() override { _RestoreFomulaData(); }
    void _UpdateState() override;

private:
    void _RestoreFomulaData();

    const AIAtkTableInfo* _aiAtkInfo = nullptr;
    std::vector<TileView*> _attackTileList;
    TileView* _startTile = nullptr;
    double _enterTime = 0;
    std::vector<FomulaData*> _useFomulaDataList;
};

class AvatarUnitStateBonusMove final : public AvatarUnitStateAbstract
{
public:
    void _Initialize() override;
    void _UnInitialize() override;

protected:
    void _EnterState() override;
    void _ExitState() override;
    void _UpdateState() override;

private:
    TileView* _startTile = nullptr;
    float _speed = 0;
    TileView* _destTile = nullptr;
    std::vector<MoveSearchData*> _destDataList;
    TileCollection _frontTileCollection;
};

class AvatarUnitStateDamage final : public AvatarUnitStateAbstract
{
public:
    static constexpr float RUNNING_TIME = 1.0f;

protected:
    void _EnterState() override;
    void _UpdateState() override;

private:
    double _enterTime = 0;
};

class AvatarUnitStateDie final : public AvatarUnitStateAbstract
{
public:
    static constexpr float RUNNING_TIME = 0.6f;
    static constexpr float ALPHA_RUNNING_TIME = 0.5f;
    static constexpr float FX_FLIGHT_TIME = 1.0f;

protected:
    void _EnterState() override;
    void _ExitState() override;
    void _UpdateState() override;

private:
    double _enterTime = 0;
    std::vector<BuffType> _tempAddBuffList;
};

class AvatarUnitStateSpawn final : public AvatarUnitStateAbstract
{
public:
    static constexpr float ALPHA_RUNNING_TIME = 0.5f;
    static constexpr int SPAWN_FX_ID = 900080;

protected:
    void _EnterState() override;
    void _UpdateState() override;
    // A spawn cut short (the unit acts or is hit before its fade-in ends) still leaves it opaque.
    void _ExitState() override;

private:
    double _enterTime = 0;
    float _duration = ALPHA_RUNNING_TIME;
};

class AvatarUnitStateFactory
{
public:
    // The caller owns the returned state; the unit passed in stays owned elsewhere.
    static std::unique_ptr<AvatarUnitStateAbstract> CreateStateInstance(AvatarUnit* unit_,
                                                                        AvatarUnitStateType type_);
};

} // namespace mf
