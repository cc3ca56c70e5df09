/*
 * Draws the battlefield: the backgrounds, the tiles, the units, the move arrow and the damage
 * numbers. Create lays out the fixed objects, _BuildBoard adds one drawing per tile once the field
 * has tiles, and LateUpdate then copies the state of tiles and units onto their widgets each frame
 * while the layer is active and drawn. The rules thus change only the tiles and units, and this
 * layer reads them. Unit views and damage fonts are pools that are used again. Tiles, units, arrow
 * and numbers share the local space of _tileMapWidget, and TileAt and TileWorldPosition convert
 * between it and the world.
 */
#include "battle/view/UILayerGame.h"

#include "app/LogManager.h"
#include "app/ResourceManager.h"
#include "battle/AvatarManager.h"
#include "battle/AvatarUnit.h"
#include "battle/BattleField.h"
#include "battle/CardData.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/view/UnitView.h"
#include "tables/CharacterCardTable.h"
#include "tables/WorldMapTables.h"
#include "toolkit/ScreenFill.h"
#include "ui/DamageFont.h"
#include "ui/UIBuilder.h"
#include "ui/UIPanelExtension.h"

#include <cmath>
#include <numbers>
#include <string>

namespace mf
{

namespace
{
constexpr engine::Color PLACE_TINT{176, 184, 196, 255};
} // namespace

// Puts the arrow's root on the start and turns it towards the end; the sprite below it is then
// placed and sized along the root's own x axis.
void MoveArrowView::SetPos(const engine::Vector3& start_, const engine::Vector3& end_, float halfSize_)
{
    GetObject().SetLocalPosition(start_);
    const engine::Vector3 delta = end_ - start_;
    const float length = delta.Length();
    float angle = length > 0 ? std::acos(delta.x / length) * 180.0f / std::numbers::pi_v<float> : 0.0f;
    // acos gives only 0 to 180 degrees and cannot tell up from down, so the sign comes from y. For
    // a delta of (30, -40) the length is 50, acos(0.6) is about 53.1, and the angle becomes -53.1.
    if (end_.y < start_.y)
        angle = -angle;
    GetObject().SetLocalRotation({0, 0, angle});
    if (toolkit::Sprite* arrow = _arrowSprite.Get())
    {
        // Starts the sprite half a tile from the centre, at the edge of the start tile.
        _tempPos = {halfSize_, 0, 0};
        arrow->GetObject().SetLocalPosition(_tempPos);
        // Both parts are cut to whole numbers before the subtraction: a length of 200.7 with a
        // half size of 50 gives 200 - 25 = 175.
        arrow->SetWidth(static_cast<float>(static_cast<int>(length) - static_cast<int>(halfSize_ * 0.5f)));
    }
}

// Needs the ScreenFill components that Create adds, so it has to come after it. The flag stops the
// per-frame drawing work, but the tile list is still built, because TileAt depends on it.
void UILayerGame::SetDrawn(bool drawn_)
{
    _isDrawn = drawn_;
    for (toolkit::ScreenFill* fill : GetObject().GetComponentsInChildren<toolkit::ScreenFill>(true))
        fill->SetEnabled(drawn_);
}

// Returns null when the layer's object cannot be created. Textures, tiles and unit views come
// later, in _OnActive, _BuildBoard and SyncUnits.
UILayerGame* UILayerGame::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("GameLayer", parent_);
    if (object == nullptr)
        return nullptr;
    object->AddComponent<UIPanelExtension>();
    auto* layer = object->AddComponent<UILayerGame>();
    engine::Object* bg = UIBuilder::Object("MainBg", object);
    layer->_mainBgTexture = UIBuilder::Rect(*bg, 1280, 720, {36, 58, 64, 255});
    // Fully transparent until _OnActive finds a shadow picture, so a stage without one shows no
    // black sheet over the place.
    engine::Object* shadow = UIBuilder::Object("SubBg", object);
    layer->_subBgTexture = UIBuilder::Rect(*shadow, 1280, 720, {0, 0, 0, 0});
    layer->_subBgTexture.Get()->SetDepth(1);
    // The place and its shadow cover the whole screen at any aspect, cut at the long sides; the board
    // stays at the design's scale in the middle.
    bg->AddComponent<toolkit::ScreenFill>()->SetMode(toolkit::FillMode::COVER);
    shadow->AddComponent<toolkit::ScreenFill>()->SetMode(toolkit::FillMode::COVER);
    layer->_tileMapWidget = UIBuilder::Object("TileMap", object, {0, BOARD_Y, 0});
    // The board fits between the top bar and the hand.
    layer->_tileMapWidget.Get()->SetLocalScale({BOARD_SCALE, BOARD_SCALE, 1});
    layer->_unitRoot = UIBuilder::Object("Units", layer->_tileMapWidget.Get());

