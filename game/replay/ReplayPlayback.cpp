/*
 * Feeds a recorded battle's inputs into the live battle, one per call at most, through the same
 * card board and buttons the player uses. Advance first decides whether the battle can take an
 * input now, then compares the next input's turn with the battle's, and _Apply carries it out.
 * _next moves on only after an applied input, so waiting repeats nothing and skips nothing. Any
 * disagreement between recording and battle becomes an error that stays.
 */
#include "game/replay/ReplayPlayback.h"

#include "battle/AvatarUnit.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/TileSearcher.h"
#include "battle/TileView.h"
#include "battle/TurnLogic.h"
#include "battle/view/GameScene.h"
#include "battle/view/UILayerGame.h"
#include "battle/view/UILayerGameUI.h"
#include "battle/view/UIWaitingCardBoardView.h"
#include "game/sim/SimPolicy.h"

#include <fmt/format.h>

namespace mf
{

using formats::ReplayInput;
using formats::ReplayInputType;

// The stored text is also the failed state: once it is set, Advance returns FAILED at its first
// test and touches the battle no more.
ReplayPlayback::Step ReplayPlayback::_Fail(std::string error_)
{
    _error = std::move(error_);
    return Step::FAILED;
}

ReplayPlayback::Step ReplayPlayback::Advance(GameScene& scene_)
{
    if (!_error.empty())
        return Step::FAILED;
    // Tutorial pages are dealt with before any other test, and a call that turned one applies no
    // input.
    if (sim::PageThroughTutorial())
        return Step::WAITING;
    const GameLogicAbstract* logic = GameManager::instance().gameLogic();
    if (!scene_.isStarted() || logic == nullptr || logic->turnLogic() == nullptr)
        return Step::WAITING;
    if (logic->currentStateType() != GameLogicStateType::IN_GAME)
    {
        // The order of the enum matters here: states below IN_GAME are the battle still starting,
        // those above it the battle over.
        if (logic->currentStateType() < GameLogicStateType::IN_GAME)
            return Step::WAITING;
        // A battle that ends early has diverged from the recording. With 40 inputs and _next at
        // 37, the message reports 3 of 40 still to come.
        if (_next < _replay.inputs.size())
            return _Fail(fmt::format("the battle ended at turn {0} with {1} of {2} inputs still to come",
                                     logic->turnLogic()->turnNumber(), _replay.inputs.size() - _next,
                                     _replay.inputs.size()));
        return Step::ENDED;
    }
    if (!sim::IsReadyForInput(scene_))
        return Step::WAITING;
    const int turn = logic->turnLogic()->turnNumber();
    // The battle is waiting for the player and nothing is left to give it, so waiting on would
    // never end.
    if (_next >= _replay.inputs.size())
        return _Fail(fmt::format("the inputs end at turn {0} while the battle goes on", turn));
    const ReplayInput& input = _replay.inputs[_next];
    const auto phase = static_cast<std::uint8_t>(TurnLogicStateType::PLAYER_TURN);
    // Inputs are applied only in the player's turn, so one marked for turn 5 when the battle is at
    // turn 7, or for turn 7 in another phase, can no longer be applied.
    if (input.turn < static_cast<std::uint32_t>(turn) ||
        (input.turn == static_cast<std::uint32_t>(turn) && input.phase != phase))
        return _Fail(fmt::format("input {0} ({1}) was made at turn {2} phase {3}, which the battle never "
                                 "reached (it is at turn {4}, the player's turn)",
                                 _next, formats::ReplayInputTypeName(input.type), input.turn, input.phase,
                                 turn));
    // With the battle at turn 5 and the next input for turn 6, no recorded input would end turn 5.
    // This is a failure and not a wait, because the turn would stay open.
    if (input.turn > static_cast<std::uint32_t>(turn))
        return _Fail(
            fmt::format("input {0} ({1}) is for turn {2}, but turn {3} waits for the player to end it", _next,
                        formats::ReplayInputTypeName(input.type), input.turn, turn));
    const Step step = _Apply(scene_, input);
    if (step == Step::INPUT)
        ++_next;
    return step;
}

// Relies on Advance having found the scene started, the logic present and the battle ready. Each
// case tests its own conditions before it acts, so a refused input leaves the battle unchanged.
ReplayPlayback::Step ReplayPlayback::_Apply(GameScene& scene_, const ReplayInput& input_)
{
    UILayerGameUI& gameUI = *scene_.gameUILayer();
    UIWaitingCardBoardView& board = *gameUI.waitingCardBoardView();
    TileSearcher& tiles = scene_.field().tileSearcher();
    const GameLogicAbstract& logic = *GameManager::instance().gameLogic();
    const std::string what = fmt::format("input {0} ({1}) at turn {2}", _next,
                                         formats::ReplayInputTypeName(input_.type), input_.turn);
    switch (input_.type)
    {
    case ReplayInputType::CARD_DROP:
    {
        const std::vector<CardView*>& hand = board.useCardViewList();
        // The slot is a position in the hand as it is now, so it fits only if all earlier inputs
        // had the same effect as in the recording.
        if (input_.slot >= hand.size())
            return _Fail(fmt::format("{0}: the hand holds {1} cards, there is no slot {2}", what, hand.size(),
                                     input_.slot));
        TileView* tile = tiles.GetTile(input_.x, input_.y);
        if (tile == nullptr || tile->CanSpawn(TileType::PLAYER_SPAWNER, false) != SpawnResultType::POSSIBLE)
            return _Fail(
                fmt::format("{0}: no card can be played on tile ({1}, {2}) now", what, input_.x, input_.y));
        // The board takes a world position, as from a dragged card, so the tile is turned back
        // into one.
        board.DropCard(*hand[input_.slot], scene_.gameLayer()->TileWorldPosition(*tile));
        return Step::INPUT;
    }
    case ReplayInputType::MP_POINT:
        // A press needs at least 1 MP, a free place in the hand and no card in motion; all-merge
        // below needs the opposite, a full hand, but also one at rest.
        if (logic.currentMp() < 1.0f || board.IsFullCard() || board.IsPlayingCardMotion())
            return _Fail(fmt::format("{0}: the MP gauge takes no press now", what));
        if (gameUI.mpView() == nullptr)
            return _Fail(fmt::format("{0}: the battle has no MP gauge", what));
        gameUI.mpView()->OnClickPoint();
        return Step::INPUT;
    case ReplayInputType::ALL_MERGE:
        if (!board.IsFullCard() || board.IsPlayingCardMotion())
            return _Fail(fmt::format("{0}: all-merge needs a full hand at rest", what));
        board.OnClickAllMerge();
        return Step::INPUT;
    case ReplayInputType::BUFF:
    {
        const TileView* tile = tiles.GetTile(input_.x, input_.y);
        // An input off the field gives no tile and so no unit, and ends in the same error as a
        // tile without a unit.
        AvatarUnit* unit = tile != nullptr ? tile->avatarOnTile() : nullptr;
        if (unit == nullptr || !unit->unitBuff().CanPressBuffButton())
            return _Fail(fmt::format("{0}: no unit on tile ({1}, {2}) has a buff button to press", what,
                                     input_.x, input_.y));
        unit->unitBuff().PressBuffButton();
        return Step::INPUT;
    }
    case ReplayInputType::FLIP:
        gameUI.OnClickCardFlip();
        return Step::INPUT;
    case ReplayInputType::END_TURN:
        gameUI.OnClickEndTurn();
        return Step::INPUT;
    }
    // Every case above returns, so only a type value that matches none of them gets here.
    return _Fail(fmt::format("{0}: not an input type", what));
}

} // namespace mf
