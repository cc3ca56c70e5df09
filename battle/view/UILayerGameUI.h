#pragma once
// The game UI layer: the card board, the MP gauge, the turn counter and the buttons (end turn, deck,
// pause, speed, card flip), with a block that swallows touches while the turn is not the player's.

#include "engine/core/Handle.h"
#include "tables/GameEnums.h"
#include "toolkit/Label.h"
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
    static constexpr float POINT_SIZE = 40;
    static constexpr float POINT_PITCH = 44;

    static MpView* Create(engine::Object* parent_, const engine::Vector3& position_, int pointCount_);

    std::vector<UISimpleLabelView*>& mpViews() { return _mpViews; }
    // Whether point index_ takes touches.
    bool IsPointTouchable(int index_) const;
    float PointFill(int index_) const;
    void OnClickPoint();
    // The caption over the points; the gauge adds the count to it ("MP  3 / 5").
    void SetCaption(const std::string& caption_);
    toolkit::Label* captionLabel() const { return _captionLabel.Get(); }
    // Set by the game UI layer.
    UIWaitingCardBoardView* cardBoard = nullptr;

protected:
    void _Initialize() override;
    void _OnRefresh() override;

private:
    void _RefreshCaption();

    engine::Handle<engine::Object> _mpGrid;
    engine::Handle<toolkit::Label> _captionLabel;
    std::string _caption;
    std::vector<UISimpleLabelView*> _mpViews;
    std::vector<bool> _touchable;
};

class UILayerGameUI final : public UILayerAbstract
{
public:
    static constexpr int SCENARIO_CAPTION_ID = 901001;
    static constexpr int RANKING_CAPTION_ID = 901002;
    static constexpr int END_TURN_STRING_ID = 901003;
    static constexpr int SPEED_NORMAL_STRING_ID = 901004;
    static constexpr int SPEED_DOUBLE_STRING_ID = 901005;
    static constexpr int SPEED_QUAD_STRING_ID = 901018;
    static constexpr int FLIP_STRING_ID = 901006;
    static constexpr int FACES_STRING_ID = 901007;
    static constexpr int MP_CAPTION_ID = 901012;
    static constexpr int DECK_STRING_ID = 900102;
    static constexpr int CONFIRM_SOUND_ID = 1001;
    // The flip button's picture: the side a press turns the cards to.
    static constexpr const char* FLIP_SPRITE_FLIPPED = "Card_Bronz_Edge_Square";
    static constexpr const char* FLIP_SPRITE_FACES = "Panel_Ingame_DeckBack";

    static UILayerGameUI* Create(engine::Object* parent_);

    UILayerType GetLayerType() const override { return UILayerType::GAME_UI; }

    void SetBlock(bool isBlock_);
    // Off: a refresh brings only the card board up to date, which the player's inputs go through;
    // the gauge, the buff panels, the counter and the captions stay as they are (a battle nobody sees).
    void SetDrawn(bool drawn_) { _isDrawn = drawn_; }
    void SetFlipCard(bool isFlip_);
    void OnSpawn(CardView& cardView_);
    void ShowAddBuffView(BuffType buffType_, int value_);

    void OnClickEndTurn();
    void OnClickDeck();
    void OnClickPause() {}
    void OnClickTimeScale();
    // A watched replay's speed (1, 2 or 4) on the speed button; 0 shows the button's own state.
    void SetSpeedShown(int speed_);
    void OnClickCardFlip();

    UIWaitingCardBoardView* waitingCardBoardView() const { return _waitingCardBoardView; }
    MpView* mpView() const { return _mpView; }
    bool isFlip() const { return _isFlip; }
    bool isBlocked() const;
    bool isTimeScaleOn() const { return _isTimeScaleOn; }
    UISimpleLabelView* countDownTurnView() const { return _countDownTurnView; }
    UISimpleLabelView* endTurnButton() const { return _endTurnButton; }
    UISimpleLabelView* deckButton() const { return _deckButton; }
    UISimpleLabelView* timeScaleToggle() const { return _timeScaleToggle; }
    UISimpleLabelView* cardFlipView() const { return _cardFlipView; }
    UISimpleLabelView* pauseButton() const { return _pauseButton; }
    toolkit::Sprite* cardFlipSprite() const { return _cardFlipSprite.Get(); }
    UIGameBuffView* playerGameBuffView() const { return _playerGameBuffView; }

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    void _RefreshCoundDown();
    // Every caption of the layer, in the current language.
    void _RefreshTexts();

    UISimpleLabelView* _pauseButton = nullptr;
    UISimpleLabelView* _endTurnButton = nullptr;
    UIWaitingCardBoardView* _waitingCardBoardView = nullptr;
    engine::Handle<toolkit::Widget> _blockWidget;
    UISimpleLabelView* _deckButton = nullptr;
    UISimpleLabelView* _timeScaleToggle = nullptr;
    MpView* _mpView = nullptr;
    UISimpleLabelView* _cardFlipView = nullptr;
    engine::Handle<toolkit::Sprite> _cardFlipSprite;
    UISimpleLabelView* _countDownTurnView = nullptr;
    UIGameBuffView* _playerGameBuffView = nullptr;
    UIGameBuffView* _monsterGameBuffView = nullptr;
    bool _isFlip = false;
    bool _isDrawn = true;
    bool _isTimeScaleOn = false;
    int _speedShown = 0;
    std::string _turnNumberSBB;
};

} // namespace mf
