#pragma once
// One wave goal of the ranking battle in its list: the wave to reach, the rewards it pays, and a
// claim button whose look follows the quest's state.

#include "battle/view/UILayerGameResult.h"
#include "engine/core/Handle.h"
#include "toolkit/Label.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "ui/UISimpleLabelView.h"
#include "ui/UIViewBase.h"

#include <functional>
#include <string>
#include <vector>

namespace mf
{

class QuestData;

class UILobbyRankingBattleRewardItemView final : public UIViewBase
{
public:
    static constexpr float ITEM_WIDTH = 760;
    static constexpr float ITEM_HEIGHT = 132;
    static constexpr int ITEM_VIEW_COUNT = 4;
    static constexpr int PROGRESS_STRING_ID = 900801;
    static constexpr int CLAIM_STRING_ID = 900802;
    static constexpr int DONE_STRING_ID = 900803;
    // The caption over the wave number of each row.
    static constexpr int WAVE_STRING_ID = 900815;

    // The list item of resource 11003.
    static engine::Object* Build(engine::Object* parent_);

    void Initialize() override;
    void ResetData(QuestData* quest_);
    void Refresh();
    void OnClickAccept();

    QuestData* quest = nullptr;
    std::function<void(QuestData*)> delegateOnClick;

    toolkit::Sprite* bgSprite() const { return _bgSprite.Get(); }
    toolkit::Label* waveValueLabel() const { return _waveValueLabel.Get(); }
    toolkit::Label* waveCaptionLabel() const { return _waveCaptionLabel.Get(); }
    UISimpleLabelView* acceptView() const { return _acceptView.Get(); }
    toolkit::Sprite* boxSprite() const { return _boxSprite.Get(); }
    const std::vector<UIItemView*>& itemViews() const { return _itemViews; }
    bool isAcceptColliderActive() const;

    float GetHeight() const override { return ITEM_HEIGHT; }
    float GetWidth() const override { return ITEM_WIDTH; }

private:
    void _RefreshItems();
    void _RefreshState();

    engine::Handle<toolkit::Grid> _itemGrid;
    engine::Handle<toolkit::Sprite> _bgSprite;
    engine::Handle<toolkit::Label> _waveValueLabel;
    engine::Handle<toolkit::Label> _waveCaptionLabel;
    engine::Handle<UISimpleLabelView> _acceptView;
    engine::Handle<toolkit::Sprite> _boxSprite;
    std::vector<UIItemView*> _itemViews;
    std::string _waveValueSBB;
};

} // namespace mf
