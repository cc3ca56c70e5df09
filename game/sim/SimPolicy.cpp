/*
 * Chooses and performs one player action per call, through the same views and handlers the
 * interface uses. PlayTurnStep first clears tutorial layers, then waits until IsReadyForInput
 * allows a move, then tries all-merge, a card, a buff button and the end of the turn, in that
 * order. BestCard and PickSpawner supply the card and its tile; when either finds nothing, no card
 * can be played. Nothing is remembered between calls, so each frame decides afresh from the
 * current board.
 */
#include "game/sim/SimPolicy.h"

#include "battle/AvatarManager.h"
#include "battle/AvatarUnit.h"
#include "battle/CardData.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/TileSearcher.h"
#include "battle/TileView.h"
#include "battle/TurnLogic.h"
#include "battle/view/CardView.h"
#include "battle/view/GameScene.h"
#include "battle/view/UILayerGame.h"
#include "battle/view/UILayerGameUI.h"
#include "battle/view/UIWaitingCardBoardView.h"
#include "tables/CharacterCardTable.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UILayerTutorialPopup.h"
#include "ui/UIManager.h"

#include <limits>

namespace mf::sim
{

std::optional<SimPolicy> ParsePolicy(std::string_view text_)
{
    if (text_ == "simple")
        return SimPolicy::SIMPLE;
    if (text_ == "all-merge")
        return SimPolicy::ALL_MERGE;
    return std::nullopt;
}

// The names are the ones ParsePolicy accepts, so a printed policy can be read back.
const char* PolicyName(SimPolicy policy_)
{
    return policy_ == SimPolicy::ALL_MERGE ? "all-merge" : "simple";
}

bool PageThroughTutorial()
{
    // The first stage's tutorial holds the battle until the player has paged through it and said
    // OK to its closing message.
    UIManager& ui = UIManager::instance();
    // The message is looked for first, so it is answered before a tutorial page that may be active
    // as well. An active layer returns true even when the cast finds no popup, which keeps
    // PlayTurnStep from acting behind it.
    if (ui.IsActiveLayer(UILayerType::MESSAGE_POPUP))
    {
        if (auto* popup = ui.GetLayerAs<UILayerMessagePopup>(UILayerType::MESSAGE_POPUP))
            popup->_OnClickOK();
        return true;
    }
    if (ui.IsActiveLayer(UILayerType::TUTORIAL_POPUP))
    {
        if (auto* tutorial = ui.GetLayerAs<UILayerTutorialPopup>(UILayerType::TUTORIAL_POPUP))
            tutorial->_OnClick();
        return true;
    }
    return false;
}

bool IsReadyForInput(GameScene& scene_)
{
    const GameLogicAbstract* logic = GameManager::instance().gameLogic();
    UILayerGameUI* gameUI = scene_.gameUILayer();
    // The board is null whenever gameUI is, so the test of board below also covers the call to
    // gameUI->isBlocked(). The order of the conditions matters, as the pointers are tested before
    // they are used.
    UIWaitingCardBoardView* board = gameUI != nullptr ? gameUI->waitingCardBoardView() : nullptr;
    return scene_.isStarted() && logic != nullptr && logic->turnLogic() != nullptr && board != nullptr &&
           logic->currentStateType() == GameLogicStateType::IN_GAME &&
           logic->turnLogic()->turnLogicState() == TurnLogicStateType::PLAYER_TURN &&
           board->IsCompleteRegisterAndMerge() && !gameUI->isBlocked();
}

SimAction PlayTurnStep(GameScene& scene_, SimPolicy policy_)
{
    if (PageThroughTutorial())
        return SimAction::TUTORIAL;
    if (!IsReadyForInput(scene_))
        return SimAction::NONE;
    UILayerGameUI* gameUI = scene_.gameUILayer();
    UIWaitingCardBoardView* board = gameUI->waitingCardBoardView();
    // The button shows on a full hand only, and pressing it hides it until the hand is full again.
    if (policy_ == SimPolicy::ALL_MERGE && board->isAllMergeShown())
    {
        board->OnClickAllMerge();
        return SimAction::ALL_MERGE;
    }
    // Null covers both a lack of room and a lack of MP, because CanSpawn answers for both.
    TileView* tile = PickSpawner(scene_.field().tileSearcher());
    CardView* card = BestCard(board->useCardViewList());
    if (tile == nullptr || card == nullptr)
    {
        // One press per call: with two buffers waiting, the turn ends on the third call at the
        // earliest. Each of those calls tries a card first, so one that has become playable goes
        // ahead of the next buff.
        for (AvatarUnit* unit : AvatarManager::instance().playerActiveUnitList())
        {
            AvatarUnitBuff& buff = unit->unitBuff();
            if (buff.CanPressBuffButton() && buff.CountBuffButtonReceivers() > 0)
            {
                buff.PressBuffButton();
                return SimAction::BUFF;
            }
        }
        gameUI->OnClickEndTurn();
        return SimAction::END_TURN;
    }
    // The drop a released drag makes over the tile.
    board->DropCard(*card, scene_.gameLayer()->TileWorldPosition(*tile));
    return SimAction::CARD;
}

CardView* BestCard(const std::vector<CardView*>& hand_)
{
    CardView* best = nullptr;
    long bestScore = std::numeric_limits<long>::min();
    for (CardView* view : hand_)
    {
        const CardData* card = view->currentCardData();
        if (card == nullptr)
            continue;
        // Packs three keys into one number: grade 3, attack 20 and HP 50 give 302050, ahead of
        // grade 2, attack 90 and HP 80 with 209080. The keys stay separate while HP is below 100
        // and attack below 1000.
        const long score =
            card->cardInfo()->grade() * 100000L + card->GetCurrentAttack() * 100L + card->GetCurrentHP();
        // Strictly greater, so the earlier of two equal cards stays.
        if (score > bestScore)
        {
            bestScore = score;
            best = view;
        }
    }
    return best;
}

TileView* PickSpawner(TileSearcher& board_)
{
    TileView* pick = nullptr;
    int pickDistance = std::numeric_limits<int>::max();
    for (TileView* tile : board_.playerSpawnTileList())
    {
        // Asked per tile, so a spawner that cannot take a unit now is passed over however near its
        // monster is.
        if (tile->CanSpawn(TileType::PLAYER_SPAWNER, false) != SpawnResultType::POSSIBLE)
            continue;
        // A row without monsters keeps the board's width, which no column index reaches. On a
        // board 9 wide, monsters at x 4 and 7 give 4, and an empty row gives 9.
        int distance = board_.tileCountX();
        for (int x = 1; x < board_.tileCountX(); ++x)
        {
            const TileView* other = board_.GetTile(x, tile->tileY());
            const AvatarUnit* unit = other != nullptr ? other->avatarOnTile() : nullptr;
            if (unit != nullptr && unit->IsMonster())
            {
                distance = x;
                // Columns are walked upwards from 1, so the first monster found is the nearest
                // one.
                break;
            }
        }
        // An empty row still beats the starting maximum, so a free spawner is found on a board
        // without monsters. Equal distances keep the earlier tile.
        if (distance < pickDistance)
        {
            pickDistance = distance;
            pick = tile;
        }
    }
    return pick;
}

} // namespace mf::sim
