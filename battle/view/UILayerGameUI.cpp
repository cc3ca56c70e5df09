/*
 * Builds the battle's on-screen controls and keeps them in step with the current game logic.
 * Create only assembles widgets; _Initialize later connects the clicks and hands the MP gauge its
 * card board, so presses have no effect before that. A refresh pulls MP, turn and wave numbers
 * afresh from GameManager, and the layer passes it down to the board, the gauge and the buff
 * panels. Clicks run the other way: they check the logic, record the input for replays where one
 * applies, and then change the logic or the display. The flip and speed flags live in the layer,
 * and the captions are derived from them.
 */
#include "battle/view/UILayerGameUI.h"

#include "app/SoundManager.h"
#include "app/TimeScaleManager.h"
#include "battle/AvatarManager.h"
#include "battle/AvatarUnit.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/TurnLogic.h"
#include "battle/view/CardView.h"
#include "battle/view/UILayerGameUITop.h"
#include "battle/view/UIWaitingCardBoardView.h"
#include "engine/core/Random.h"
#include "tables/ConstTable.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "toolkit/Tweens.h"
#include "ui/UIBuilder.h"
#include "ui/UIGameBuffView.h"
#include "ui/UIManager.h"
#include "ui/UIPanelExtension.h"
#include "ui/UISimpleLabelView.h"

#include <algorithm>
#include <fmt/format.h>

