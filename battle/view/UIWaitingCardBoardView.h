#pragma once
// The player's hand in battle: a row of waiting cards. Cards arrive (a rise from below), neighbours
// of one character merge into the summed grade, a full hand may be swapped for top-grade cards, and
// a card dragged onto a free spawner tile is played for 1 MP.

#include "battle/BattleScreen.h"
#include "battle/view/CardView.h"
#include "engine/core/Handle.h"
#include "engine/core/Math3D.h"
#include "engine/routine/Routine.h"
#include "ui/BaseView.h"

#include <deque>
#include <functional>
#include <vector>

namespace mf
{

class CardData;
class CardView;
class TileView;
class UISimpleLabelView;

class UIWaitingCardBoardView final : public BaseView, public IBattleCardBoard
{
public:
    static constexpr float ARRIVAL_TIME = 0.3f;
    static constexpr float ARRIVAL_DROP = 20;
    static constexpr double REGISTER_END_WAIT = 0.2;
    static constexpr float MERGE_MOVE_TIME = 0.3f;
    static constexpr float MERGE_MOVE_DELAY = 0.5f;
    static constexpr double MERGE_INTERVAL = 0.1;
    static constexpr float CARD_SPACING = 12;
    static constexpr int MERGE_BEFORE_FX_ID = 48042;
    static constexpr int ALL_MERGE_STRING_ID = 901009;
    static constexpr float ALL_MERGE_X = 382;
    static constexpr int MERGE_AFTER_FX_ID = 900011;
    static constexpr int MERGE_SOUND_ID = 2502;
    static constexpr int NOT_ENOUGH_MP_STRING_ID = 908001;

    // What the board asks of the screen around it.
    struct Hooks
    {
        // The tile under a point of the world, or null.
        std::function<TileView*(const engine::Vector3& world_)> tileAt;
        std::function<void(bool active_)> setActiveSpawnTip;
        // A card was played: the game UI layer takes its view back.
        std::function<void(CardView& card_)> onSpawn;
        std::function<void(int fxID_, engine::Object& at_, float seconds_)> playEffect;
    };

    // Builds the board under parent_ (the stand-in for its part of the game UI layer's design).
    static UIWaitingCardBoardView* Create(engine::Object* parent_, const engine::Vector3& position_);
    void SetHooks(Hooks hooks_) { _hooks = std::move(hooks_); }

    // IBattleCardBoard
    bool IsFullCard() const override;
    void RegisterCard(const std::vector<CardData*>& cards_) override;
    bool IsCompleteRegisterAndMerge() const override { return isCompleteRegister && isCompleteMerge; }

    void RegisterCard(CardData* cardData_);
    void StartMerge();
    void UpgradeCard(CardView& cardView_, CardView& sourceCardView_);
    void RestoreCard(CardView& cardView_);
    bool IsPlayingCardMotion() const;
    void SetActiveDragCard(bool isDrag_);
    void SetFlipCard(bool isFlip_);
    void SetActiveSpawnTip(bool active_);
    // A released card: plays it on the tile under dropped_ when the tile allows.
    void DropCard(CardView& card_, const engine::Vector3& dropped_);

    int limitCardCount = 0;
    bool isCompleteRegister = true;
    bool isCompleteMerge = true;

    const std::vector<CardView*>& useCardViewList() const { return _useCardViewList; }
    int poolCount() const { return static_cast<int>(_cardViewPoolQueue.size()); }
    bool isAllMergeShown() const;
    // The all-merge button's action.
    void OnClickAllMerge();
    // The slot of index_ in the row (board space).
    engine::Vector3 SlotPosition(int index_, int count_) const;

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnRefresh() override;

private:
    engine::Routine _RegisterRoutine();
    engine::Routine _MergeRoutine();
    void _PlaceCard(CardData* cardData_);
    bool _MergeProgress();
    void _Layout();
    void _StopRoutine(engine::RoutineHandle& handle_);

    Hooks _hooks;
    std::deque<CardView*> _cardViewPoolQueue;
    std::vector<CardView*> _useCardViewList;
    std::deque<CardData*> _registerCardDataQueue;
    std::vector<CardView*> _mergeCardQueue;
    std::vector<CardData*> _allMergeAddCardList;
    bool _isPlayTweeningRegisterCard = false;
    bool _isPlayTweeningMerge = false;
    engine::Handle<engine::Object> _cardGrid;
    engine::Handle<CardView> _tweenCardView;
    UISimpleLabelView* _allMergeButton = nullptr;
    engine::RoutineHandle _registerRoutine;
    engine::RoutineHandle _mergeRoutine;
};

} // namespace mf
