#pragma once
// A unit's HP and combat values, their buffed reads, and how a hit changes them.

namespace mf
{

class AvatarAbstract;
class AvatarUnitBuff;
class CardData;
class FomulaData;

class AvatarStat
{
public:
    void Initialize(AvatarAbstract* unit_);
    void UnInitialize();
    void SetUnitBuff(AvatarUnitBuff* unitBuff_) { _unitBuff = unitBuff_; }
    void ResetData(const CardData* cardData_);

    int GetAdjustAtk() const;
    int GetAdjustAvoid() const;
    int GetAdjustCritical() const;
    int GetCriticalAtk() const;

    // Applies a hit whose target is this stat's unit; a stat of a third unit stays as it is.
    void Damage(const FomulaData* fomulaData_, int& confirmDamage_, int& confirmHealing_, bool& avoid_,
                bool& critical_);

    // v + ceil(v × p × 0.01) in single precision, as every buffed stat is read.
    static int AdjustValue(int value_, int percent_);

    int hp = 0;
    int maxHp = 0;
    int atk = 0;
    int critical = 0;
    int avoid = 0;
    AvatarAbstract* masterAvatar() const { return _masterAvatar; }

private:
    AvatarAbstract* _masterAvatar = nullptr;
    AvatarUnitBuff* _unitBuff = nullptr;
};

} // namespace mf