namespace mf
{

namespace
{
// A missing view or a view without a button is passed over, so callers need no checks of their
// own. Handlers are added to the button's list, which is why a second _Initialize must be preceded
// by Disconnect.
void Connect(UISimpleLabelView* view_, std::function<void()> action_)
{
    if (view_ != nullptr)
        if (toolkit::Button* button = view_->button())
            button->onClick().Add(std::move(action_));
}

// Clears the button's whole click list, not one particular handler, so anything else attached to
// the same button goes with it.
void Disconnect(UISimpleLabelView* view_)
{
    if (view_ != nullptr)
        if (toolkit::Button* button = view_->button())
            button->onClick().Clear();
}
} // namespace

// Lays out one socket button per point with a smaller fill sprite inside it. The positions given
// here are provisional, since _OnRefresh centres the row once it knows how many points the battle
// uses. A pointCount_ of 0 still gives a working gauge that has only its caption.
MpView* MpView::Create(engine::Object* parent_, const engine::Vector3& position_, int pointCount_)
{
    engine::Object* object = UIBuilder::Object("MpView", parent_, position_);
    if (object == nullptr)
        return nullptr;
    auto* view = object->AddComponent<MpView>();
    engine::Object* grid = UIBuilder::Object("MpGrid", object);
    view->_mpGrid = grid;
    for (int i = 0; i < pointCount_; ++i)
    {
        UISimpleLabelView* point =
            UIBuilder::Button(grid, "Mp" + std::to_string(i), "", {static_cast<float>(i) * POINT_PITCH, 0, 0},
                              POINT_SIZE, POINT_SIZE, UIColors::SEA);
        engine::Object* fill = UIBuilder::Object("Fill", &point->GetObject());
        toolkit::Sprite* fillSprite = UIBuilder::Sprite(*fill, "Icon_Mp", POINT_SIZE - 6, POINT_SIZE - 6,
                                                        toolkit::SpriteType::SIMPLE, {110, 190, 255, 255});
        fillSprite->SetDepth(6);
        // The fill goes in as the subSprite part, which is how _Initialize, _OnRefresh and
        // PointFill get hold of it again.
        UISimpleLabelView::Parts parts;
        parts.mainSprite = point->mainSprite();
        parts.label = point->label();
        parts.subSprite = fillSprite;
        point->SetParts(parts);
        view->_mpViews.push_back(point);
    }
    engine::Object* caption = UIBuilder::Object("Caption", object, {0, POINT_SIZE * 0.5f + 18, 0});
    view->_captionLabel = UIBuilder::Label(*caption, "", 24, POINT_PITCH * 5, 30, UIColors::CREAM);
    view->_captionLabel.Get()->SetAlignment(toolkit::Alignment::CENTER);
    view->_captionLabel.Get()->SetDepth(6);
    return view;
}

void MpView::SetCaption(const std::string& caption_)
{
    _caption = caption_;
    _RefreshCaption();
}

void MpView::_RefreshCaption()
{
    // The casts drop the fraction, so 2.7 MP reads as 2, matching the two points that can be
    // pressed at that amount. Without a running logic the caption shows 0 / 0.
    const GameLogicAbstract* logic = GameManager::instance().gameLogic();
    const int mp = logic != nullptr ? static_cast<int>(logic->currentMp()) : 0;
    const int maxMp = logic != nullptr ? static_cast<int>(logic->maxMp()) : 0;
    if (toolkit::Label* label = _captionLabel.Get())
        label->SetText(fmt::format("{0}  {1} / {2}", _caption, mp, maxMp));
}

void MpView::_Initialize()
{
    const GameLogicAbstract* logic = GameManager::instance().gameLogic();
    const int maxMp = logic != nullptr ? static_cast<int>(logic->maxMp()) : 0;
    _touchable.assign(_mpViews.size(), false);
    for (std::size_t i = 0; i < _mpViews.size(); ++i)
    {
        UISimpleLabelView* point = _mpViews[i];
        point->Initialize();
        point->index = static_cast<int>(i);
        Connect(point, [this] { OnClickPoint(); });
        // Fills start at zero scale because _OnRefresh grows only those it finds fully shrunk; the
        // first refresh therefore animates the starting MP into view.
        if (toolkit::Sprite* fill = point->subSprite())
            fill->GetObject().SetLocalScale({0, 0, 1});
        // More points may have been built than this battle's maximum allows, so the surplus is
        // hidden rather than removed.
        point->GetObject().SetActive(static_cast<int>(i) < maxMp);
    }
}

// Each point i stands for the stretch of MP from i to i + 1. With 2.5 MP and a maximum of 5,
// points 0 and 1 are filled completely and can be pressed, point 2 is filled to 0.5 and cannot,
// and points 3 and 4 are dark sockets.
void MpView::_OnRefresh()
{
    const GameLogicAbstract* logic = GameManager::instance().gameLogic();
    const float mp = logic != nullptr ? logic->currentMp() : 0.0f;
    const float maxMp = logic != nullptr ? logic->maxMp() : 0.0f;
    // Everything starts as not touchable, so empty points and points skipped for lack of a fill
    // sprite need no separate reset.
    _touchable.assign(_mpViews.size(), false);
    // Active points always run from index 0 without gaps, so their count is enough to centre the
    // row below. Five shown points sit from -88 to 88 in steps of 44, and four from -66 to 66.
    int shown = 0;
    for (std::size_t i = 0; i < _mpViews.size(); ++i)
    {
        UISimpleLabelView* point = _mpViews[i];
        const float index = static_cast<float>(i);
        point->GetObject().SetActive(maxMp > index);
        shown += maxMp > index ? 1 : 0;
        toolkit::Sprite* fill = point->subSprite();
        if (fill == nullptr)
            continue;
        engine::Object& fillObject = fill->GetObject();
        if (index < mp)
        {
            // The amount left above this point's index is capped at 1, so lower points stay full
            // however much MP lies above them. The grow tween begins only at zero scale, so a
            // refresh halfway through the growth does not restart it.
            fill->SetFillAmount(std::min(1.0f, mp - index));
            if (fillObject.localScale().x <= 0)
                toolkit::TweenScale::Begin(fillObject, FILL_TIME, engine::Vector3::One())->SetFrom({0, 0, 1});
            _touchable[i] = mp - index >= 1.0f;
        }
        else if (fillObject.localScale().x >= 1)
        {
            // Only the scale shrinks here; the fill amount keeps its last value, which PointFill
            // has to allow for.
            toolkit::TweenScale::Begin(fillObject, FILL_TIME, {0, 0, 1})->SetFrom(engine::Vector3::One());
        }
        if (toolkit::Button* button = point->button())
            button->SetIsEnabled(_touchable[i]);
        // An empty socket is dark; a full point is lit, so the count reads at a glance.
        if (toolkit::Sprite* socket = point->mainSprite())
            socket->SetAlpha(index < mp ? 1.0f : 0.45f);
    }
    // The points stay centred on the gauge.
    for (int i = 0; i < static_cast<int>(_mpViews.size()); ++i)
        _mpViews[static_cast<std::size_t>(i)]->GetObject().SetLocalPosition(
            {(static_cast<float>(i) - static_cast<float>(shown - 1) * 0.5f) * POINT_PITCH, 0, 0});
    _RefreshCaption();
}

// Answers from the flags of the last refresh, not from the live MP, so it can lag behind the logic
// until the gauge is refreshed. An index outside the row gives false.
bool MpView::IsPointTouchable(int index_) const
{
    return index_ >= 0 && index_ < static_cast<int>(_touchable.size()) &&
           _touchable[static_cast<std::size_t>(index_)];
}

float MpView::PointFill(int index_) const
{
    if (index_ < 0 || index_ >= static_cast<int>(_mpViews.size()))
        return 0;
    const toolkit::Sprite* fill = _mpViews[static_cast<std::size_t>(index_)]->subSprite();
    const GameLogicAbstract* logic = GameManager::instance().gameLogic();
    const float mp = logic != nullptr ? logic->currentMp() : 0.0f;
    // An emptied point still carries its old fill amount, since _OnRefresh merely scales it away.
    // Comparing the index with the current MP first makes such a point report 0.
    return fill != nullptr && static_cast<float>(index_) < mp ? fill->fillAmount() : 0.0f;
}

// Trades one MP for a random card from the player's deck list. It makes no difference which point
// was pressed. The MP is tested again here because the buttons were enabled by an earlier refresh,
// and the press is refused while the board is full or still moving a played card, so no MP is
// spent without a card to register.
void MpView::OnClickPoint()
{
    GameLogicAbstract* logic = GameManager::instance().gameLogic();
    const TurnLogic* turns = logic != nullptr ? logic->turnLogic() : nullptr;
    if (logic == nullptr || turns == nullptr || cardBoard == nullptr || logic->currentMp() < 1.0f ||
        cardBoard->IsFullCard() || cardBoard->IsPlayingCardMotion() || turns->playerCardDeckList().empty())
        return;
    // Recording comes after the guards, so a refused press leaves no entry in the replay.
    GameManager::instance().replayRecorder().Record(formats::ReplayInputType::MP_POINT);
    logic->AddMp(-1.0f);
    // The deck is read by const reference and not reduced, so the same entry can be drawn again.
    // The earlier check for an empty deck guarantees that a valid index exists.
    const auto& deck = turns->playerCardDeckList();
    cardBoard->RegisterCard(
        deck[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(deck.size())))]);
    // The whole layer is refreshed rather than this gauge alone, because the card board has
    // changed as well.
    UIManager::instance().RefreshUILayer(UILayerType::GAME_UI);
}

