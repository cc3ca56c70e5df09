/*
 * Moves a fixed set of pooled card views in and out of a row. RegisterCard fills a queue;
 * _RegisterRoutine places its cards one by one, then starts _MergeRoutine, which repeats
 * _MergeProgress until no neighbours fit. Both routines wait frame by frame on flags that the
 * tween callbacks lower. Once initialized, a pooled view sits either in _cardViewPoolQueue or in
 * _useCardViewList, and RestoreCard is the way back to the pool. Playing a card and the all-merge
 * button end by starting these same routines again, and both are recorded for the replay.
 */
#include "battle/view/UIWaitingCardBoardView.h"

#include "app/SoundManager.h"
#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/TileView.h"
#include "battle/TurnLogic.h"
#include "battle/view/CardView.h"
#include "engine/core/Random.h"
#include "engine/routine/Waits.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "ui/UIBuilder.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UIManager.h"
#include "ui/UISimpleLabelView.h"

#include <algorithm>

namespace mf
{

// Builds only the fixed widgets. The card views wait for _Initialize, because their number comes
// from the constants table. Returns null when the root object can't be made.
UIWaitingCardBoardView* UIWaitingCardBoardView::Create(engine::Object* parent_,
                                                       const engine::Vector3& position_)
{
    engine::Object* object = UIBuilder::Object("WaitingCardBoard", parent_, position_);
    if (object == nullptr)
        return nullptr;
    UIBuilder::Sprite(*object, "Panel_Ingame_CardBoard", 880, CardView::HEIGHT + 28)->SetDepth(0);
    auto* board = object->AddComponent<UIWaitingCardBoardView>();
    board->_cardGrid = UIBuilder::Object("CardGrid", object);
    // At the panel's right end, clear of the five slots and of the end-turn button beside the panel.
    board->_allMergeButton =
        UIBuilder::Button(object, "AllMerge", "", {ALL_MERGE_X, 0, 0}, 100, 100, UIColors::GOLD);
    // The button is created without text, and _OnRefresh fills it in. Wrapping and shrinking keep
    // a long text inside the 100 by 100 button.
    if (toolkit::Label* label = board->_allMergeButton->label())
    {
        label->SetMultiLine(true);
        label->SetOverflow(toolkit::Overflow::SHRINK_CONTENT);
    }
    return board;
}

void UIWaitingCardBoardView::_Initialize()
{
    const ConstTable* constTable = TableManager::instance().constTable();
    // A missing table or a negative count gives 0. IsFullCard is then true from the start (0 >=
    // 0), so no card is ever placed.
    limitCardCount = constTable != nullptr ? std::max(0, constTable->waitingCardQueCount()) : 0;
    _cardViewPoolQueue.clear();
    _useCardViewList.clear();
    _registerCardDataQueue.clear();
    _mergeCardQueue.clear();
    engine::Object* grid = _cardGrid.Get();
    for (int i = 0; i < limitCardCount && grid != nullptr; ++i)
    {
        CardView* card = CardView::Create(grid);
        card->Initialize();
        // The id is the view's number in the pool, not its place in the row; the two drift apart
        // as views are recycled.
        card->SetUniqueID(i);
        card->SetBoard(this);
        card->GetObject().SetActive(false);
        _cardViewPoolQueue.push_back(card);
    }
    if (grid != nullptr)
    {
        // One extra view outside the pool, which flies in for an arriving card while the real one
        // waits unseen in its slot. It hangs on the board, not the grid, yet is given slot
        // positions measured in the grid, so the two must share an origin. Without drag and
        // collider it can't be picked up on the way.
        CardView* spare = CardView::Create(&GetObject());
        spare->Initialize();
        spare->SetDragAndDrop(false);
        spare->SetActiveCollider(false);
        spare->GetObject().SetActive(false);
        _tweenCardView = spare;
    }
    if (_allMergeButton != nullptr)
    {
        _allMergeButton->GetObject().SetActive(false);
        if (toolkit::Button* button = _allMergeButton->button())
            button->onClick().Add([this] { OnClickAllMerge(); });
    }
    isCompleteRegister = true;
    isCompleteMerge = true;
}

void UIWaitingCardBoardView::_UnInitialize()
{
    // The routines go first, since on their next step they would use the lists cleared below.
    // Emptying the hooks also lets go of whatever their lambdas captured.
    _StopRoutine(_registerRoutine);
    _StopRoutine(_mergeRoutine);
    _registerCardDataQueue.clear();
    _mergeCardQueue.clear();
    _useCardViewList.clear();
    _cardViewPoolQueue.clear();
    _hooks = {};
}

// Takes the handle by reference to reset it too. It is also called with handles that are already
// empty, as on the first RegisterCard.
void UIWaitingCardBoardView::_StopRoutine(engine::RoutineHandle& handle_)
{
    StopRoutine(handle_);
    handle_ = {};
}

bool UIWaitingCardBoardView::IsFullCard() const
{
    return static_cast<int>(_useCardViewList.size()) >= limitCardCount;
}

bool UIWaitingCardBoardView::IsPlayingCardMotion() const
{
    // The two tween flags cover single moves; the two completion flags also cover the pauses
    // between them, when nothing is moving but the row may still change.
    return _isPlayTweeningRegisterCard || _isPlayTweeningMerge || !isCompleteRegister || !isCompleteMerge;
}

bool UIWaitingCardBoardView::isAllMergeShown() const
{
    return _allMergeButton != nullptr && _allMergeButton->GetObject().activeSelf();
}

void UIWaitingCardBoardView::RegisterCard(CardData* cardData_)
{
    RegisterCard(std::vector<CardData*>{cardData_});
}

void UIWaitingCardBoardView::RegisterCard(const std::vector<CardData*>& cards_)
{
    // The list replaces the queue and is not appended to it: cards of an earlier call that have no
    // slot yet are dropped.
    _registerCardDataQueue.assign(cards_.begin(), cards_.end());
    _StopRoutine(_registerRoutine);
    _registerRoutine = StartRoutine(_RegisterRoutine());
}

engine::Routine UIWaitingCardBoardView::_RegisterRoutine()
{
    SetActiveDragCard(false);
    isCompleteRegister = false;
    // Stops at a full row even if cards are left. With a limit of 5 and three cards held, four new
    // ones fill two slots and the other two stay in the queue until the next call replaces it.
    while (!IsFullCard() && !_registerCardDataQueue.empty())
    {
        CardData* card = _registerCardDataQueue.front();
        _registerCardDataQueue.pop_front();
        _PlaceCard(card);
        // One arrival at a time: there is a single flying view, and its callback reveals whichever
        // card is last in the row.
        while (_isPlayTweeningRegisterCard)
        {
            engine::NextFrame next;
            co_await next;
        }
    }
    engine::Seconds settle(REGISTER_END_WAIT);
    co_await settle;
    isCompleteRegister = true;
    SetActiveDragCard(true);
    StartMerge();
    // The button is decided only after merging, because merges free slots: a full row of 5 with
    // one pair ends as 4 and must not offer the swap.
    while (!isCompleteMerge)
    {
        engine::NextFrame next;
        co_await next;
    }
    if (_allMergeButton != nullptr)
        _allMergeButton->GetObject().SetActive(IsFullCard());
    _registerRoutine = {};
}

void UIWaitingCardBoardView::_PlaceCard(CardData* cardData_)
{
    // A null card or an empty pool is skipped without raising the tween flag, so the routine goes
    // straight on to the next card.
    if (_cardViewPoolQueue.empty() || cardData_ == nullptr)
        return;
    CardView* card = _cardViewPoolQueue.front();
    _cardViewPoolQueue.pop_front();
    card->GetObject().SetLocalScale(engine::Vector3::One());
    card->GetObject().SetActive(true);
    // A recycled view keeps its old place among the grid's children; moving it to the end keeps
    // the child order in step with the row.
    card->GetObject().SetSiblingIndex(card->GetObject().parent()->childCount() - 1);
    card->ResetData(cardData_);
    card->SetDragAndDrop(true);
    // Hidden, but already part of the row, so the slot is taken while the spare view flies towards
    // it.
    card->SetAlpha(0);
    _useCardViewList.push_back(card);
    _Layout();

    CardView* spare = _tweenCardView.Get();
    // With no flying view there is no callback to lower the flag, so the card is shown at once and
    // the flag is never raised.
    if (spare == nullptr)
    {
        card->SetAlpha(1);
        return;
    }
    _isPlayTweeningRegisterCard = true;
    // Read only after _Layout above has put the card in its slot. Slots lie at y 0, so the flight
    // starts one card height plus 20 below.
    const engine::Vector3 slot = card->GetObject().localPosition();
    const engine::Vector3 from{slot.x, slot.y - ARRIVAL_DROP - CardView::HEIGHT, slot.z};
    spare->GetObject().SetActive(true);
    spare->ResetData(cardData_);
    spare->GetObject().SetLocalPosition(from);
    spare->TweenPos(from, slot, ARRIVAL_TIME, 0,
                    [this]
                    {
                        if (CardView* spareView = _tweenCardView.Get())
                            spareView->GetObject().SetActive(false);
                        if (!_useCardViewList.empty())
                            _useCardViewList.back()->SetAlpha(1);
                        // Lowered last: it is what lets _RegisterRoutine place the next card.
                        _isPlayTweeningRegisterCard = false;
                    });
}

void UIWaitingCardBoardView::StartMerge()
{
    _StopRoutine(_mergeRoutine);
    _mergeRoutine = StartRoutine(_MergeRoutine());
}

engine::Routine UIWaitingCardBoardView::_MergeRoutine()
{
    SetActiveDragCard(false);
    isCompleteMerge = false;
    // Each round makes one merge and then scans again from the left, so chains resolve by
    // themselves. Grades 1, 1, 2 of one group become 2, 2 and then 4, provided CanMerge accepts
    // both steps.
    while (_MergeProgress())
    {
        while (_isPlayTweeningMerge)
        {
            engine::NextFrame next;
            co_await next;
        }
        engine::Seconds pause(MERGE_INTERVAL);
        co_await pause;
    }
    isCompleteMerge = true;
    SetActiveDragCard(true);
    _mergeRoutine = {};
}

// Starts the leftmost possible merge and returns true while it is still moving; false means no
// neighbours fit. Writing i + 1 < size() keeps an empty row from underflowing the unsigned size.
bool UIWaitingCardBoardView::_MergeProgress()
{
    for (std::size_t i = 0; i + 1 < _useCardViewList.size(); ++i)
    {
        CardView* left = _useCardViewList[i];
        CardView* right = _useCardViewList[i + 1];
        if (!left->CanMerge(right->currentCardData()))
            continue;
        // The order matters: the first view stays and is upgraded, the last is used up, and
        // _Layout leaves that last one alone while it slides.
        _mergeCardQueue = {left, right};
        _isPlayTweeningMerge = true;
        right->TweenPos(right->GetObject().localPosition(), left->GetObject().localPosition(),
                        MERGE_MOVE_TIME, MERGE_MOVE_DELAY,
                        [this]
                        {
                            // _UnInitialize empties this queue, and a tween that ends after that
                            // finds no pair and only resets the flag.
                            if (_mergeCardQueue.size() == 2)
                            {
                                CardView* into = _mergeCardQueue[0];
                                CardView* from = _mergeCardQueue[1];
                                if (_hooks.playEffect)
                                    _hooks.playEffect(MERGE_AFTER_FX_ID, into->GetObject(), 1.0f);
                                UpgradeCard(*into, *from);
                                RestoreCard(*from);
                            }
                            _mergeCardQueue.clear();
                            _isPlayTweeningMerge = false;
                        });
        if (_hooks.playEffect)
        {
            _hooks.playEffect(MERGE_BEFORE_FX_ID, left->GetObject(), 0.5f);
            _hooks.playEffect(MERGE_BEFORE_FX_ID, right->GetObject(), 0.5f);
        }
        SoundManager::instance().PlaySound(MERGE_SOUND_ID);
        return true;
    }
    return false;
}

// The grades add up, so two cards of grade 1 ask the left card's group for grade 2. The left view
// takes the new data in place and keeps its slot.
void UIWaitingCardBoardView::UpgradeCard(CardView& cardView_, CardView& sourceCardView_)
{
    const CardData* into = cardView_.currentCardData();
    const CardData* from = sourceCardView_.currentCardData();
    if (into == nullptr || from == nullptr || into->cardGroupData() == nullptr)
        return;
    // The merged grade comes from the inventory; without that card the left one stays as it was.
    if (CardData* upgraded =
            into->cardGroupData()->GetCard(into->cardInfo()->grade() + from->cardInfo()->grade()))
        cardView_.ResetData(upgraded);
}

void UIWaitingCardBoardView::RestoreCard(CardView& cardView_)
{
    // A view that is not in the row is ignored. Otherwise a second restore would put it in the
    // pool twice, and it would be handed out for two cards.
    const auto found = std::find(_useCardViewList.begin(), _useCardViewList.end(), &cardView_);
    if (found == _useCardViewList.end())
        return;
    // Removed before _Layout, so the cards to its right close the gap.
    _useCardViewList.erase(found);
    cardView_.GetObject().SetLocalPosition({});
    cardView_.GetObject().SetActive(false);
    cardView_.SetAlpha(1);
    _cardViewPoolQueue.push_back(&cardView_);
    _Layout();
}

void UIWaitingCardBoardView::SetActiveDragCard(bool isDrag_)
{
    for (CardView* card : _useCardViewList)
        card->SetActiveCollider(isDrag_);
}

void UIWaitingCardBoardView::SetFlipCard(bool isFlip_)
{
    // Flips only the cards on the wrong side: with true those showing their front, with false
    // those showing their back.
    for (CardView* card : _useCardViewList)
        if (card->isFront() == isFlip_)
            card->FlipCard();
}

void UIWaitingCardBoardView::SetActiveSpawnTip(bool active_)
{
    if (_hooks.setActiveSpawnTip)
        _hooks.setActiveSpawnTip(active_);
}

void UIWaitingCardBoardView::DropCard(CardView& card_, const engine::Vector3& dropped_)
{
    TileView* tile = _hooks.tileAt ? _hooks.tileAt(dropped_) : nullptr;
    GameLogicAbstract* logic = GameManager::instance().gameLogic();
    if (tile != nullptr && logic != nullptr)
    {
        switch (tile->CanSpawn(TileType::PLAYER_SPAWNER, false))
        {
        case SpawnResultType::IMPOSSIBLE_NOT_ENOUGH_MP:
            UILayerMessagePopup::OpenOneButton(StringTable::Get(NOT_ENOUGH_MP_STRING_ID), nullptr);
            break;
        case SpawnResultType::POSSIBLE:
        {
            // The replay stores the card's index in the row, so it has to be looked up before the
            // card is played and the row closes up.
            const auto slot = std::find(_useCardViewList.begin(), _useCardViewList.end(), &card_);
            GameManager::instance().replayRecorder().Record(formats::ReplayInputType::CARD_DROP,
                                                            static_cast<int>(slot - _useCardViewList.begin()),
                                                            tile->tileX(), tile->tileY());
            logic->AddMp(-1.0f);
            tile->OnSpawn(card_.currentCardData());
            // With a hook set, the board leaves the view in the row, and the hook has to bring it
            // back through RestoreCard.
            if (_hooks.onSpawn)
                _hooks.onSpawn(card_);
            else
                RestoreCard(card_);
            // Taking a card out can make two matching cards neighbours: A, B, A becomes A, A.
            StartMerge();
            break;
        }
        default:
            break;
        }
    }
    // Runs after a refused drop as well, so that the board's _OnRefresh can lay the row out again
    // and return the dragged card to its slot.
    UIManager::instance().RefreshAllUILayer();
}

void UIWaitingCardBoardView::OnClickAllMerge()
{
    // Waiting for all motion to end means no tween or merge still holds a view when the row is
    // emptied below.
    if (!IsFullCard() || IsPlayingCardMotion())
        return;
    GameManager::instance().replayRecorder().Record(formats::ReplayInputType::ALL_MERGE);
    // Empties the row from the right. RestoreCard erases from the vector and so invalidates the
    // iterator, which is why it is fetched anew each round; the loop ends when the row is empty.
    for (auto it = _useCardViewList.rbegin(); it != _useCardViewList.rend();)
    {
        CardView* card = *it;
        ++it;
        RestoreCard(*card);
        it = _useCardViewList.rbegin();
    }
    if (_allMergeButton != nullptr)
        _allMergeButton->GetObject().SetActive(false);
    const GameLogicAbstract* logic = GameManager::instance().gameLogic();
    const TurnLogic* turns = logic != nullptr ? logic->turnLogic() : nullptr;
    const ConstTable* constTable = TableManager::instance().constTable();
    const int maxGrade = constTable != nullptr ? constTable->maxGrade() : 0;
    _allMergeAddCardList.clear();
    if (turns != nullptr && !turns->playerCardDeckList().empty())
    {
        const std::vector<CardData*>& deck = turns->playerCardDeckList();
        // Range leaves out its upper end, as the deck index below also relies on, so this gives 1
        // or 2 cards.
        const int count = 1 + engine::Random::Range(0, 2);
        for (int i = 0; i < count; ++i)
        {
            const CardData* drawn =
                deck[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(deck.size())))];
            // The drawn card only picks the group; the card handed out is that group's one of the
            // highest grade. If there is none, the draw is skipped and fewer cards arrive. The
            // same deck card may be drawn twice.
            CardData* top =
                drawn->cardGroupData() != nullptr ? drawn->cardGroupData()->GetCard(maxGrade) : nullptr;
            if (top != nullptr)
                _allMergeAddCardList.push_back(top);
        }
    }
    // Called even with an empty list, so the routine still runs through and settles the button's
    // state.
    RegisterCard(_allMergeAddCardList);
}

