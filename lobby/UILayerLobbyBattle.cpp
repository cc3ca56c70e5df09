/*
 * Shows one chapter of the world map and starts battles from its stages. _currentChapter drives
 * everything: _OnActive and the arrow handlers set it, then call _ResetStages, which gives the
 * stage views their chapter and stage, and then OnRefresh, which redraws the texts, pictures and
 * arrows. That order matters, because a refresh draws the views from what the reset stored in
 * them. Create only builds the objects; _Initialize collects the stage views and hooks the clicks.
 * A tap on a stage passes several checks in OnClickStage before the game loads.
 */
#include "lobby/UILayerLobbyBattle.h"

#include "app/ResourceManager.h"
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
#include <numbers>

namespace mf
{

namespace
{

constexpr int CLICK_SOUND_ID = 1001;
// Neighbouring stages are further apart than a tile is wide or high, so no two tiles (nor their
// badges) overlap; the row stays clear of the chapter arrows.
constexpr float STAGE_STEP_X = 100;
constexpr float STAGE_WAVE_Y = 56;
constexpr float MAP_CENTER_Y = -10;
constexpr float MAP_WIDTH = 1160;
constexpr float MAP_HEIGHT = 360;
constexpr float PATH_WIDTH = 12;
constexpr engine::Color PATH_WALKED{255, 214, 110, 255};
constexpr engine::Color PATH_AHEAD{255, 244, 214, 150};

// Spreads the row evenly around x = 0 and lets it zigzag around MAP_CENTER_Y. Index 0 gives x = (0
// - 4.5) * 100 = -450 and y = -10 - 56 = -66; index 9 gives x = 450 and y = 46. Both the tiles and
// the path take their places from here, so they stay aligned.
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
        // The button's normal state has to name the same picture as the sprite itself, or the two
        // would disagree about the arrow's face.
        view->button()->SetStateSprite(toolkit::ButtonState::NORMAL, "Btn_Coral");
        view->mainSprite()->SetDepth(3);
        view->label()->SetFontSize(52);
        view->label()->SetDepth(4);
    }
    return view;
}

} // namespace

// Lays the layer out by depth: frame 0, scenery 1, path 2, with the labels and arrows above. The
// handles are filled here and read later by _Initialize and the refresh methods, which skip most
// parts that are missing.
UILayerLobbyBattle* UILayerLobbyBattle::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("LobbyBattleLayer", parent_);
    if (object == nullptr)
        return nullptr;
    object->AddComponent<UIPanelExtension>();
    auto* layer = object->AddComponent<UILayerLobbyBattle>();

    // The map: the chapter's scenery in a frame, a dotted path winding through its stages.
    engine::Object* map = UIBuilder::Object("Map", object, {0, MAP_CENTER_Y, 0});
    UIBuilder::Sprite(*map, "Panel_Dark", MAP_WIDTH + 40, MAP_HEIGHT + 40, toolkit::SpriteType::SLICED,
                      UIColors::SEA)
        ->SetDepth(0);
    layer->_mapPicture =
        UIBuilder::Rect(*UIBuilder::Object("Scenery", map), MAP_WIDTH, MAP_HEIGHT, {205, 232, 240, 255});
    layer->_mapPicture.Get()->SetDepth(1);
    layer->_pathObj = UIBuilder::Object("Path", object);
    // Ten stages need nine segments, hence the bound i + 1: the last segment leads from index 8 to
    // index 9.
    for (int i = 0; i + 1 < STAGE_BUTTON_COUNT; ++i)
    {
        // A band from one stage's centre to the next, under both tiles.
        const engine::Vector3 from = StagePosition(i), to = StagePosition(i + 1);
        // The segment is centred halfway between the two stages, as long as their distance and
        // turned to their direction. From index 0 to 1 the delta is (100, 112), so the band is
        // about 150 long and turned by about 48 degrees; the next one goes down by the same angle.
        // The factor 180 / pi is there because atan2 answers in radians.
        const engine::Vector3 delta = to - from;
        engine::Object* segment = UIBuilder::Object("Segment", layer->_pathObj.Get(), from + delta * 0.5f);
        segment->SetLocalRotation({0, 0, std::atan2(delta.y, delta.x) * 180.0f / std::numbers::pi_v<float>});
        // A sprite rather than a plain rectangle: only a picture is drawn turned.
        UIBuilder::Sprite(*segment, "white", delta.Length(), PATH_WIDTH, toolkit::SpriteType::SIMPLE,
                          PATH_AHEAD)
            ->SetDepth(2);
    }
    layer->_stageObj = UIBuilder::Object("Stages", object);
    // The order of creation matters: _Initialize numbers the views by their place in the list it
    // collects, and _RefreshPath pairs segment i with views i and i + 1.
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

    // The chapter's battle buff below the map: its icon and text on a flat plate, read rather than
    // pressed (no button face, no frame).
    engine::Object* buff = UIBuilder::Object("Buff", object, {0, -252, 0});
    toolkit::TextureWidget* buffBack = UIBuilder::Rect(*buff, 600, 56, {27, 21, 48, 150});
    buffBack->SetDepth(2);
    layer->_buffIcon =
        UIBuilder::Rect(*UIBuilder::Object("Icon", buff, {-268, 0, 0}), 48, 48, UIColors::WHITE);
    layer->_buffIcon.Get()->SetDepth(3);
    toolkit::Label* buffLabel =
        UIBuilder::Label(*UIBuilder::Object("Label", buff, {22, 0, 0}), "", 30, 520, 48, UIColors::CREAM);
    buffLabel->SetAlignment(toolkit::Alignment::CENTER);
    buffLabel->SetMultiLine(false);
    buffLabel->SetDepth(3);
    auto* buffView = buff->AddComponent<UISimpleLabelView>();
    UISimpleLabelView::Parts parts;
    parts.label = buffLabel;
    buffView->SetParts(parts);
    layer->_buffLabelView = buffView;
    return layer;
}