// Only builds and places the widgets. Captions are left empty because they depend on the language
// and on state such as the flip and the speed; _RefreshTexts writes them. The result is null only
// when the root object cannot be made.
UILayerGameUI* UILayerGameUI::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("GameUILayer", parent_);
    if (object == nullptr)
        return nullptr;
    object->AddComponent<UIPanelExtension>();
    auto* layer = object->AddComponent<UILayerGameUI>();
    layer->_waitingCardBoardView = UIWaitingCardBoardView::Create(object, {-40, -262, 0});
    layer->_endTurnButton =
        UIBuilder::Button(object, "EndTurn", "", {565, -272, 0}, 140, 110, UIColors::CORAL);
    // Captions keep to one line at first and a long one gets smaller type, never a broken word; the
    // end-turn caption may take a second line between its words (see _RefreshTexts).
    if (toolkit::Label* label = layer->_endTurnButton->label())
    {
        label->SetMultiLine(false);
        label->SetOverflow(toolkit::Overflow::SHRINK_CONTENT);
    }
    layer->_deckButton = UIBuilder::Button(object, "Deck", "", {580, 322, 0}, 110, 50);
    layer->_pauseButton = UIBuilder::Button(object, "Pause", "", {480, 322, 0}, 70, 50);
    // The pause sign is drawn, not written: it reads the same in every language.
    for (const float x : {-8.0f, 8.0f})
        UIBuilder::Rect(*UIBuilder::Object("Bar", &layer->_pauseButton->GetObject(), {x, 0, 0}), 8, 24,
                        UIColors::WHITE)
            ->SetDepth(1);
    layer->_timeScaleToggle = UIBuilder::Button(object, "Speed", "", {380, 322, 0}, 110, 50);
    layer->_cardFlipView = UIBuilder::Button(object, "CardFlip", "", {-560, -200, 0}, 140, 56, UIColors::SEA);
    if (toolkit::Label* label = layer->_cardFlipView->label())
    {
        // Makes room for the side picture. Taking positions as centres, the 28-wide picture at -48
        // ends at -34, and the 96-wide label at 16 starts at -32, so the two do not overlap.
        label->GetObject().SetLocalPosition({16, 0, 0});
        label->SetSize(96, 44);
    }
    for (UISimpleLabelView* button : {layer->_deckButton, layer->_timeScaleToggle, layer->_cardFlipView})
        if (toolkit::Label* label = button->label())
        {
            label->SetMultiLine(false);
            label->SetOverflow(toolkit::Overflow::SHRINK_CONTENT);
        }
    toolkit::Sprite* flipSprite =
        UIBuilder::Sprite(*UIBuilder::Object("Side", &layer->_cardFlipView->GetObject(), {-48, 0, 0}),
                          FLIP_SPRITE_FACES, 28, 36);
    flipSprite->SetDepth(2);
    layer->_cardFlipSprite = flipSprite;
    const ConstTable* constTable = TableManager::instance().constTable();
    // The table decides how many points are built, held between 0 and 10, with none if the table
    // is absent. The battle's own maximum is applied later by hiding points; MP beyond the built
    // points appears only in the caption's numbers.
    const int points = constTable != nullptr ? std::clamp(constTable->maxMp(), 0, 10) : 0;
    // The gauge stands right of the hand, over the end-turn button, inside the screen.
    layer->_mpView = MpView::Create(object, {520, -180, 0}, points);

    engine::Object* counter = UIBuilder::Object("CountDownTurn", object, {0, 320, 0});
    UIBuilder::Sprite(*counter, "common_panel", 200, 72)->SetDepth(1);
    toolkit::Label* caption =
        UIBuilder::Label(*UIBuilder::Object("Caption", counter, {0, 18, 0}), "", 18, 190, 26);
    toolkit::Label* value =
        UIBuilder::Label(*UIBuilder::Object("Value", counter, {0, -12, 0}), "", 30, 190, 36);
    caption->SetDepth(2);
    value->SetDepth(2);
    auto* counterView = counter->AddComponent<UISimpleLabelView>();
    UISimpleLabelView::Parts parts;
    parts.label = caption;
    parts.valueLabel = value;
    counterView->SetParts(parts);
    layer->_countDownTurnView = counterView;

    // The two sides' buff panels share the second row, each under its own caption.
    layer->_playerGameBuffView = UIGameBuffView::Create(object, {-300, 258, 0}, true);
    layer->_monsterGameBuffView = UIGameBuffView::Create(object, {300, 258, 0}, false);

    // The touch blocker is invisible and lies at depth 900, far above the depths of 1 and 2 given
    // to the layer's own sprites and labels. It is built active, and _Initialize switches it off.
    engine::Object* block = UIBuilder::Object("Block", object);
    toolkit::TextureWidget* catcher = UIBuilder::TouchCatcher(*block, {0, 0, 0, 0});
    catcher->SetDepth(900);
    layer->_blockWidget = catcher;
    return layer;
}