// Centres count_ slots on x 0. With 5 slots, indices 0 to 4 lie at -2, -1, 0, 1 and 2 steps, a
// step being a card's width plus 12.
engine::Vector3 UIWaitingCardBoardView::SlotPosition(int index_, int count_) const
{
    const float step = CardView::WIDTH + CARD_SPACING;
    return {(static_cast<float>(index_) - static_cast<float>(count_ - 1) * 0.5f) * step, 0, 0};
}

void UIWaitingCardBoardView::_Layout()
{
    // Slots are counted from the limit, not from the cards held, so a short row fills from the
    // left and doesn't recentre. The card sliding into a merge is skipped, or a refresh would pull
    // it back.
    for (std::size_t i = 0; i < _useCardViewList.size(); ++i)
        if (_mergeCardQueue.empty() || _useCardViewList[i] != _mergeCardQueue.back())
            _useCardViewList[i]->GetObject().SetLocalPosition(
                SlotPosition(static_cast<int>(i), limitCardCount));
}

void UIWaitingCardBoardView::_OnRefresh()
{
    _Layout();
    if (_allMergeButton != nullptr)
        _allMergeButton->SetText(StringTable::Get(ALL_MERGE_STRING_ID));
    // While a routine runs the button is left alone, since _RegisterRoutine decides it at its end.
    if (_allMergeButton != nullptr && isCompleteRegister && isCompleteMerge)
        _allMergeButton->GetObject().SetActive(IsFullCard());
}

} // namespace mf
