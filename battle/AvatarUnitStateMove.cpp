/*
 * Runs the two walking states of a unit. The normal move looks for targets from where the unit
 * stands and, only if there are none, picks a destination, preferring one from which it could
 * strike. That choice is made once on entry; the updates then show a preview, hide it and walk.
 * The bonus move skips the preview and takes a single step by a fixed pattern. In both, the tiles
 * change hands only on arrival, so the board lists the unit on its start tile during the whole
 * walk.
 */
#include "app/CommonUtil.h"
#include "battle/AvatarUnit.h"
#include "battle/AvatarUnitStates.h"
#include "battle/BattleClock.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/MoveSearchData.h"
#include "battle/TileSearcher.h"
#include "engine/core/Random.h"
#include "tables/ConstTable.h"
#include "tables/TableManager.h"

#include <algorithm>
#include <array>

namespace mf
{

namespace
{
// Null while no game logic is set, so both _EnterState methods check it before searching.
TileSearcher* Board()
{
    GameLogicAbstract* logic = GameManager::instance().gameLogic();
    return logic != nullptr ? logic->tileSearcher() : nullptr;
}

float MoveSpeed()
{
    const ConstTable* constTable = TableManager::instance().constTable();
    return constTable != nullptr ? static_cast<float>(constTable->characterMoveSpeed()) : 1.0f;
}

// Advances a walk by this frame's share; true once it has arrived.
bool StepWalk(AvatarUnit& unit_, const TileView& from_, const TileView& to_, float& speed_)
{
    // Despite its name, speed_ is the share of the way already covered. With a move speed of 2 and
    // a frame of 0.125, each call adds 0.25 and the fourth arrives. The time taken therefore does
    // not depend on the distance between the tiles.
    speed_ += BattleClock::DeltaTime() * MoveSpeed();
    // A long frame can push the share past 1; the clamp keeps the unit from overshooting its tile.
    const float t = std::min(1.0f, speed_);
    unit_.SetPosition(engine::Vector3::Lerp(from_.position(), to_.position(), t));
    return speed_ >= 1.0f;
}

// Turns the state reserved after the move into the kind of target to search for. The reservation
// is read and not popped, so it has to be queued before the move is entered.
AvatarAttackFlag SearchFlag(AvatarUnitStateType next_)
{
    if (next_ == AvatarUnitStateType::ATTACK)
        return AvatarAttackFlag::NORMAL;
    if (next_ == AvatarUnitStateType::SKILL)
        return AvatarAttackFlag::SKILL;
    return AvatarAttackFlag::NONE;
}
} // namespace

void AvatarUnitStateMove::_UnInitialize()
{
    // The list's entries go back to the pool here, so _destData, which points at one of them, is
    // cleared along with it.
    TileSearcher::RestoreMoveSearchData(_destDataList);
    _destData = nullptr;
    _attackTileList.clear();
}

void AvatarUnitStateMove::_EnterState()
{
    AvatarUnit& unit = *masterUnit();
    _isTileEffectView = false;
    _isPreviewHidden = false;
    _enterTime = BattleClock::Now();
    _speed = 0;
    _startTile = unit.currentTile();
    _destData = nullptr;
    TileSearcher::RestoreMoveSearchData(_destDataList);
    _attackTileList.clear();
    TileSearcher* board = Board();
    if (board == nullptr || _startTile == nullptr)
    {
        SetComplete();
        return;
    }
    board->ResetAttackRandomValue();
    const AvatarAttackFlag flag = SearchFlag(unit.NextReservationState());

    // A card without its patterns neither moves nor attacks.
    TileCollection* attack = unit.aiAtkTileCollection();
    if (attack != nullptr)
        board->GetAttackTile(attack, _startTile, &unit, flag, _attackTileList);
    // Something is in reach already: the unit stays, _destData remains null, and the updates only
    // show the preview before completing.
    if (!_attackTileList.empty())
        return;

    TileCollection* move = unit.aiMoveTileCollection();
    if (move != nullptr)
        board->GetDestinationTile(*move, _startTile, unit.direction(), _destDataList);
    if (_destDataList.size() > 1)
    {
        // Shuffled because the loop below stops at the first candidate with a target; without it,
        // the search order would decide between equally good tiles.
        CommonUtil::Shufle(_destDataList);
        for (MoveSearchData* candidate : _destDataList)
        {
            if (attack != nullptr)
                board->GetAttackTile(attack, candidate->destTile, &unit, flag, _attackTileList);
            if (!_attackTileList.empty())
            {
                _destData = candidate;
                break;
            }
        }
        // No destination offers a target, so one is drawn at random. The index must stay below the
        // list size: 0 to 2 for three destinations.
        if (_destData == nullptr)
            _destData = _destDataList[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(_destDataList.size())))];
    }
    else if (_destDataList.size() == 1)
    {
        _destData = _destDataList.front();
        if (attack != nullptr)
            board->GetAttackTile(attack, _destData->destTile, &unit, flag, _attackTileList);
    }
    else
    {
        SetComplete();
    }
}