    engine::Object* arrow = UIBuilder::Object("MoveArrow", layer->_tileMapWidget.Get());
    auto* arrowView = arrow->AddComponent<MoveArrowView>();
    toolkit::Sprite* arrowSprite =
        UIBuilder::Sprite(*UIBuilder::Object("Arrow", arrow), "Icon_MoveArrow", 10, 24);
    // With the pivot on the left, a new width stretches the arrow away from the start tile only,
    // which MoveArrowView::SetPos counts on.
    arrowSprite->SetPivot(toolkit::Pivot::LEFT);
    arrowSprite->SetDepth(40);
    arrowView->SetArrowSprite(arrowSprite);
    layer->_moveArrow = arrowView;

    layer->_damageFontObj = UIBuilder::Object("DamageFonts", layer->_tileMapWidget.Get());
    for (int i = 0; i < DAMAGE_FONT_COUNT; ++i)
        DamageFont::CreateDefault(layer->_damageFontObj.Get());
    // The MP gauge and the buff panels sit at the bottom left and the top; effects fly there.
    layer->_baseHitMpFxDestinationWidget = UIBuilder::Object("MpFxTarget", object, {-520, -300, 0});
    layer->_killAddBuffFxDestinationWidgets[BuffType::BUFF_ATK] =
        UIBuilder::Object("AtkFxTarget", object, {-560, 310, 0});
    layer->_killAddBuffFxDestinationWidgets[BuffType::BUFF_CRITICALL] =
        UIBuilder::Object("CriFxTarget", object, {-460, 310, 0});
    layer->_killAddBuffFxDestinationWidgets[BuffType::BUFF_AVOID] =
        UIBuilder::Object("AvoidFxTarget", object, {-360, 310, 0});
    return layer;
}

// Collects the fonts that Create made, inactive ones included, hides them and starts the round
// again at the first.
void UILayerGame::_Initialize()
{
    if (MoveArrowView* arrow = _moveArrow.Get())
        arrow->GetObject().SetActive(false);
    _damageFonts.clear();
    _currentDamageFontIndex = 0;
    if (engine::Object* fonts = _damageFontObj.Get())
    {
        fonts->SetActive(true);
        _damageFonts = fonts->GetComponentsInChildren<DamageFont>(true);
        for (DamageFont* font : _damageFonts)
            font->GetObject().SetActive(false);
    }
}

void UILayerGame::_UnInitialize()
{
    // Destroying the background's object takes the effect and the spawn tip along, since both are
    // its children. The emptied list also lets _BuildBoard build again.
    for (TileDrawing& drawing : _tiles)
        if (toolkit::Sprite* bg = drawing.bg.Get())
            engine::Object::Destroy(&bg->GetObject());
    _tiles.clear();
    _units.clear();
    _damageFonts.clear();
    if (toolkit::TextureWidget* bg = _mainBgTexture.Get())
        bg->SetTexture(nullptr);
    if (toolkit::TextureWidget* bg = _subBgTexture.Get())
        bg->SetTexture(nullptr);
}

// The board is built before the checks, so a missing game logic or stage costs only the background
// pictures.
void UILayerGame::_OnActive()
{
    _BuildBoard();
    const GameLogicAbstract* logic = GameManager::instance().gameLogic();
    if (logic == nullptr)
    {
        LogManager::LogError("UILayerGame::_OnActive gameLogic is null.");
        return;
    }
    const WorldMapTableInfo* stage = logic->worldMapInfo();
    if (stage == nullptr)
    {
        LogManager::LogError("UILayerGame::_OnActive worldMapInfo is null.");
        return;
    }
    ResourceManager& resources = ResourceManager::instance();
    if (toolkit::TextureWidget* bg = _mainBgTexture.Get())
        if (auto texture = resources.FindAsset<engine::Texture>(stage->bgResourceID()))
        {
            // The dark sea colour stands in only while there is no picture; over the picture it
            // tinted the place nearly black. A soft dim keeps the board and the texts over the
            // picture standing out from it.
            bg->SetTexture(std::move(texture));
            bg->SetColor(PLACE_TINT);
        }
    // Only a picture that was found makes the widget opaque; white leaves its colours as they are.
    if (toolkit::TextureWidget* bg = _subBgTexture.Get())
        if (auto texture = resources.FindAsset<engine::Texture>(stage->bgShadowResourceID()))
        {
            bg->SetTexture(std::move(texture));
            bg->SetColor({255, 255, 255, 255});
        }
}

// The board comes before the _isDrawn check because TileAt needs the tile list in battles nobody
// sees as well.
void UILayerGame::_OnRefresh()
{
    _BuildBoard();
    if (!_isDrawn)
        return;
    SyncUnits();
    for (UnitView* view : _units)
        view->RefreshTexts();
}

