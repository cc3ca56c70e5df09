/*
 * Builds the view of a battle card, fills it from a CardData and turns the player's pointer input
 * into flips and drops. Create makes the whole object tree once; ResetData then gives it a card,
 * shows the front and refreshes the sprites, labels and the nine pattern cells of the back.
 * CardDragAndDrop sits on the same object, moves the card under the pointer and hands the drop to
 * the board, which decides what becomes of it. Widgets are held through handles that are tested at
 * each use, so a part that is gone is skipped.
 */
#include "battle/view/CardView.h"

#include "app/ResourceManager.h"
#include "battle/CardData.h"
#include "battle/view/CardTurnOver.h"
#include "battle/view/UIWaitingCardBoardView.h"
#include "tables/AITables.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/TableManager.h"
#include "toolkit/Tweens.h"
#include "ui/UIBuilder.h"

#include <string>

namespace mf
{

namespace
{
// Reads a pattern from the front for the player and from the end for monsters: of nine values,
// index 0 is then value 8, which turns the grid by half a turn. A missing pattern or an index
// outside it gives -1, which none of the icon tests match.
int PatternValue(const std::optional<std::vector<int>>* values_, int index_, bool isMonster_)
{
    if (values_ == nullptr || !values_->has_value())
        return -1;
    const std::vector<int>& values = **values_;
    const int at = isMonster_ ? static_cast<int>(values.size()) - 1 - index_ : index_;
    return at >= 0 && at < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(at)] : -1;
}

void Show(const engine::Handle<toolkit::Widget>& widget_, bool shown_)
{
    if (toolkit::Widget* widget = widget_.Get())
        widget->GetObject().SetActive(shown_);
}

bool Shown(const engine::Handle<toolkit::Widget>& widget_)
{
    return widget_.Get() != nullptr && widget_.Get()->GetObject().activeSelf();
}
} // namespace

void CardCubeView::SetParts(toolkit::Widget* box_, toolkit::Widget* attackIcon_, toolkit::Widget* startIcon_)
{
    _boxSprite = box_;
    _attackIconSprite = attackIcon_;
    _startIconSprite = startIcon_;
}

void CardCubeView::Reset(const CardData* card_, int index_, bool isMonster_)
{
    const auto* move =
        card_ != nullptr && card_->aiMoveInfo() != nullptr ? &card_->aiMoveInfo()->values() : nullptr;
    const auto* attack =
        card_ != nullptr && card_->aiAtkInfo() != nullptr ? &card_->aiAtkInfo()->values() : nullptr;
    // The move pattern decides between the start icon and the box, so a cell shows at most one of
    // them. The attack pattern is read separately, and its icon can lie over either.
    const int moveValue = PatternValue(move, index_, isMonster_);
    Show(_startIconSprite, moveValue == 9);
    Show(_boxSprite, moveValue == 1);
    // The sprite name is set on each reset because Build gives the cells the player's look, and
    // the same view may show a monster next.
    if (auto* box = dynamic_cast<toolkit::Sprite*>(_boxSprite.Get()))
        box->SetSpriteName(isMonster_ ? "Panel_Ingame_DeckAttack" : "Panel_Ingame_DeckMove");
    Show(_attackIconSprite, PatternValue(attack, index_, isMonster_) == 1);
    // Monsters face the other way: their icons are mirrored.
    for (toolkit::Widget* icon : {_attackIconSprite.Get(), _startIconSprite.Get()})
        if (icon != nullptr)
            icon->GetObject().SetLocalScale({isMonster_ ? -1.0f : 1.0f, 1, 1});
}