// Has to run after Create has filled the handles, since it collects the views below _stageObj and
// hooks the buttons. A view's place in the list becomes its index, and _ResetStages gives the view
// at place i the stage number i + 1.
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
            // The click holds a handle instead of the bare pointer, so a click that comes after
            // the view is gone does nothing.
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

// Each show starts again at the player's open chapter, whatever chapter was browsed before.
// Without a local user it is chapter 1.
void UILayerLobbyBattle::_OnActive()
{
    const UserLocal* user = UserManager::instance().localUser();
    _currentChapter = user != nullptr ? user->mission().currentOpenChapter() : 1;
    _ResetStages();
    OnRefresh();
}

// Decides for each view whether it is seen and whether it can be tapped. A NONE stage is hidden, a
// LOCK stage is shown but takes no taps, and the others take taps up to the chapter's last stage.
// With maxStage 8, views 9 and 10 never take a tap. Without a table maxStage is 0, which turns all
// taps off; without a user all progress is NONE, which hides all stages.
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
    // Comes last because the path reads the active flags and the progress of the views, which the
    // loop has just set.
    _RefreshPath();
}

// The loop ends with whichever runs out first, the segments or the pairs of neighbouring views, so
// view i + 1 always exists. It asks activeSelf, the view's own flag, so the result does not depend
// on whether the layer above is shown.
void UILayerLobbyBattle::_RefreshPath()
{
    engine::Object* path = _pathObj.Get();
    if (path == nullptr)
        return;
    // A segment leads from a stage to the next one while both are shown; it is walked (gold) once the
    // stage it starts from is cleared.
    for (std::size_t i = 0; i < path->childCount() && i + 1 < _stageViews.size(); ++i)
    {
        engine::Object* segment = path->GetChild(i);
        const bool shown =
            _stageViews[i]->GetObject().activeSelf() && _stageViews[i + 1]->GetObject().activeSelf();
        segment->SetActive(shown);
        const bool walked = _stageViews[i]->GetProgressType() == MissionProgressType::CLEAR;
        if (auto* band = segment->GetComponent<toolkit::Sprite>())
            band->SetColor(walked ? PATH_WALKED : PATH_AHEAD);
    }
}

