#include "lobby/UILayerLobbyBattle.h"

#include "app/SoundManager.h"
#include "battle/GameManager.h"
#include "lobby/UILobbyBattleStageView.h"
#include "tables/SkillTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"
#include "toolkit/Button.h"
#include "ui/UIBuilder.h"
#include "ui/UIPanelExtension.h"
#include "ui/UISimpleLabelView.h"
#include "user/UserLocal.h"
#include "user/UserManager.h"

#include <algorithm>
#include <cmath>

namespace mf
{

namespace
{

constexpr int CLICK_SOUND_ID = 1001;
constexpr float STAGE_STEP_X = 96;
constexpr float STAGE_WAVE_Y = 44;
constexpr float MAP_CENTER_Y = -10;

engine::Vector3 StagePosition(int index_)
{
    const float x =
        (static_cast<float>(index_) - (UILayerLobbyBattle::STAGE_BUTTON_COUNT - 1) * 0.5f) * STAGE_STEP_X;
    return {x, MAP_CENTER_Y + (index_ % 2 == 0 ? -STAGE_WAVE_Y : STAGE_WAVE_Y), 0};
}

UISimpleLabelView* ArrowButton(engine::Object* parent_, const char* name_, const char* text_, float x_)
{
    UISimpleLabelView* view =
        UIBuilder::Button(parent_, name_, text_, {x_, MAP_CENTER_Y, 0}, 72, 120, UIColors::WHITE);
    if (view != nullptr)
    {
        view->mainSprite()->SetSpriteName("Btn_Coral");
        view->button()->SetStateSprite(toolkit::ButtonState::NORMAL, "Btn_Coral");
        view->mainSprite()->SetDepth(3);
        view->label()->SetFontSize(52);
        view->label()->SetDepth(4);
    }
    return view;
}

} // namespace

UILayerLobbyBattle* UILayerLobbyBattle::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("LobbyBattleLayer", parent_);
    if (object == nullptr)
        return nullptr;
    object->AddComponent<UIPanelExtension>();
    auto* layer = object->AddComponent<UILayerLobbyBattle>();

    // The map: a framed board under a winding row of stages.
    engine::Object* map = UIBuilder::Object("Map", object, {0, MAP_CENTER_Y, 0});
    UIBuilder::Sprite(*map, "Panel_Dark", 1200, 400, toolkit::SpriteType::SLICED, UIColors::SEA)->SetDepth(0);
    UIBuilder::Sprite(*UIBuilder::Object("Inner", map), "common_panel", 1160, 360,
                      toolkit::SpriteType::SLICED, {205, 232, 240, 255})
        ->SetDepth(1);
    layer->_stageObj = UIBuilder::Object("Stages", object);
    for (int i = 0; i < STAGE_BUTTON_COUNT; ++i)
        UILobbyBattleStageView::Create(layer->_stageObj.Get(), StagePosition(i));

    // The chapter's name on a banner above the map.
    engine::Object* banner = UIBuilder::Object("ChapterBanner", object, {0, 230, 0});
    UIBuilder::Sprite(*banner, "common_banner", 520, 76)->SetDepth(2);
    toolkit::Label* chapter =
        UIBuilder::Label(*UIBuilder::Object("Label", banner), "", 40, 480, 60, UIColors::CREAM);
    chapter->SetAlignment(toolkit::Alignment::CENTER);
    chapter->SetMultiLine(false);
    chapter->SetDepth(3);
    layer->_chapterLabel = chapter;

    layer->_prevChapterButton = ArrowButton(object, "PrevChapter", "<", -556);
    layer->_nextChapterButton = ArrowButton(object, "NextChapter", ">", 556);

    // The chapter's battle buff below the map.
    engine::Object* buff = UIBuilder::Object("Buff", object, {0, -252, 0});
    toolkit::Sprite* buffBack = UIBuilder::Sprite(*buff, "Panel_MyRanking", 560, 64);
    buffBack->SetDepth(2);
    toolkit::Label* buffLabel =
        UIBuilder::Label(*UIBuilder::Object("Label", buff), "", 30, 520, 48, UIColors::INK);
    buffLabel->SetAlignment(toolkit::Alignment::CENTER);
    buffLabel->SetMultiLine(false);
    buffLabel->SetDepth(3);
    auto* buffView = buff->AddComponent<UISimpleLabelView>();
    UISimpleLabelView::Parts parts;
    parts.label = buffLabel;
    parts.mainSprite = buffBack;
    buffView->SetParts(parts);
    layer->_buffLabelView = buffView;
    return layer;
}

void UILayerLobbyBattle::_Initialize()
{
    _stageViews.clear();
    if (engine::Object* stages = _stageObj.Get())
        _stageViews = stages->GetComponentsInChildren<UILobbyBattleStageView>(true);
    for (std::size_t i = 0; i < _stageViews.size(); ++i)
    {
        UILobbyBattleStageView* view = _stageViews[i];
        view->Initialize();
        view->index = static_cast<int>(i);
        if (toolkit::Button* button = view->button())
        {
            engine::Handle<UILobbyBattleStageView> handle(view);
            button->onClick().Add(
                [this, handle]
                {
                    if (UILobbyBattleStageView* stage = handle.Get())
                        OnClickStage(stage);
                });
        }
    }
    _currentChapter = 1;
    if (UISimpleLabelView* prev = _prevChapterButton.Get())
        if (toolkit::Button* button = prev->button())
            button->onClick().Add([this] { OnClickPrevChapter(); });
    if (UISimpleLabelView* next = _nextChapterButton.Get())
        if (toolkit::Button* button = next->button())
            button->onClick().Add([this] { OnClickNextChapter(); });
    if (UISimpleLabelView* buff = _buffLabelView.Get())
        buff->Initialize();
    _chapterSBB.reserve(32);
    _worldMapBuffDescSBB.reserve(64);
}