// Runs on activation and on each refresh but builds once: it returns while the field has no tiles
// yet, and again as soon as the drawings exist.
void UILayerGame::_BuildBoard()
{
    if (_field == nullptr)
        return;
    TileSearcher& board = _field->tileSearcher();
    if (!_tiles.empty() || board.tiles().empty())
        return;
    // Tiles draw just above the board root; the units above every tile.
    for (const TileView& tile : board.tiles())
        _AddTile(tile, 10);
    if (board.playerBaseTile() != nullptr)
        _AddTile(*board.playerBaseTile(), 10);
    if (board.monsterBaseTile() != nullptr)
        _AddTile(*board.monsterBaseTile(), 10);
    if (engine::Object* units = _unitRoot.Get())
        units->SetSiblingIndex(units->parent()->childCount() - 1);
}

// The drawing keeps the tile's address, not a copy, so the field's tiles must stay where they are
// until _UnInitialize clears the list.
void UILayerGame::_AddTile(const TileView& tile_, int depth_)
{
    engine::Object* root = _tileMapWidget.Get();
    if (root == nullptr)
        return;
    // The picture is smaller than the tile by the gap, which leaves a seam between neighbours.
    // TileAt uses the full size, so a point in the seam still hits a tile.
    const float w = static_cast<float>(tile_.width()) - TILE_DRAW_GAP;
    const float h = static_cast<float>(tile_.height()) - TILE_DRAW_GAP;
    engine::Object* object = UIBuilder::Object("Tile", root, tile_.position());
    // Going in as the first child puts each tile before the units, the arrow and the damage
    // numbers, which Create made earlier.
    object->SetSiblingIndex(0);
    TileDrawing drawing;
    drawing.tile = &tile_;
    // Tiles of type NONE are drawn as bases, in a warm tint.
    const bool isBase = tile_.tileType() == TileType::NONE;
    drawing.bg = UIBuilder::Sprite(*object, tile_.GetBgSpriteName(), w, h);
    drawing.bg.Get()->SetColor(isBase ? engine::Color{255, 236, 190, 255}
                                      : engine::Color{255, 255, 255, 255});
    drawing.bg.Get()->SetDepth(depth_);
    auto* effect = UIBuilder::Rect(*UIBuilder::Object("Effect", object), w, h, {255, 255, 255, 110});
    effect->SetDepth(depth_ + 1);
    effect->GetObject().SetActive(false);
    drawing.effect = effect;
    auto* tip = UIBuilder::Sprite(*UIBuilder::Object("SpawnTip", object), "Icon_SpawnTip", w * 0.6f, h * 0.6f,
                                  toolkit::SpriteType::SIMPLE, {120, 230, 255, 255});
    tip->SetDepth(depth_ + 2);
    tip->GetObject().SetActive(false);
    drawing.spawnTip = tip;
    _tiles.push_back(drawing);
}

// Polls the tiles, so GameScene::ShowMovePreview only has to set an effect on a tile for it to
// appear here. Each effect other than NONE shows the same overlay. SetActive is called only on a
// change.
void UILayerGame::LateUpdate()
{
    if (!GetObject().activeInHierarchy() || !_isDrawn)
        return;
    for (TileDrawing& drawing : _tiles)
    {
        if (toolkit::Widget* effect = drawing.effect.Get())
            if (effect->GetObject().activeSelf() != (drawing.tile->tileEffect() != TileColorType::NONE))
                effect->GetObject().SetActive(drawing.tile->tileEffect() != TileColorType::NONE);
        if (toolkit::Widget* tip = drawing.spawnTip.Get())
            if (tip->GetObject().activeSelf() != drawing.tile->isSpawnTipActive())
                tip->GetObject().SetActive(drawing.tile->isSpawnTipActive());
    }
    SyncUnits();
}

// Grows the pool up to index_ and never shrinks it, so later frames reuse the views.
UnitView& UILayerGame::_UnitView(std::size_t index_)
{
    while (_units.size() <= index_)
        _units.push_back(UnitView::Create(_unitRoot.Get()));
    return *_units[index_];
}

