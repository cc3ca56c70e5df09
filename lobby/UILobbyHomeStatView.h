/*
 * Declares a stat row whose content is set by ResetData and whose shape is set once, by the height
 * given to Create. Card, grade and type are kept so that a later refresh can rebuild the row
 * without its caller.
 */
#pragma once
// One stat row of the home showcase: icon on its coloured plate, the stat's name and value; the
// move and attack rows draw the card's pattern grid instead of a number.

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

class UILobbyHomeStatView final : public BaseView
{
public:
    // The first four types show numbers and the next two a pattern grid. NONE is the state before
    // ResetData and makes a refresh do nothing.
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
    // A pattern needs at least this many values, or its grid is hidden.
    static constexpr int CELL_COUNT = 9;
    static constexpr float WIDTH = 400;

    static UILobbyHomeStatView* Create(engine::Object* parent_, const engine::Vector3& position_,
                                       float height_);

    void ResetData(int grade_, const CardData* card_, CharacterStatViewType type_);

    CharacterStatViewType statViewType() const { return _statViewType; }
    toolkit::Label* nameLabel() const { return _nameLabel.Get(); }
    toolkit::Label* valueLabel() const { return _valueLabel.Get(); }
    engine::Object* cubeTable() const { return _cubeTable.Get(); }
    const std::vector<engine::Handle<UISimpleLabelView>>& cubeViews() const { return _cubeViews; }

    // The cell colours are read during a refresh, so a change shows only after the next one. Move
    // and attack patterns have separate colours, except for the dead cells.
    engine::Color deadZoneColor{70, 70, 96, 255};
    engine::Color reactionZoneMoveColor{42, 161, 152, 255};
    engine::Color reactionZoneAttackColor{240, 115, 90, 255};
    engine::Color startZoneMoveColor{255, 212, 92, 255};
    engine::Color startZoneAttackColor{255, 212, 92, 255};

protected:
    void _OnRefresh() override;

private:
    void _RefreshCubes(const std::vector<int>* values_, bool isMove_);

    engine::Handle<toolkit::Sprite> _iconBgSprite;
    engine::Handle<toolkit::Sprite> _iconSprite;
    engine::Handle<toolkit::Label> _nameLabel;
    engine::Handle<toolkit::Label> _valueLabel;
    engine::Handle<engine::Object> _cubeTable;
    // Filled once in Create, in the order of the pattern values: index 0 is top left, 8 bottom
    // right.
    std::vector<engine::Handle<UISimpleLabelView>> _cubeViews;
    StringBuilderBinder _valueSBB{16};
    CharacterStatViewType _statViewType = CharacterStatViewType::NONE;
    // Not owned; it is read again at each refresh, so the card must still exist then.
    const CardData* _cardData = nullptr;
    int _grade = 1;
};

} // namespace mf