void UILayerGameUI::_Initialize()
{
    Connect(_deckButton, [this] { OnClickDeck(); });
    Connect(_pauseButton, [this] { OnClickPause(); });
    Connect(_endTurnButton, [this] { OnClickEndTurn(); });
    Connect(_timeScaleToggle, [this] { OnClickTimeScale(); });
    Connect(_cardFlipView, [this] { OnClickCardFlip(); });
    _isFlip = true; // so that the first SetFlipCard(false) shows every face
    if (_waitingCardBoardView != nullptr)
        _waitingCardBoardView->Initialize();
    // The board has to be initialized before this call, which reaches into it. The call also
    // writes all captions through _RefreshTexts, including the gauge's, whose label exists from
    // Create on.
    SetFlipCard(false);
    // The blocker is switched off directly instead of through SetBlock(false), which would also
    // change the board's drag setting.
    if (toolkit::Widget* block = _blockWidget.Get())
        block->GetObject().SetActive(false);
    if (_mpView != nullptr)
    {
        // OnClickPoint refuses every press while cardBoard is null, so the gauge gets the board
        // before its points are connected.
        _mpView->cardBoard = _waitingCardBoardView;
        _mpView->Initialize();
        _mpView->OnActive();
    }
    if (_countDownTurnView != nullptr)
    {
        _countDownTurnView->Initialize();
        _countDownTurnView->OnActive();
    }
    _turnNumberSBB.reserve(4);
    if (_playerGameBuffView != nullptr)
    {
        _playerGameBuffView->SetData(true);
        _playerGameBuffView->Initialize();
    }
    if (_monsterGameBuffView != nullptr)
    {
        _monsterGameBuffView->SetData(false);
        _monsterGameBuffView->Initialize();
    }
}

