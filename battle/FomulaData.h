/*
 * Carries a hit from the code that starts it, through the calculation, to the target that takes
 * it. Both sides use the same AvatarData shape.
 */
#pragma once
// The record of one hit: caster, target and the values computed for it. Pooled.

#include "app/IPoolObject.h"
#include "battle/BattleTypes.h"

#include <memory>

namespace mf
{

class AvatarAbstract;

class FomulaData final : public IPoolObject
{
public:
    struct AvatarData
    {
        AvatarAbstract* avatar = nullptr;
        int finalDamage = 0;
        int finalHealing = 0;
        bool canAvoid = false;
        bool canCritical = false;
        int criticalDamage = 0;
        int criticalHealing = 0;
    };

    void OnWarmUp() override {}
    void OnEnterPool() override {}
    void OnRemove() override {}
    void OnClear() override { Clear(); }

    // Also runs through OnClear for pooling. Resetting both halves keeps an old avatar pointer or
    // healing value from reaching the next hit.
    void Clear()
    {
        casterAvatarData = AvatarData{};
        targetAvatarData = AvatarData{};
        casterAttackType = AvatarAttackFlag::NONE;
    }

    AvatarData casterAvatarData;
    AvatarData targetAvatarData;
    AvatarAttackFlag casterAttackType = AvatarAttackFlag::NONE;
};

} // namespace mf
