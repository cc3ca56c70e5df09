#pragma once
// The battle menu: one chapter of the world map at a time, its stage buttons marked by the player's
// progress, arrows to the neighbouring chapters and the chapter's battle buff. Tapping a playable
// stage starts its battle.

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/UILayerAbstract.h"
#include "ui/UISimpleLabelView.h"

#include <string>
#include <vector>

namespace mf
{

class UILobbyBattleStageView;

class UILayerLobbyBattle final : public UILayerAbstract
{
public:
    static constexpr int STAGE_BUTTON_COUNT = 10;
    static constexpr int CHAPTER_STRING_ID = 900901;
    static constexpr int START_BATTLE_SOUND_ID = 2101;

    // Builds the layer under parent_ (the lobby's UI root); the lobby scene registers it.
    static UILayerLobbyBattle* Create(engine::Object* parent_);

    UILayerType GetLayerType() const override { return UILayerType::LOBBY_BATTLE; }

    void OnClickPrevChapter();
    void OnClickNextChapter();
    void OnClickStage(UILobbyBattleStageView* view_);

    int currentChapter() const { return _currentChapter; }
    const std::vector<UILobbyBattleStageView*>& stageViews() const { return _stageViews; }
    UISimpleLabelView* prevChapterButton() const { return _prevChapterButton.Get(); }
    UISimpleLabelView* nextChapterButton() const { return _nextChapterButton.Get(); }
    toolkit::Label* chapterLabel() const { return _chapterLabel.Get(); }
    UISimpleLabelView* buffLabelView() const { return _buffLabelView.Get(); }
    // The path's segments, one from each stage to the next, in stage order.
    engine::Object* pathObject() const { return _pathObj.Get(); }

protected:
    void _Initialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    void _ResetStages();
    void _RefreshChapter();
    void _RefreshArrows();
    void _RefreshBuff();
    void _RefreshPath();

    engine::Handle<engine::Object> _stageObj;
    engine::Handle<engine::Object> _pathObj;
    engine::Handle<toolkit::TextureWidget> _mapPicture;
    engine::Handle<toolkit::TextureWidget> _buffIcon;
    engine::Handle<UISimpleLabelView> _prevChapterButton;
    engine::Handle<UISimpleLabelView> _nextChapterButton;
    engine::Handle<toolkit::Label> _chapterLabel;
    engine::Handle<UISimpleLabelView> _buffLabelView;
    std::vector<UILobbyBattleStageView*> _stageViews;
    int _currentChapter = 1;
    std::string _chapterSBB;
    std::string _worldMapBuffDescSBB;
};

} // namespace mf
