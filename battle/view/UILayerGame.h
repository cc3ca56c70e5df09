#pragma once
// The game layer: the board's tiles, the two bases, the units standing on them, the move arrow and
// the damage numbers. It owns the battle's field (board and bases); the rules move the units and
// this layer draws what they left in them each frame.

#include "battle/BattleTypes.h"
#include "engine/core/Handle.h"
#include "engine/core/Math3D.h"
#include "tables/GameEnums.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/BaseView.h"
#include "ui/UILayerAbstract.h"

#include <map>
#include <vector>

namespace mf
{

class AvatarUnit;
class BattleField;
class DamageFont;
class TileView;
class UnitView;

// The arrow from a moving unit to its destination.
class MoveArrowView final : public BaseView
{
public:
    void SetArrowSprite(toolkit::Sprite* sprite_) { _arrowSprite = sprite_; }
    void SetPos(const engine::Vector3& start_, const engine::Vector3& end_, float halfSize_);
    toolkit::Sprite* arrowSprite() const { return _arrowSprite.Get(); }

private:
    engine::Handle<toolkit::Sprite> _arrowSprite;
    engine::Vector3 _tempPos;
};

class UILayerGame final : public UILayerAbstract
{
public:
    static constexpr int DAMAGE_FONT_COUNT = 12;
    static constexpr float TILE_DRAW_GAP = 4;
    static constexpr float BOARD_SCALE = 0.75f;
    static constexpr float BOARD_Y = 40;

    // Builds the layer under parent_ (the stand-in for the layer's design).
    static UILayerGame* Create(engine::Object* parent_);

    UILayerType GetLayerType() const override { return UILayerType::GAME; }
    void LateUpdate() override;

    // The field the scene owns; the layer draws it.
    void SetField(BattleField* field_) { _field = field_; }
    // Off: the layer keeps its drawing as it is, its backdrops too (a battle nobody sees).
    void SetDrawn(bool drawn_);
    BattleField* field() const { return _field; }
    MoveArrowView* moveArrow() const { return _moveArrow.Get(); }
    engine::Object* baseHitMpFxDestinationWidget() const { return _baseHitMpFxDestinationWidget.Get(); }
    engine::Object* boardRoot() const { return _tileMapWidget.Get(); }

    void HandleOnDamage(int value_, const AvatarUnit* unit_, DamageFontType damageFontType_);
    void ShowDamageFont(int value_, const engine::Vector3& position_, int depth_, DamageFontType type_);
    engine::Vector3 GetKillAddBuffLocalPosition(BuffType buffType_) const;
    // The tile whose square holds a world point, or null.
    TileView* TileAt(const engine::Vector3& world_) const;
    // The world point of a tile's centre.
    engine::Vector3 TileWorldPosition(const TileView& tile_) const;
    const std::vector<DamageFont*>& damageFonts() const { return _damageFonts; }
    int currentDamageFontIndex() const { return _currentDamageFontIndex; }
    // The view drawing a unit this frame, or null.
    UnitView* FindUnitView(const AvatarUnit* unit_) const;
    // Draws the units now rather than at the end of the frame.
    void SyncUnits();

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    struct TileDrawing
    {
        const TileView* tile = nullptr;
        engine::Handle<toolkit::Sprite> bg;
        engine::Handle<toolkit::Widget> effect;
        engine::Handle<toolkit::Widget> spawnTip;
    };

    void _BuildBoard();
    void _AddTile(const TileView& tile_, int depth_);
    UnitView& _UnitView(std::size_t index_);

    BattleField* _field = nullptr;
    bool _isDrawn = true;
    engine::Handle<engine::Object> _tileMapWidget;
    engine::Handle<MoveArrowView> _moveArrow;
    engine::Handle<engine::Object> _damageFontObj;
    engine::Handle<toolkit::TextureWidget> _mainBgTexture;
    engine::Handle<toolkit::TextureWidget> _subBgTexture;
    engine::Handle<engine::Object> _baseHitMpFxDestinationWidget;
    std::map<BuffType, engine::Handle<engine::Object>> _killAddBuffFxDestinationWidgets;
    std::vector<DamageFont*> _damageFonts;
    int _currentDamageFontIndex = 0;
    std::vector<TileDrawing> _tiles;
    std::vector<UnitView*> _units;
    std::vector<AvatarUnit*> _frameUnits;
    engine::Handle<engine::Object> _unitRoot;
};

} // namespace mf
