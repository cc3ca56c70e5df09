/*
 * Runs the fixed part of a unit's life cycle and then hands over to the derived class's hook, so a
 * hook can rely on the id, tile and stat having been dealt with already.
 */
#include "battle/AvatarAbstract.h"

#include "app/LogManager.h"
#include "battle/TileView.h"

namespace mf
{

void AvatarAbstract::Initialize()
{
    _stat.Initialize(this);
    _uniqueID = INVALID_AVATAR_UID;
    _currentTile = nullptr;
    _OnIntialize();
}

void AvatarAbstract::UnInitialize()
{
    _uniqueID = INVALID_AVATAR_UID;
    // This only forgets the tile; unlike Die, it leaves the tile's own record of the unit alone.
    _currentTile = nullptr;
    _stat.UnInitialize();
    _OnUnInitialize();
}

void AvatarAbstract::Die(bool selfDie_)
{
    if (_currentTile != nullptr)
    {
        _currentTile->ChangeAvatarOnTile(nullptr);
        _currentTile = nullptr;
    }
    _OnDie(selfDie_);
}

bool AvatarAbstract::CanAttack(const AvatarAbstract* caster_, const AvatarAbstract* target_,
                               AvatarAttackFlag flag_)
{
    if (caster_ == nullptr || target_ == nullptr)
        return false;
    // Healing counts as well, despite the name.
    if (HasFlag(flag_, AvatarAttackFlag::NORMAL))
        return caster_->CanAttack(target_) || caster_->CanHealing(target_);
    if (flag_ == AvatarAttackFlag::NONE)
        LogManager::LogError("AvatarAbstract::CanAttack casterAttackFlag is invalid.");
    return false;
}

} // namespace mf
