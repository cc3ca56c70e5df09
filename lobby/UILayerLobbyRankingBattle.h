#pragma once
// The ranking battle menu: the start of the endless battle, its wave goals (the ranking battle's
// quests, with their claim buttons) and the player's place in the real-time ranking. The quest
// manager refreshes it whenever quest progress or a claim completes.

#include "engine/core/Handle.h"
#include "toolkit/Label.h"
#include "ui/UILayerAbstract.h"
#include "ui/UIReuseScrollView.h"
#include "ui/UISimpleLabelView.h"

#include <string>
#include <vector>

namespace mf
{

class QuestData;

class UILayerLobbyRankingBattle final : public UILayerAbstract
{
public:
    static constexpr int LIST_ITEM_RESOURCE_ID = 11003;
    static constexpr float RANK_READ_INTERVAL_SECONDS = 120;
    static constexpr int NAME_STRING_ID = 900811;
    static constexpr int START_STRING_ID = 900812;
    static constexpr int MY_RANK_STRING_ID = 900813;
    // Shown instead of rank 0, which is no place in the ranking.
    static constexpr int UNRANKED_STRING_ID = 900814;
    // "Pending: wave {0}": the player's last score while the service re-plays its battle.
    static constexpr int PENDING_STRING_ID = 900821;
    static constexpr int RANK_FONT_SIZE = 72;
    static constexpr int UNRANKED_FONT_SIZE = 40;
    static constexpr int START_BATTLE_SOUND_ID = 2101;

    // Builds the layer under parent_ (the lobby's UI root); the lobby scene registers it.
    static UILayerLobbyRankingBattle* Create(engine::Object* parent_);

    UILayerType GetLayerType() const override { return UILayerType::LOBBY_RANKING_BATTLE; }

    void OnClickAccept(QuestData* quest_);
    void OnClickStart();
    // The row order: claimable first, then counting, waiting, complete; by quest id within a state.
    static void SortQuestList(std::vector<QuestData*>& list_);

    const std::vector<QuestData*>& questList() const { return _questList; }
    UIReuseScrollView* rankingScrollView() const { return _rankingScrollView.Get(); }
    toolkit::Label* rankingBattleNameLabel() const { return _rankingBattleNameLabel.Get(); }
    toolkit::Label* myRankLabel() const { return _myRankLabel.Get(); }
    toolkit::Label* myRankValueLabel() const { return _myRankValueLabel.Get(); }
    toolkit::Label* pendingLabel() const { return _pendingLabel.Get(); }
    UISimpleLabelView* startView() const { return _startView.Get(); }

protected:
    void _Initialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    static void _OnReadRank(bool success_);
    void _Fill();
    void _OnUpdateItem(int index_, UIViewBase* item_);

    engine::Handle<UIReuseScrollView> _rankingScrollView;
    engine::Handle<toolkit::Label> _rankingBattleNameLabel;
    engine::Handle<toolkit::Label> _myRankLabel;
    engine::Handle<toolkit::Label> _myRankValueLabel;
    engine::Handle<toolkit::Label> _pendingLabel;
    engine::Handle<UISimpleLabelView> _startView;
    std::vector<QuestData*> _questList;
    std::string _waveRankValueSBB;
};

} // namespace mf