void CardCubeView::Build(engine::Object& back_, std::array<CardCubeView, 9>& cubes_, float cell_, float gap_,
                         int depth_)
{
    for (int i = 0; i < 9; ++i)
    {
        // Cells run left to right from the top row. With a cell of 30 and a gap of 4, cell 0 lies
        // at (-34, 34), cell 4 in the middle and cell 5 at (34, 0).
        const engine::Vector3 at{(static_cast<float>(i % 3) - 1) * (cell_ + gap_),
                                 (1 - static_cast<float>(i / 3)) * (cell_ + gap_), 0};
        engine::Object* cell = UIBuilder::Object("Cube" + std::to_string(i), &back_, at);
        UIBuilder::Rect(*cell, cell_, cell_, {255, 255, 255, 60})->SetDepth(depth_);
        auto* box = UIBuilder::Sprite(*UIBuilder::Object("Box", cell), "Panel_Ingame_DeckMove", cell_, cell_);
        auto* attack = UIBuilder::Sprite(*UIBuilder::Object("Attack", cell), "Icon_Attack", cell_ - 8,
                                         cell_ - 8, toolkit::SpriteType::SIMPLE);
        auto* start = UIBuilder::Sprite(*UIBuilder::Object("Start", cell), "Icon_Move", cell_ - 8, cell_ - 8,
                                        toolkit::SpriteType::SIMPLE);
        // The box lies over the cell's plate and both icons over the box; a grid therefore takes
        // three depths, starting at depth_.
        box->SetDepth(depth_ + 1);
        attack->SetDepth(depth_ + 2);
        start->SetDepth(depth_ + 2);
        cubes_[static_cast<std::size_t>(i)].SetParts(box, attack, start);
    }
}

bool CardCubeView::isBoxShown() const
{
    return Shown(_boxSprite);
}
bool CardCubeView::isAttackShown() const
{
    return Shown(_attackIconSprite);
}
bool CardCubeView::isStartShown() const
{
    return Shown(_startIconSprite);
}

// Makes a card without data: the background, frame and labels stay empty until ResetData. Null
// comes back when the root object cannot be made.
CardView* CardView::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("CardView", parent_);
    if (object == nullptr)
        return nullptr;
    // This clear rectangle takes the pointer on the root, so the card can still be clicked and
    // dragged while one of its sides is inactive.
    toolkit::Widget* hit = UIBuilder::Rect(*object, WIDTH, HEIGHT, {0, 0, 0, 0});
    hit->SetRaycastTarget(true);
    auto* view = object->AddComponent<CardView>();
    object->AddComponent<CardDragAndDrop>()->SetCardView(view);
    // The tween waits disabled until TweenPos gives it its ends.
    object->AddComponent<toolkit::TweenPosition>()->SetEnabled(false);

    engine::Object* front = UIBuilder::Object("Front", object);
    view->_front = front;
    view->_bgSprite = UIBuilder::Sprite(*UIBuilder::Object("Bg", front), "", WIDTH, HEIGHT);
    view->_bgSprite.Get()->SetDepth(1);
    auto* picture = UIBuilder::Rect(*UIBuilder::Object("Character", front, {0, 14, 0}), WIDTH - 16,
                                    HEIGHT - 52, {255, 255, 255, 255});
    picture->SetDepth(2);
    view->_characterTexture = picture;
    view->_frameSprite = UIBuilder::Sprite(*UIBuilder::Object("Frame", front), "", WIDTH, HEIGHT);
    view->_frameSprite.Get()->SetDepth(3);
    engine::Object* panel = UIBuilder::Object("AttackPanel", front, {0, -HEIGHT * 0.5f + 18, 0});
    view->_attackPanelSprite = UIBuilder::Sprite(*panel, "Panel_Attack", WIDTH - 8, 32);
    view->_attackPanelSprite.Get()->SetDepth(4);
    view->_attackLabel =
        UIBuilder::Label(*UIBuilder::Object("Attack", panel, {-28, 0, 0}), "", 22, 50, 30, UIColors::CREAM);
    view->_hpLabel =
        UIBuilder::Label(*UIBuilder::Object("Hp", panel, {28, 0, 0}), "", 22, 50, 30, UIColors::CREAM);
    view->_attackLabel.Get()->SetDepth(5);
    view->_hpLabel.Get()->SetDepth(5);

    engine::Object* back = UIBuilder::Object("Back", object);
    view->_back = back;
    UIBuilder::Sprite(*back, "Panel_Ingame_DeckBack", WIDTH, HEIGHT)->SetDepth(1);
    // Starting at depth 2 puts the cells above the back's own sprite, which has depth 1.
    CardCubeView::Build(*back, view->_cubes, 30, 4, 2);
    back->SetActive(false);
    return view;
}