// The handlers capture this layer, so they are removed here; that also lets a later _Initialize
// connect each of these buttons once instead of stacking a second handler.
void UILayerGameUI::_UnInitialize()
{
    for (UISimpleLabelView* view :
         {_deckButton, _pauseButton, _endTurnButton, _timeScaleToggle, _cardFlipView})
        Disconnect(view);
    if (_waitingCardBoardView != nullptr)
        _waitingCardBoardView->UnInitialize();
}

void UILayerGameUI::_OnActive()
{
    // The flag is read back from the manager, as the scale may have been set elsewhere. Any value
    // other than exactly 1 counts as on.
    _isTimeScaleOn = TimeScaleManager::instance().GetTimeScale() != 1.0f;
    for (UIGameBuffView* view : {_playerGameBuffView, _monsterGameBuffView})
        if (view != nullptr)
            view->OnActive();
    OnRefresh();
}

void UILayerGameUI::_OnRefresh()
{
    if (_waitingCardBoardView != nullptr)
        _waitingCardBoardView->OnRefresh();
    // SetDrawn only stores the flag, so after it is turned on again the skipped parts stay out of
    // date until the next refresh.
    if (!_isDrawn)
        return;
    if (_mpView != nullptr)
        _mpView->OnRefresh();
    for (UIGameBuffView* view : {_playerGameBuffView, _monsterGameBuffView})
        if (view != nullptr)
            view->OnRefresh();
    _RefreshCoundDown();
    _RefreshTexts();
}

void UILayerGameUI::_RefreshTexts()
{
    if (_endTurnButton != nullptr)
    {
        // The tall button holds a caption of several words ("Fin del turno") on two lines at its full
        // size; one without spaces (Japanese) stays on one line rather than break between its letters.
        const std::string caption = StringTable::Get(END_TURN_STRING_ID);
        if (toolkit::Label* label = _endTurnButton->label())
            label->SetMultiLine(caption.find(' ') != std::string::npos);
        _endTurnButton->SetText(caption);
    }
    if (_deckButton != nullptr)
        _deckButton->SetText(StringTable::Get(DECK_STRING_ID));
    // A replay speed takes precedence over the player's own toggle. With _speedShown at 1 the
    // button shows the normal caption even if the toggle is on; the toggle counts only at 0.
    if (_timeScaleToggle != nullptr)
        _timeScaleToggle->SetText(StringTable::Get(_speedShown == 4 ? SPEED_QUAD_STRING_ID
                                                   : _speedShown == 2 || (_speedShown == 0 && _isTimeScaleOn)
                                                       ? SPEED_DOUBLE_STRING_ID
                                                       : SPEED_NORMAL_STRING_ID));
    // The caption names the side that a press leads to, while the two sprite constants are chosen
    // by the present state. While flipped, the text is therefore FACES and the picture is
    // FLIP_SPRITE_FLIPPED.
    if (_cardFlipView != nullptr)
        _cardFlipView->SetText(StringTable::Get(_isFlip ? FACES_STRING_ID : FLIP_STRING_ID));
    if (toolkit::Sprite* sprite = _cardFlipSprite.Get())
        sprite->SetSpriteName(_isFlip ? FLIP_SPRITE_FLIPPED : FLIP_SPRITE_FACES);
    if (_mpView != nullptr)
        _mpView->SetCaption(StringTable::Get(MP_CAPTION_ID));
}

// Scenario mode shows the waves that remain, and every other mode shows the turn number under the
// ranking caption. Without a turn logic the counter keeps its last text.
void UILayerGameUI::_RefreshCoundDown()
{
    const GameLogicAbstract* logic = GameManager::instance().gameLogic();
    const TurnLogic* turns = logic != nullptr ? logic->turnLogic() : nullptr;
    if (_countDownTurnView == nullptr || turns == nullptr)
        return;
    const bool isScenario = logic->modeType() == GameModeType::SCENARIO;
    _turnNumberSBB = std::to_string(isScenario ? turns->GetRemainWave() : turns->turnNumber());
    _countDownTurnView->SetValueText(_turnNumberSBB);
    _countDownTurnView->SetValueLabelAlpha(1);
    _countDownTurnView->SetText(StringTable::Get(isScenario ? SCENARIO_CAPTION_ID : RANKING_CAPTION_ID));
}

