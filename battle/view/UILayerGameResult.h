#pragma once
// The battle's result: a win, a loss or the ranking battle's reach, with the rewards the battle
// granted; a tap leads back to the lobby, after one interstitial where ads apply.

#include "battle/GameReward.h"
#include "engine/core/Handle.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/BaseView.h"
#include "ui/UILayerAbstract.h"
#include "ui/UISimpleLabelView.h"

#include <functional>
#include <string>
#include <vector>

namespace mf
{

class RewardTableInfo;
class UITweenView;

// One reward entry: its picture, a badge for cards and card pieces, and its amount.
class UIItemView final : public BaseView
{
public:
    static constexpr int CARD_BADGE_RESOURCE_ID = 700115;
    static constexpr int CARD_PIECE_BADGE_RESOURCE_ID = 700116;

    static UIItemView* Create(engine::Object* parent_);

    void ResetData(const GameReward::Data* data_, bool isAmountPlus_);
    void ResetData(const RewardTableInfo* row_);
    toolkit::Label* amountLabel() const { return _amountLabel.Get(); }
    // The count with the digit group separator of the current language: "1,234", "1.234" in Spanish.
    static std::string FormatAmount(int count_);

protected:
    void _OnRefresh() override;

private:
    engine::Handle<toolkit::TextureWidget> _itemTexture;
    engine::Handle<toolkit::TextureWidget> _itemSubTexture;
    engine::Handle<toolkit::Label> _amountLabel;
    GameReward::Data _rewardData;
    bool _hasData = false;
    std::string _amountSBB;
    bool _isAmountPlus = false;
};

class UIGameResultView final : public BaseView
{
public:
    static constexpr float BG_SPRITE_BORDER_WIDTH = 140;
    static constexpr float CELL_WIDTH = 120;
    static constexpr int ITEM_VIEW_COUNT = 6;
    static constexpr int DESCRIPTION_STRING_ID = 902003;
    // The caption of the battle's last count: the turns a stage took, the wave a ranking run reached
    // (the number the ranking screen and its quests call a wave).
    static constexpr int TURNS_STRING_ID = 901015;
    static constexpr int WAVE_REACHED_STRING_ID = 901016;
    static constexpr int CONTINUE_STRING_ID = 908043;

    static UIGameResultView* Create(engine::Object* parent_, int titleStringID_, int countStringID_,
                                    engine::Color titleColor_);

    void SetReward(const GameReward* reward_);
    int shownItemCount() const { return _shownItemCount; }
    float bgWidth() const;
    const std::vector<UIItemView*>& itemViews() const { return _itemViews; }
    toolkit::Label* endTurnCountLabel() const { return _endTurnCountLabel.Get(); }
    toolkit::Label* titleLabel() const { return _titleLabel.Get(); }
    toolkit::Label* endTurnLabel() const { return _endTurnLabel.Get(); }
    toolkit::Label* continueLabel() const { return _continueLabel.Get(); }

protected:
    void _Initialize() override;
    void _OnActive() override;
    void _OnDeactive() override;
    void _OnRefresh() override;

private:
    engine::Routine _EntranceRoutine();
    std::string _FormatDescription() const;

    engine::Handle<engine::Object> _itemGrid;
    engine::Handle<toolkit::Sprite> _bgSprite;
    std::vector<UITweenView*> _tweenViews;
    engine::Handle<toolkit::Label> _titleLabel;
    engine::Handle<toolkit::Label> _descriptionLabel;
    engine::Handle<toolkit::Label> _endTurnLabel;
    engine::Handle<toolkit::Label> _endTurnCountLabel;
    engine::Handle<toolkit::Label> _continueLabel;
    int _titleStringID = -1;
    int _countStringID = -1;
    std::vector<UIItemView*> _itemViews;
    GameReward _reward;
    std::string _endTurnCountSBB;
    int _shownItemCount = 0;
};

class UILayerGameResult final : public UILayerAbstract
{
public:
    static constexpr int WIN_SOUND_ID = 3001;
    static constexpr int LOSE_SOUND_ID = 3002;
    static constexpr int WIN_TITLE_STRING_ID = 902001;
    static constexpr int LOSE_TITLE_STRING_ID = 902002;
    static constexpr int RANKING_TITLE_STRING_ID = 900104;
    static constexpr int CHALLENGE_STRING_ID = 901019;
    static constexpr int COPY_STRING_ID = 901020;
    static constexpr int COPIED_STRING_ID = 908047;

    static UILayerGameResult* Create(engine::Object* parent_);

    UILayerType GetLayerType() const override { return UILayerType::GAME_RESULT; }

    void OnClickGoLobby();
    // Puts the battle's challenge code on the clipboard and says so.
    void OnClickCopyChallenge();

    UIGameResultView* winView() const { return _winView; }
    UIGameResultView* loseView() const { return _loseView; }
    UIGameResultView* rankingBattleView() const { return _RankingBattleView; }
    bool isWatchAds() const { return _isWatchAds; }
    // The battle's challenge code under the result, empty when it has none.
    const std::string& challengeCode() const { return _challengeCode; }
    toolkit::Label* challengeLabel() const { return _challengeLabel.Get(); }
    UISimpleLabelView* copyView() const { return _copyView; }
    // Where the code goes; the system clipboard unless replaced.
    std::function<bool(const std::string& text_)> copyText;

    // How the layer shows an interstitial and leaves for the lobby; the ads manager and the scene
    // loader unless replaced.
    std::function<void(std::function<void()> onClosed_)> showInterstitial;
    std::function<void()> loadLobby;
    std::function<bool()> isAdsRemoved;

protected:
    void _Initialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    UIGameResultView* _winView = nullptr;
    UIGameResultView* _loseView = nullptr;
    UIGameResultView* _RankingBattleView = nullptr;
    bool _isWatchAds = false;
    std::string _challengeCode;
    engine::Handle<toolkit::Label> _challengeLabel;
    UISimpleLabelView* _copyView = nullptr;
};

} // namespace mf