// Brings the view back to its front, whatever side the last card was left on. Both rotations are
// cleared because a turn-over leaves the side it closed at 90 degrees, where it would be seen
// edge-on.
void CardView::ResetData(CardData* cardData_)
{
    _currentCardData = cardData_;
    _isFront = true;
    _isCompleteTween = true;
    if (engine::Object* front = _front.Get())
    {
        front->SetActive(true);
        front->SetLocalRotation({});
    }
    if (engine::Object* back = _back.Get())
    {
        back->SetActive(false);
        back->SetLocalRotation({});
    }
    OnRefresh();
}

// Without a card or its table row the view keeps its former look, as nothing is cleared here.
void CardView::_OnRefresh()
{
    const CardData* card = _currentCardData;
    if (card == nullptr || card->cardInfo() == nullptr)
        return;
    if (toolkit::Sprite* bg = _bgSprite.Get())
        bg->SetSpriteName(std::string(card->GetSquareCardBgSpriteName()));
    if (toolkit::Sprite* frame = _frameSprite.Get())
        frame->SetSpriteName(std::string(card->GetSquareCardFrameSpriteName()));
    if (toolkit::TextureWidget* picture = _characterTexture.Get())
        picture->SetTexture(
            ResourceManager::instance().FindAsset<engine::Texture>(card->cardInfo()->iconID()));
    if (toolkit::Sprite* panel = _attackPanelSprite.Get())
    {
        // A card without attack data falls through to the attack panel, as do all jobs other than
        // healer and buffer.
        const AIJobType job = card->aiAtkInfo() != nullptr ? card->aiAtkInfo()->jobType() : AIJobType::NONE;
        panel->SetSpriteName(job == AIJobType::HEALER   ? "Panel_Heal"
                             : job == AIJobType::BUFFER ? "Panel_Buff"
                                                        : "Panel_Attack");
    }
    if (toolkit::Label* attack = _attackLabel.Get())
        attack->SetText(std::to_string(card->GetCurrentAttack()));
    if (toolkit::Label* hp = _hpLabel.Get())
        hp->SetText(std::to_string(card->GetCurrentHP()));
    const bool isMonster = CheckCharacterCardType::IsMonsterType(card->cardInfo()->type());
    for (std::size_t i = 0; i < _cubes.size(); ++i)
        _cubes[i].Reset(card, static_cast<int>(i), isMonster);
}

// Two cards merge when they share a group and their grades add up to no more than the highest
// grade: with a limit of 3, grades 1 and 2 merge, 2 and 2 do not.
bool CardView::CanMerge(const CardData* targetCardData_) const
{
    if (_currentCardData == nullptr || targetCardData_ == nullptr ||
        _currentCardData->cardInfo() == nullptr || targetCardData_->cardInfo() == nullptr)
        return false;
    const ConstTable* constTable = TableManager::instance().constTable();
    // Without the table the limit is 0, which refuses grades with a sum above 0.
    const int maxGrade = constTable != nullptr ? constTable->maxGrade() : 0;
    return IsCharacterCardID(targetCardData_->cardInfo()->groupID()) &&
           _currentCardData->cardInfo()->grade() + targetCardData_->cardInfo()->grade() <= maxGrade;
}

bool CardView::IsCharacterCardID(int groupID_) const
{
    return _currentCardData != nullptr && _currentCardData->cardInfo() != nullptr &&
           _currentCardData->cardInfo()->groupID() == groupID_;
}

// Shifts the depths by the same amount, so the layers keep their order within the card and the
// opposite delta restores them.
void CardView::SetAddDepth(int delta_)
{
    for (toolkit::Widget* widget : GetObject().GetComponentsInChildren<toolkit::Widget>(true))
        widget->SetDepth(widget->depth() + delta_);
}

void CardView::SetAlpha(float alpha_)
{
    if (auto* widget = GetObject().GetComponent<toolkit::Widget>())
        widget->SetAlpha(alpha_);
}