void UILayerLobbyBattle::_OnActive()
{
    const UserLocal* user = UserManager::instance().localUser();
    _currentChapter = user != nullptr ? user->mission().currentOpenChapter() : 1;
    _ResetStages();
    OnRefresh();
}

void UILayerLobbyBattle::_ResetStages()
{
    const WorldMapTable* worldMap = TableManager::instance().worldMapTable();
    const int maxStage = worldMap != nullptr ? worldMap->GetScenarioMaxStage(_currentChapter) : 0;
    const UserLocal* user = UserManager::instance().localUser();
    for (std::size_t i = 0; i < _stageViews.size(); ++i)
    {
        UILobbyBattleStageView* view = _stageViews[i];
        const int stage = static_cast<int>(i) + 1;
        const MissionProgressType progress =
            user != nullptr ? user->mission().GetMissionProgressType(_currentChapter, stage)
                            : MissionProgressType::NONE;
        view->SetActiveCollider(stage <= maxStage && progress != MissionProgressType::LOCK &&
                                progress != MissionProgressType::NONE);
        view->GetObject().SetActive(progress != MissionProgressType::NONE);
        view->ResetStage(_currentChapter, stage);
    }
}

void UILayerLobbyBattle::_OnRefresh()
{
    _RefreshChapter();
    _RefreshArrows();
    for (UILobbyBattleStageView* view : _stageViews)
        view->OnRefresh();
    _RefreshBuff();
}

void UILayerLobbyBattle::_RefreshChapter()
{
    _chapterSBB = StringTable::Get(CHAPTER_STRING_ID);
    _chapterSBB += ' ';
    _chapterSBB += std::to_string(_currentChapter);
    if (toolkit::Label* label = _chapterLabel.Get())
        label->SetText(_chapterSBB);
}

void UILayerLobbyBattle::_RefreshArrows()
{
    const WorldMapTable* worldMap = TableManager::instance().worldMapTable();
    const int maxChapter = worldMap != nullptr ? worldMap->maxChapter() : 0;
    if (UISimpleLabelView* next = _nextChapterButton.Get())
        next->GetObject().SetActive(_currentChapter != maxChapter);
    if (UISimpleLabelView* prev = _prevChapterButton.Get())
        prev->GetObject().SetActive(_currentChapter != 1);
}

void UILayerLobbyBattle::_RefreshBuff()
{
    UISimpleLabelView* view = _buffLabelView.Get();
    if (view == nullptr)
        return;
    const TableManager& tables = TableManager::instance();
    const WorldMapTableInfo* stage = tables.worldMapTable() != nullptr
                                         ? tables.worldMapTable()->GetScenarioInfo(_currentChapter, 1)
                                         : nullptr;
    const BuffTableInfo* buff = stage != nullptr && tables.buffTable() != nullptr
                                    ? tables.buffTable()->GetInfo(stage->buffID())
                                    : nullptr;
    if (buff == nullptr)
    {
        view->GetObject().SetActive(false);
        return;
    }
    _worldMapBuffDescSBB = StringTable::Get(buff->nameID());
    _worldMapBuffDescSBB += ' ';
    _worldMapBuffDescSBB += std::to_string(buff->value());
    _worldMapBuffDescSBB += '%';
    view->SetText(_worldMapBuffDescSBB);
    view->GetObject().SetActive(true);
}

void UILayerLobbyBattle::OnClickPrevChapter()
{
    SoundManager::instance().PlaySound(CLICK_SOUND_ID);
    _currentChapter = std::max(1, _currentChapter - 1);
    _ResetStages();
    OnRefresh();
}

void UILayerLobbyBattle::OnClickNextChapter()
{
    SoundManager::instance().PlaySound(CLICK_SOUND_ID);
    const WorldMapTable* worldMap = TableManager::instance().worldMapTable();
    const int maxChapter = worldMap != nullptr ? worldMap->maxChapter() : 0;
    _currentChapter = std::min(maxChapter, _currentChapter + 1);
    _ResetStages();
    OnRefresh();
}

void UILayerLobbyBattle::OnClickStage(UILobbyBattleStageView* view_)
{
    if (view_ == nullptr)
        return;
    const MissionProgressType progress = view_->GetProgressType();
    if (progress == MissionProgressType::LOCK || progress == MissionProgressType::NONE)
        return;
    GameManager& game = GameManager::instance();
    if (!game.IsGameStartCondition())
        return;
    const WorldMapTable* worldMap = TableManager::instance().worldMapTable();
    const WorldMapTableInfo* info =
        worldMap != nullptr ? worldMap->GetScenarioInfo(view_->chapter(), view_->stage()) : nullptr;
    if (info == nullptr)
        return;
    game.LoadGame(info->id());
    SoundManager::instance().PlaySound(START_BATTLE_SOUND_ID);
}

} // namespace mf