// Reached from the update when the preview time is over and from _ExitState when the state is left
// early; the flag makes the second call do nothing.
void AvatarUnitStateMove::_HidePreview()
{
    if (_isPreviewHidden)
        return;
    _isPreviewHidden = true;
    AvatarUnit& unit = *masterUnit();
    for (TileView* tile : _attackTileList)
    {
        if (tile->avatarOnTile() != nullptr)
            tile->avatarOnTile()->SetTargetedByJob(AIJobType::NONE);
    }
    if (_isTileEffectView)
        GameManager::instance().screen().HideMovePreview(unit, _attackTileList);
}

void AvatarUnitStateMove::_UpdateState()
{
    // Nothing to show and nowhere to go: _EnterState has already completed the state.
    if (_destData == nullptr && _attackTileList.empty())
        return;
    AvatarUnit& unit = *masterUnit();
    IBattleScreen& screen = GameManager::instance().screen();
    if (BattleClock::Now() - _enterTime < SHOW_NAVI_ROUTE_TIME)
    {
        // The preview is sent to the screen once, on the first update; later frames inside the
        // preview time just wait.
        if (!_isTileEffectView)
        {
            _isTileEffectView = true;
            for (TileView* tile : _attackTileList)
            {
                if (tile->avatarOnTile() != nullptr)
                    tile->avatarOnTile()->SetTargetedByJob(unit.GetJobType());
            }
            const TileView* end = _destData != nullptr && !_destData->routeTileList.empty()
                                      ? _destData->routeTileList.back()
                                      : nullptr;
            screen.ShowMovePreview(unit, _startTile, end, _attackTileList);
        }
        return;
    }
    if (!_isPreviewHidden)
    {
        _HidePreview();
        screen.PlayLoopSound(MOVE_SOUND_ID);
        _isSoundPlaying = true;
    }
    // The unit found its targets from its own tile, so the state ends after the preview without a
    // walk.
    if (_destData == nullptr)
    {
        SetComplete();
        return;
    }
    if (StepWalk(unit, *_startTile, *_destData->destTile, _speed))
    {
        // The old tile lets go before the new one takes the unit, so the two never list it at
        // once.
        _startTile->ChangeAvatarOnTile(nullptr);
        _destData->destTile->ChangeAvatarOnTile(&unit);
        // Cleared only after the last use of destTile and before the entries return to the pool.
        _destData = nullptr;
        TileSearcher::RestoreMoveSearchData(_destDataList);
        SetComplete();
    }
}

void AvatarUnitStateMove::_ExitState()
{
    if (_isTileEffectView)
        _HidePreview();
    // The flag ties each stop to an earlier start, so leaving during the preview does not stop a
    // loop that never began.
    if (_isSoundPlaying)
    {
        GameManager::instance().screen().StopLoopSound(MOVE_SOUND_ID);
        _isSoundPlaying = false;
    }
}

void AvatarUnitStateBonusMove::_Initialize()
{
    // One tile straight ahead.
    static constexpr std::array<int, 9> FRONT_PATTERN = {0, 0, 0, 9, 1, 0, 0, 0, 0};
    const ConstTable* constTable = TableManager::instance().constTable();
    const int sizeX = constTable != nullptr ? constTable->tileCollectionSizeX() : 0;
    const int sizeY = constTable != nullptr ? constTable->tileCollectionSizeY() : 0;
    _frontTileCollection.Initialize(FRONT_PATTERN, sizeX, sizeY);
}

void AvatarUnitStateBonusMove::_UnInitialize()
{
    TileSearcher::RestoreMoveSearchData(_destDataList);
    _destTile = nullptr;
}

void AvatarUnitStateBonusMove::_EnterState()
{
    AvatarUnit& unit = *masterUnit();
    _speed = 0;
    _startTile = unit.currentTile();
    _destTile = nullptr;
    TileSearcher::RestoreMoveSearchData(_destDataList);
    TileSearcher* board = Board();
    // Only free steps the board search accepts for this pattern are listed; an empty result, like
    // a missing board or tile, ends the state without moving.
    if (board != nullptr && _startTile != nullptr && _frontTileCollection.isValid())
        board->GetDestinationTile(_frontTileCollection, _startTile, unit.direction(), _destDataList);
    if (_destDataList.empty())
    {
        SetComplete();
        return;
    }
    // The tile pointer is kept on its own, so the updates do not need the pooled search entry it
    // came from.
    _destTile = _destDataList.front()->destTile;
}

void AvatarUnitStateBonusMove::_UpdateState()
{
    if (_destTile == nullptr || _startTile == nullptr)
        return;
    AvatarUnit& unit = *masterUnit();
    if (StepWalk(unit, *_startTile, *_destTile, _speed))
    {
        _startTile->ChangeAvatarOnTile(nullptr);
        _destTile->ChangeAvatarOnTile(&unit);
        SetComplete();
    }
}

void AvatarUnitStateBonusMove::_ExitState()
{
    _destTile = nullptr;
    TileSearcher::RestoreMoveSearchData(_destDataList);
}

} // namespace mf
