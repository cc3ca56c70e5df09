#pragma once
// The game UI layer: the card board, the MP gauge, the turn counter and the buttons (end turn, deck,
// pause, speed, card flip), with a block that swallows touches while the turn is not the player's.

#include "engine/core/Handle.h"
#include "tables/GameEnums.h"
#include "toolkit/Sprite.h"
#include "ui/BaseView.h"
#include "ui/UILayerAbstract.h"

#include <string>
#include <vector>

namespace mf
{

class CardView;
class UIGameBuffView;
class UISimpleLabelView;
class UIWaitingCardBoardView;

// The MP gauge: one point per MP up to the maximum; a full point buys a card.
class MpView final : public BaseView
{
public:
    static constexpr float FILL_TIME = 0.2f;

    static MpView* Create(engine::Object* parent_, const engine::Vector3& position_, int pointCount_);

    std::vector<UISimpleLabelView*>& mpViews() { return _mpViews; }
    // Whether point index_ takes touches.
    bool IsPointTouchable(int index_) const;
    float PointFill(int index_) const;
    void OnClickPoint();
    // Set by the game UI layer.
    UIWaitingCardBoardView* cardBoard = nullptr;

protected:
    void _Initialize() override;
    void _OnRefresh() override;

private:
    engine::Handle<engine::Object> _mpGrid;
    std::vector<UISimpleLabelView*> _mpViews;
    std::vector<bool> _touchable;
};

class UILayerGameUI final : public UILayerAbstract
{
public:
    static constexpr int SCENARIO_CAPTION_ID = 901001;
    static constexpr int RANKING_CAPTION_ID = 901002;
    static constexpr int CONFIRM_SOUND_ID = 1001;

    static UILayerGameUI* Create(engine::Object* parent_);

    UILayerType GetLayerType() const override { return UILayerType::GAME_UI; }

    void SetBlock(bool isBlock_);
    void SetFlipCard(bool isFlip_);
    void OnSpawn(CardView& cardView_);
    void ShowAddBuffView(BuffType buffType_, int value_);

    void OnClickEndTurn();
    void OnClickDeck();
    void OnClickPause() {}
    void OnClickTimeScale();
    void OnClickCardFlip() { SetFlipCard(!_isFlip); }

    UIWaitingCardBoardView* waitingCardBoardView() const { return _waitingCardBoardView; }
    MpView* mpView() const { return _mpView; }
    bool isFlip() const { return _isFlip; }
    bool isBlocked() const;
    bool isTimeScaleOn() const { return _isTimeScaleOn; }
    UISimpleLabelView* countDownTurnView() const { return _countDownTurnView; }
    UISimpleLabelView* endTurnButton() const { return _endTurnButton; }
    UIGameBuffView* playerGameBuffView() const { return _playerGameBuffView; }

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    void _RefreshCoundDown();

    UISimpleLabelView* _pauseButton = nullptr;
    UISimpleLabelView* _endTurnButton = nullptr;
    UIWaitingCardBoardView* _waitingCardBoardView = nullptr;
    engine::Handle<toolkit::Widget> _blockWidget;
    UISimpleLabelView* _deckButton = nullptr;
    UISimpleLabelView* _timeScaleToggle = nullptr;
    MpView* _mpView = nullptr;
    UISimpleLabelView* _cardFlipView = nullptr;
    UISimpleLabelView* _countDownTurnView = nullptr;
    UIGameBuffView* _playerGameBuffView = nullptr;
    UIGameBuffView* _monsterGameBuffView = nullptr;
    bool _isFlip = false;
    bool _isTimeScaleOn = false;
    std::string _turnNumberSBB;
};

} // namespace mf