// Moves the card with its one position tween, so a new call takes over from a move still under
// way. Without that component nothing happens, and onFinished_ is not called.
void CardView::TweenPos(const engine::Vector3& from_, const engine::Vector3& to_, float duration_,
                        float delay_, std::function<void()> onFinished_)
{
    auto* tween = GetObject().GetComponent<toolkit::TweenPosition>();
    if (tween == nullptr)
        return;
    // An earlier move's callback is dropped here, or it would fire at the end of this move.
    tween->onFinished().Clear();
    if (onFinished_)
        tween->onFinished().Add(std::move(onFinished_), true);
    tween->SetIgnoreTimeScale(false);
    tween->SetFrom(from_);
    tween->SetTo(to_);
    tween->SetDuration(duration_);
    tween->SetDelay(delay_);
    tween->SetEnabled(true);
    tween->Replay();
}

// Starts a turn-over unless one is running. _isCompleteTween is the lock: it stays false until the
// routine sets it after both halves, 0.1 s each, and clicks in between are ignored.
void CardView::FlipCard()
{
    if (!_isCompleteTween || !_front || !_back)
        return;
    _isCompleteTween = false;
    // Both sides are picked before _isFront changes; from then on it names the side that is coming
    // up, even while the old one is still closing.
    engine::Object* shown = _isFront ? _front.Get() : _back.Get();
    engine::Object* hidden = _isFront ? _back.Get() : _front.Get();
    _isFront = !_isFront;
    // The routine keeps a pointer to this view's flag, so it has to run on the view itself and not
    // on a host that could outlive it.
    StartRoutine(CardTurnOver::Play(shown, hidden, &_isCompleteTween));
}

// A drag needs all three switches, a click just the collider: a card barred from dragging can
// still be flipped.
bool CardDragAndDrop::WantsDrag() const
{
    const CardView* card = _cardView.Get();
    return card != nullptr && card->isDragAndDrop() && card->isColliderActive() && card->isDragEnabled();
}

void CardDragAndDrop::OnDragStart()
{
    CardView* card = _cardView.Get();
    if (card == nullptr || _isDragging)
        return;
    _isDragging = true;
    _isActiveSpawnTip = false;
    // The local position is kept for the way back, and the raised depth is taken off again by the
    // same amount in OnDragEnd.
    _startPosition = GetObject().localPosition();
    card->SetAddDepth(ADD_DEPTH);
}

void CardDragAndDrop::OnDrag(toolkit::Vector2 delta_)
{
    CardView* card = _cardView.Get();
    if (card == nullptr || !_isDragging)
        return;
    const engine::Vector3 at = GetObject().localPosition();
    GetObject().SetLocalPosition({at.x + delta_.x, at.y + delta_.y, at.z});
    // The spawn tip waits for the first movement, and the flag keeps later movements from asking
    // the board again.
    if (!_isActiveSpawnTip && card->board() != nullptr)
    {
        _isActiveSpawnTip = true;
        card->board()->SetActiveSpawnTip(true);
    }
}

void CardDragAndDrop::OnDragEnd()
{
    CardView* card = _cardView.Get();
    if (card == nullptr || !_isDragging)
        return;
    _isDragging = false;
    UIWaitingCardBoardView* board = card->board();
    // The card goes home first: a played card then leaves the row from its own slot.
    const engine::Vector3 dropped = GetObject().position();
    // The drop point had to be read before this line, which overwrites the card's position.
    GetObject().SetLocalPosition(_startPosition);
    card->SetAddDepth(-ADD_DEPTH);
    if (board != nullptr)
    {
        // The tip goes out before the board handles the drop, whether or not the card is then
        // played.
        board->SetActiveSpawnTip(false);
        board->DropCard(*card, dropped);
    }
    _isActiveSpawnTip = false;
}

// Flips the card in place; during a running turn-over FlipCard ignores the click.
void CardDragAndDrop::OnClick()
{
    if (CardView* card = _cardView.Get(); card != nullptr && card->isColliderActive())
        card->FlipCard();
}

} // namespace mf
