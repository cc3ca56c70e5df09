#pragma once
// One waiting card of the player's hand: the face (grade frame, picture, attack and HP) and the back
// (the nine cells of the card's move and attack patterns), the turn-over between them, and the drag
// that plays it onto a spawner tile.

#include "engine/core/Handle.h"
#include "engine/core/Math3D.h"
#include "engine/routine/Routine.h"
#include "toolkit/Label.h"
#include "toolkit/PointerListener.h"
#include "toolkit/Sprite.h"
#include "ui/BaseView.h"

#include <array>
#include <functional>

namespace mf
{

class CardData;
class UIWaitingCardBoardView;

// One cell of the pattern drawn on a card's back.
class CardCubeView
{
public:
    void SetParts(toolkit::Widget* box_, toolkit::Widget* attackIcon_, toolkit::Widget* startIcon_);
    void Reset(const CardData* card_, int index_, bool isMonster_);
    // The nine cells of a back, in a 3x3 grid of cell_ squares gap_ apart, from depth_ upward.
    static void Build(engine::Object& back_, std::array<CardCubeView, 9>& cubes_, float cell_, float gap_,
                      int depth_);

    bool isBoxShown() const;
    bool isAttackShown() const;
    bool isStartShown() const;

private:
    engine::Handle<toolkit::Widget> _boxSprite;
    engine::Handle<toolkit::Widget> _attackIconSprite;
    engine::Handle<toolkit::Widget> _startIconSprite;
};

class CardView final : public BaseView
{
public:
    static constexpr float WIDTH = 120;
    static constexpr float HEIGHT = 160;

    // Builds a card under parent_ (the stand-in for the card template).
    static CardView* Create(engine::Object* parent_);

    void ResetData(CardData* cardData_);
    bool CanMerge(const CardData* targetCardData_) const;
    bool IsCharacterCardID(int groupID_) const;
    void SetDragAndDrop(bool flag_) { _isDragAndDrop = flag_; }
    void SetActiveCollider(bool flag_) { _isColliderActive = flag_; }
    void SetActiveDragAndDrop(bool flag_) { _isDragEnabled = flag_; }
    void SetAddDepth(int delta_);
    void SetAlpha(float alpha_);
    void TweenPos(const engine::Vector3& from_, const engine::Vector3& to_, float duration_, float delay_,
                  std::function<void()> onFinished_);
    void FlipCard();
    void SetUniqueID(int id_) { _uniqueID = id_; }
    void SetBoard(UIWaitingCardBoardView* board_) { _board = board_; }

    CardData* currentCardData() const { return _currentCardData; }
    bool isDragAndDrop() const { return _isDragAndDrop; }
    bool isColliderActive() const { return _isColliderActive; }
    bool isDragEnabled() const { return _isDragEnabled; }
    bool isFront() const { return _isFront; }
    bool isCompleteTween() const { return _isCompleteTween; }
    int uniqueID() const { return _uniqueID; }
    UIWaitingCardBoardView* board() const { return _board; }
    toolkit::Label* attackLabel() const { return _attackLabel.Get(); }
    toolkit::Label* hpLabel() const { return _hpLabel.Get(); }
    const std::array<CardCubeView, 9>& cubes() const { return _cubes; }

protected:
    void _OnRefresh() override;

private:
    CardData* _currentCardData = nullptr;
    bool _isDragAndDrop = false;
    bool _isColliderActive = true;
    bool _isDragEnabled = true;
    bool _isFront = true;
    bool _isCompleteTween = true;
    int _uniqueID = -1;
    UIWaitingCardBoardView* _board = nullptr;
    engine::Handle<toolkit::Sprite> _bgSprite;
    engine::Handle<toolkit::Sprite> _frameSprite;
    engine::Handle<toolkit::TextureWidget> _characterTexture;
    engine::Handle<toolkit::Sprite> _attackPanelSprite;
    engine::Handle<toolkit::Label> _attackLabel;
    engine::Handle<toolkit::Label> _hpLabel;
    engine::Handle<engine::Object> _front;
    engine::Handle<engine::Object> _back;
    std::array<CardCubeView, 9> _cubes;
};

// The drag of a card: it follows the pointer above the rest and, released, asks the board to play it.
class CardDragAndDrop final : public engine::Component, public toolkit::PointerListener
{
public:
    static constexpr int ADD_DEPTH = 1000;

    void SetCardView(CardView* cardView_) { _cardView = cardView_; }

    bool WantsDrag() const override;
    void OnDragStart() override;
    void OnDrag(toolkit::Vector2 delta_) override;
    void OnDragEnd() override;
    void OnClick() override;

    bool isDragging() const { return _isDragging; }

private:
    engine::Handle<CardView> _cardView;
    engine::Vector3 _startPosition;
    bool _isActiveSpawnTip = false;
    bool _isDragging = false;
};

} // namespace mf
