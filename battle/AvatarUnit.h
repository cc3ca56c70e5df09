#pragma once
// A card standing on the board: a player character, a monster or a base. Its state machine runs its
// actions and reactions; position, alpha and the shown markers are plain data a view reads.

#include "battle/AvatarAbstract.h"
#include "battle/AvatarUnitBuff.h"
#include "engine/core/Math3D.h"
#include "tables/GameEnums.h"

#include <array>
#include <memory>
#include <vector>

namespace mf
{

class AIAtkTableInfo;
class AvatarUnitStateAbstract;
class CardData;
class TileCollection;

class AvatarUnit final : public AvatarAbstract
{
public:
    static constexpr float UNIT_SCALE = 0.65f;
    static constexpr int BUFF_AURA_FX_ID = 900090;

    AvatarUnit();
    ~AvatarUnit() override;

    void ResetData(CardData* cardData_);
    void PlayAction();
    void ChangeState(AvatarUnitStateType type_);
    void AddReservationState(AvatarUnitStateType type_);
    AvatarUnitStateType NextReservationState() const;
    AvatarUnitStateType PopReservationState();
    void EndAction();
    void Death();

    // The frame loop's calls, forwarded by the unit manager.
    void UpdateUnit();
    void LateUpdateUnit();

    bool IsLocal() const override { return false; }
    bool IsAvatarUnit() const override { return true; }
    bool IsBase() const override;
    bool IsMonster() const override;
    bool CanAttack(const AvatarAbstract* target_) const override;
    bool CanHealing(const AvatarAbstract* target_) const override;
    int GetNameID() const override;

    AIJobType GetJobType() const;
    AIAtkType GetAtkType() const;
    int GetNormalDamage() const;
    int GetCriticalDamage() const;
    int GetNormalHealing() const;
    int GetCriticalHealing() const;
    bool IsAvoid() const;
    bool IsCritial() const;

    int direction() const { return _direction; }
    CardData* currentCardData() const { return _currentCardData; }
    const AIAtkTableInfo* aiAtkInfo() const;
    CharacterCardType characterCardType() const;
    AvatarUnitStateType currentUnitStateType() const;
    AvatarUnitStateAbstract* currentUnitState() const { return _currentUnitState; }
    int cardID() const { return _cardID; }
    bool isPlayingAction() const { return _isPlayingAction; }
    bool isDeath() const { return _isDeath; }
    bool isSelfDie() const { return _isSelfDie; }
    AvatarUnitBuff& unitBuff() { return _unitBuff; }
    const AvatarUnitBuff& unitBuff() const { return _unitBuff; }
    const std::vector<AvatarUnitStateType>& reservationStateStack() const { return _reservationStateStack; }
    // The card's patterns, built from its AI rows; null when a row is missing or its grid is bad.
    // The card's grids; null for a base or a card whose grid could not be built.
    TileCollection* aiMoveTileCollection();
    TileCollection* aiAtkTileCollection();

    // What a view draws.
    bool isActive() const { return _isActive; }
    void SetActive(bool active_) { _isActive = active_; }
    const engine::Vector3& position() const { return _position; }
    void SetPosition(const engine::Vector3& position_) { _position = position_; }
    float alpha() const { return _alpha; }
    void SetAlpha(float alpha_) { _alpha = alpha_; }
    float scale() const { return _scale; }
    void SetScale(float scale_) { _scale = scale_; }
    bool isFront() const { return _isFront; }
    void SetFront(bool isFront_) { _isFront = isFront_; }
    bool isShowPlayActionMarker() const { return _isShowPlayActionMarker; }
    // Set while an acting unit targets this one: the job of that unit (its attack icon).
    AIJobType targetedByJob() const { return _targetedByJob; }
    // The icon over a targeted unit: a cure when a healer aims at it; empty while not targeted.
    const char* GetAttackIconSpriteName() const
    {
        if (_targetedByJob == AIJobType::NONE)
            return "";
        return _targetedByJob == AIJobType::HEALER ? "Icon_Cure" : "Icon_Attack";
    }
    void SetTargetedByJob(AIJobType job_) { _targetedByJob = job_; }
    bool isAuraActive() const { return _isAuraActive; }

protected:
    void _OnIntialize() override;
    void _OnUnInitialize() override;
    void _OnDie(bool selfDie_) override;
    void _OnDamage(FomulaData* fomulaData_) override;
    void _OnRefresh() override {}
    void _OnEnterTurnLogic(TurnLogicStateType phase_) override;

private:
    // Healers deal no damage; a unit whose attack row has no job deals its attack, logged.
    int _DamageOfJob(int attack_) const;
    static constexpr std::size_t STATE_COUNT = static_cast<std::size_t>(AvatarUnitStateType::MAX);

    int _direction = 1;
    std::vector<AvatarUnitStateType> _reservationStateStack;
    CardData* _currentCardData = nullptr;
    AvatarUnitStateAbstract* _currentUnitState = nullptr;
    std::array<std::unique_ptr<AvatarUnitStateAbstract>, STATE_COUNT> _stateDic;
    int _cardID = -1;
    bool _isPlayingAction = false;
    bool _isDeath = false;
    AvatarUnitBuff _unitBuff;
    bool _isSelfDie = false;
    bool _isFront = true;

    bool _isActive = false;
    engine::Vector3 _position;
    float _alpha = 1.0f;
    float _scale = UNIT_SCALE;
    bool _isShowPlayActionMarker = false;
    AIJobType _targetedByJob = AIJobType::NONE;
    bool _isAuraActive = false;
};

} // namespace mf