// Redraws the current chapter only. Which stages are visible or tappable, and the path between
// them, is settled in _ResetStages, so a change of chapter or progress needs that call first.
void UILayerLobbyBattle::_OnRefresh()
{
    _RefreshChapter();
    _RefreshArrows();
    for (UILobbyBattleStageView* view : _stageViews)
        view->OnRefresh();
    _RefreshBuff();
}

// For chapter 3 the banner reads the table's word followed by " 3", and the scenery asked for is
// "Textures/WorldMap/Chapter_3".
void UILayerLobbyBattle::_RefreshChapter()
{
    _chapterSBB = StringTable::Get(CHAPTER_STRING_ID);
    _chapterSBB += ' ';
    _chapterSBB += std::to_string(_currentChapter);
    if (toolkit::Label* label = _chapterLabel.Get())
        label->SetText(_chapterSBB);
    if (toolkit::TextureWidget* picture = _mapPicture.Get())
    {
        // Each chapter its own scenery; without its picture the plain sea-glass colour stands in.
        std::shared_ptr<engine::Texture> scenery = ResourceManager::instance().FindAsset<engine::Texture>(
            "Textures/WorldMap/Chapter_" + std::to_string(_currentChapter));
        // The colour is chosen before the move, because scenery is empty afterwards and the test
        // would then always pick the plain colour. White is used with a picture so that the tint
        // does not change it.
        picture->SetColor(scenery ? UIColors::WHITE : engine::Color{205, 232, 240, 255});
        picture->SetTexture(std::move(scenery));
    }
}

// Hides the arrow that would lead past an end. With five chapters, chapter 1 shows only the next
// arrow, chapter 5 only the previous one, and chapter 3 both.
void UILayerLobbyBattle::_RefreshArrows()
{
    const WorldMapTable* worldMap = TableManager::instance().worldMapTable();
    const int maxChapter = worldMap != nullptr ? worldMap->maxChapter() : 0;
    if (UISimpleLabelView* next = _nextChapterButton.Get())
        next->GetObject().SetActive(_currentChapter != maxChapter);
    if (UISimpleLabelView* prev = _prevChapterButton.Get())
        prev->GetObject().SetActive(_currentChapter != 1);
}

// The buff comes from the row of the chapter's first stage and stands for the whole chapter. If
// the table, the row or the buff is missing, the whole plate is hidden, since the view sits on the
// object that holds both icon and text.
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
    if (toolkit::TextureWidget* icon = _buffIcon.Get())
    {
        icon->SetTexture(ResourceManager::instance().FindAsset<engine::Texture>(buff->resourceID()));
        // Without a texture the icon would be a plain white square, so it is hidden and the text
        // stands alone.
        icon->GetObject().SetActive(icon->texture() != nullptr);
    }
    _worldMapBuffDescSBB = StringTable::Get(buff->nameID());
    _worldMapBuffDescSBB += ' ';
    _worldMapBuffDescSBB += std::to_string(buff->value());
    _worldMapBuffDescSBB += '%';
    view->SetText(_worldMapBuffDescSBB);
    // Needed because an earlier chapter without a buff may have switched the plate off.
    view->GetObject().SetActive(true);
}

void UILayerLobbyBattle::OnClickPrevChapter()
{
    SoundManager::instance().PlaySound(CLICK_SOUND_ID);
    // Stops at chapter 1, so a click there just draws the same chapter again.
    _currentChapter = std::max(1, _currentChapter - 1);
    _ResetStages();
    OnRefresh();
}

void UILayerLobbyBattle::OnClickNextChapter()
{
    SoundManager::instance().PlaySound(CLICK_SOUND_ID);
    const WorldMapTable* worldMap = TableManager::instance().worldMapTable();
    const int maxChapter = worldMap != nullptr ? worldMap->maxChapter() : 0;
    // Stops at the last chapter of the table: with five chapters, a click on chapter 5 leaves it
    // at 5.
    _currentChapter = std::min(maxChapter, _currentChapter + 1);
    _ResetStages();
    OnRefresh();
}

// Each check that fails returns without a sound or a load. Progress is tested here as well as
// through the collider, because this method is public and can be called without a tap. The chapter
// and stage come from the view, not from _currentChapter, so the battle is the one the tile was
// last reset to.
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