// Blocking has two halves: the catcher covers the layer's widgets, and dragging is switched off on
// the board itself. Both have to change together, so callers should use this method rather than
// touch either one alone.
void UILayerGameUI::SetBlock(bool isBlock_)
{
    if (toolkit::Widget* block = _blockWidget.Get())
        block->GetObject().SetActive(isBlock_);
    if (_waitingCardBoardView != nullptr)
        _waitingCardBoardView->SetActiveDragCard(!isBlock_);
}

bool UILayerGameUI::isBlocked() const
{
    // The catcher's own active flag is the only record of the blocked state; if the widget is
    // gone, the layer counts as not blocked.
    return _blockWidget.Get() != nullptr && _blockWidget.Get()->GetObject().activeSelf();
}

void UILayerGameUI::SetFlipCard(bool isFlip_)
{
    // A unit should show its front exactly when isFlip_ is false, so one whose isFront() equals
    // isFlip_ is on the wrong side. With isFlip_ true, front-facing units are turned over and
    // those already turned are left alone, which makes repeated calls harmless.
    for (AvatarUnit* unit : AvatarManager::instance().GetTotalActiveFieldAvatarUnit())
        if (unit->isFront() == isFlip_)
            unit->SetFront(!unit->isFront());
    if (_waitingCardBoardView != nullptr)
        _waitingCardBoardView->SetFlipCard(isFlip_);
    // The flag must be stored before _RefreshTexts runs, since the flip button's caption and
    // picture are chosen from it.
    _isFlip = isFlip_;
    _RefreshTexts();
}

void UILayerGameUI::OnSpawn(CardView& cardView_)
{
    if (_waitingCardBoardView != nullptr)
        _waitingCardBoardView->RestoreCard(cardView_);
}

void UILayerGameUI::ShowAddBuffView(BuffType buffType_, int value_)
{
    if (_playerGameBuffView != nullptr)
        _playerGameBuffView->ShowAddBuffView(buffType_, value_);
}

void UILayerGameUI::OnClickEndTurn()
{
    GameLogicAbstract* logic = GameManager::instance().gameLogic();
    if (logic == nullptr || logic->turnLogic() == nullptr)
        return;
    // Only an end of turn during the player's own turn counts as player input for the replay. The
    // turn change below is still requested in other states.
    if (logic->turnLogic()->turnLogicState() == TurnLogicStateType::PLAYER_TURN)
        GameManager::instance().replayRecorder().Record(formats::ReplayInputType::END_TURN);
    // Raised before the turn changes, so a second press is held off and a SetBlock(false) made
    // during the change would not be overwritten. This method does not lift the block again.
    SetBlock(true);
    logic->turnLogic()->ChangeTurnLogic(TurnLogicStateType::END_TURN);
}

void UILayerGameUI::OnClickCardFlip()
{
    // The rules never read the flip; a replay keeps it so that watching it shows what the player saw.
    GameManager::instance().replayRecorder().Record(formats::ReplayInputType::FLIP);
    SetFlipCard(!_isFlip);
}

void UILayerGameUI::OnClickDeck()
{
    // No close callback is needed here, so null is passed. If the top layer is not available the
    // press does nothing.
    if (auto* top = UIManager::instance().GetLayerAs<UILayerGameUITop>(UILayerType::GAME_UI_TOP))
        top->ShowDeckPopup(nullptr);
}

// Changes only the caption, not the actual time scale. Repeating the same value returns early and
// saves rewriting the texts.
void UILayerGameUI::SetSpeedShown(int speed_)
{
    if (_speedShown == speed_)
        return;
    _speedShown = speed_;
    _RefreshTexts();
}

void UILayerGameUI::OnClickTimeScale()
{
    SoundManager::instance().PlaySound(CONFIRM_SOUND_ID);
    // The toggle switches between scales 1 and 2 only. While a replay speed is shown the scale
    // still changes, but the caption stays on the replay's speed.
    _isTimeScaleOn = !_isTimeScaleOn;
    TimeScaleManager::instance().SetTimeScale(_isTimeScaleOn ? 2.0f : 1.0f);
    _RefreshTexts();
}

} // namespace mf