// Gives the visible units the first views of the pool, bases first. A unit may get another view
// when one before it disappears, so Bind is repeated each frame and no one may keep a view for a
// unit.
void UILayerGame::SyncUnits()
{
    _frameUnits.clear();
    AvatarManager& manager = AvatarManager::instance();
    if (manager.playerBaseUnit() != nullptr)
        _frameUnits.push_back(manager.playerBaseUnit());
    if (manager.monsterBaseUnit() != nullptr)
        _frameUnits.push_back(manager.monsterBaseUnit());
    for (AvatarUnit* unit : manager.GetTotalActiveFieldAvatarUnit())
        _frameUnits.push_back(unit);
    std::size_t used = 0;
    for (AvatarUnit* unit : _frameUnits)
    {
        // A skipped unit does not use up a view: with units A, B and C and B inactive, A gets view
        // 0 and C view 1.
        if (unit == nullptr || !unit->isActive() || unit->currentCardData() == nullptr)
            continue;
        UnitView& view = _UnitView(used++);
        engine::Object& object = view.GetObject();
        if (!object.activeSelf())
            object.SetActive(true);
        object.SetLocalPosition(unit->position());
        // A unit's scale is taken relative to UNIT_SCALE, so a unit at exactly that value is drawn
        // at 1. Bases are drawn at 1 regardless of theirs.
        const float scale = unit->IsBase() ? 1.0f : unit->scale() / AvatarUnit::UNIT_SCALE;
        object.SetLocalScale({scale, scale, 1});
        view.Bind(unit);
        view.Sync();
    }
    // The views left over are unbound as well as hidden, so none keeps pointing at a unit that has
    // left the field.
    for (std::size_t i = used; i < _units.size(); ++i)
    {
        _units[i]->Bind(nullptr);
        if (_units[i]->GetObject().activeSelf())
            _units[i]->GetObject().SetActive(false);
    }
}

// Finds only units shown by the last SyncUnits; for others, and in undrawn battles, the result is
// null.
UnitView* UILayerGame::FindUnitView(const AvatarUnit* unit_) const
{
    for (UnitView* view : _units)
        if (view->unit() == unit_ && view->GetObject().activeSelf())
            return view;
    return nullptr;
}

// The number appears at the unit's tile, or at the board's origin when it has none. Without a view
// for the unit the default draw depth is used.
void UILayerGame::HandleOnDamage(int value_, const AvatarUnit* unit_, DamageFontType damageFontType_)
{
    if (unit_ == nullptr)
    {
        LogManager::LogError("UILayerGame::HandleOnDamage unit is null.");
        return;
    }
    const engine::Vector3 at =
        unit_->currentTile() != nullptr ? unit_->currentTile()->position() : engine::Vector3{};
    const UnitView* view = FindUnitView(unit_);
    ShowDamageFont(value_, at, view != nullptr ? view->drawDepth() : UnitView::DRAW_DEPTH, damageFontType_);
}

// Takes the fonts in turn: with three of them the indices run 0, 1, 2, 0. When more numbers are
// shown than there are fonts, the one started longest ago is used again, even if it is still
// playing.
void UILayerGame::ShowDamageFont(int value_, const engine::Vector3& position_, int depth_,
                                 DamageFontType type_)
{
    if (_damageFonts.empty())
        return;
    if (_currentDamageFontIndex >= static_cast<int>(_damageFonts.size()))
        _currentDamageFontIndex = 0;
    DamageFont* font = _damageFonts[static_cast<std::size_t>(_currentDamageFontIndex)];
    font->delegateOnStop = [](DamageFont* stopped_)
    {
        stopped_->GetObject().SetActive(false);
    };
    font->SetUp();
    font->GetObject().SetActive(true);
    int resultDepth = 0;
    // A hundred above the unit's depth, so the number is not covered by the unit it belongs to.
    font->SetDepth(depth_ + 100, resultDepth);
    // Always the positive colour: the number's type gives its look.
    font->Play(value_, position_, nullptr, type_, true);
    _currentDamageFontIndex = (_currentDamageFontIndex + 1) % static_cast<int>(_damageFonts.size());
}

// The position is local to the layer. A type without a panel gives the zero vector, the layer's
// own origin.
engine::Vector3 UILayerGame::GetKillAddBuffLocalPosition(BuffType buffType_) const
{
    const auto found = _killAddBuffFxDestinationWidgets.find(buffType_);
    if (found == _killAddBuffFxDestinationWidgets.end() || found->second.Get() == nullptr)
        return {};
    return found->second.Get()->localPosition();
}

// Converts the point into the board's space first, so the board's scale and offset need no care
// here. A tile 80 wide at x = 100 takes 60 to 140, edges included; on a shared edge the tile added
// first wins. Outside the board the result is null.
TileView* UILayerGame::TileAt(const engine::Vector3& world_) const
{
    const engine::Object* root = _tileMapWidget.Get();
    if (root == nullptr)
        return nullptr;
    const engine::Vector3 local = root->InverseTransformPoint(world_);
    for (const TileDrawing& drawing : _tiles)
    {
        const TileView& tile = *drawing.tile;
        if (std::abs(local.x - tile.position().x) <= tile.width() * 0.5f &&
            std::abs(local.y - tile.position().y) <= tile.height() * 0.5f)
            return const_cast<TileView*>(&tile);
    }
    return nullptr;
}

engine::Vector3 UILayerGame::TileWorldPosition(const TileView& tile_) const
{
    const engine::Object* root = _tileMapWidget.Get();
    return root != nullptr ? root->TransformPoint(tile_.position()) : tile_.position();
}

} // namespace mf
