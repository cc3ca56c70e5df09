#pragma once
// One stat row of a character card: icon on its coloured plate, the stat's name and value at a grade
// and the group's level; the move and attack rows draw the card's pattern grid. While a level-up
// waits for confirmation the number rows show the next level's gain.

#include "app/StringBuilderBinder.h"
#include "engine/core/Handle.h"
#include "engine/platform/Renderer.h"
#include "ui/BaseView.h"
#include "ui/UISimpleLabelView.h"

#include <cstdint>
#include <vector>

namespace mf
{

class CardData;
class CardGroupData;

class UICharacterStatView final : public BaseView
{
public:
    enum class CharacterStatViewType : int32_t
    {
        HP = 0,
        ATTACK = 1,
        CRITICAL = 2,
        AVOID = 3,
        MOVE_DESCRIPTION = 4,
        ATTACK_DESCRIPTION = 5,
        NONE = 6,
    };
    // The number rows (HP, attack, critical, avoid) come first.
    static constexpr int NUMBER_ROW_COUNT = 4;
    static constexpr int CELL_COUNT = 9;
    static constexpr float HOME_WIDTH = 400;

    // The home showcase's row: a light plate; a row taller than the grid puts its description under
    // the name and the pattern grid at the right end.
    static UICharacterStatView* CreateHomeRow(engine::Object* parent_, const engine::Vector3& position_,
                                              float height_);
    // The deck screens' number row: a dark plate with light text, so the gain's yellow markup stands out.
    static UICharacterStatView* CreateDeckRow(engine::Object* parent_, const engine::Vector3& position_,
                                              float width_, float height_, bool hasName_);

    void ResetData(int grade_, const CardData* card_, CharacterStatViewType type_);
    void SetUpgradeAddValue(bool isUpgrade_) { isUpgradeAddValue = isUpgrade_; }

    CharacterStatViewType statViewType() const { return _statViewType; }
    toolkit::Label* nameLabel() const { return _nameLabel.Get(); }
    toolkit::Label* valueLabel() const { return _valueLabel.Get(); }
    engine::Object* cubeTable() const { return _cubeTable.Get(); }
    const std::vector<engine::Handle<UISimpleLabelView>>& cubeViews() const { return _cubeViews; }

    bool isUpgradeAddValue = false;

protected:
    void _OnRefresh() override;

private:
    // The value text of a number row, or the upgrade text while a level-up waits.
    std::string_view _NumberText(const CardGroupData* group_, int level_);
    std::string_view _UpgradeText(const CardGroupData& group_, int level_);
    void _RefreshCubes(const std::vector<int>* values_, bool isMove_);

    engine::Handle<toolkit::Sprite> _iconBgSprite;
    engine::Handle<toolkit::Sprite> _iconSprite;
    engine::Handle<toolkit::Label> _nameLabel;
    engine::Handle<toolkit::Label> _valueLabel;
    engine::Handle<engine::Object> _cubeTable;
    std::vector<engine::Handle<UISimpleLabelView>> _cubeViews;
    // Template colours of the pattern cells.
    engine::Color _deadZoneColor{255, 255, 255, 255};
    engine::Color _reactionZoneMoveColor{255, 255, 255, 255};
    engine::Color _reactionZoneAttackColor{255, 255, 255, 255};
    engine::Color _startZoneMoveColor{255, 255, 255, 255};
    engine::Color _startZoneAttackColor{255, 255, 255, 255};
    StringBuilderBinder _valueSBB{16};
    StringBuilderBinder _upgradeAddValueSBB{16};
    CharacterStatViewType _statViewType = CharacterStatViewType::NONE;
    const CardData* _cardData = nullptr;
    const CardGroupData* _cardGroupData = nullptr;
    int _grade = 1;
};

} // namespace mf
