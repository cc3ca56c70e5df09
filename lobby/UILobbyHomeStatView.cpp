/*
 * Draws one stat of a card as a row, either as a number or as a description with a 3 by 3 pattern
 * grid. Create fixes the layout from the row's height and builds the nine cells up front;
 * ResetData stores grade, card and stat type and refreshes. The refresh takes icons and name from
 * LookOf, builds the value from the card's group or AI tables, and hands the pattern to
 * _RefreshCubes. Height and stat type are given separately, so the caller has to pair a tall row
 * with a pattern stat.
 */
#include "lobby/UILobbyHomeStatView.h"

#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "engine/core/Object.h"
#include "tables/AITables.h"
#include "tables/SkillTables.h"
#include "tables/StringTable.h"
#include "ui/UIBuilder.h"
#include "ui/UIData.h"

#include <string>

namespace mf
{

namespace
{
// Cells repeat every 25 units, so the grid is 3 * 22 + 2 * 3 = 72 units wide and high.
constexpr float CELL_SIZE = 22;
constexpr float CELL_GAP = 3;

struct RowLook
{
    std::string_view background;
    std::string_view icon;
    int nameID;
};

// Plate sprite, icon sprite and name string for a stat. An unlisted type gives empty sprite names
// and the name ID -1.
RowLook LookOf(UILobbyHomeStatView::CharacterStatViewType type_)
{
    using Type = UILobbyHomeStatView::CharacterStatViewType;
    switch (type_)
    {
    case Type::HP:
        return {UIData::STAT_ICON_BG_HP, UIData::STAT_ICON_HP, 900001};
    case Type::ATTACK:
        return {UIData::STAT_ICON_BG_ATTACK, UIData::STAT_ICON_ATTACK, 900002};
    case Type::CRITICAL:
        return {UIData::STAT_ICON_BG_CRITICAL, UIData::STAT_ICON_CRITICAL, 900003};
    case Type::AVOID:
        return {UIData::STAT_ICON_BG_AVOID, UIData::STAT_ICON_AVOID, 900004};
    case Type::MOVE_DESCRIPTION:
        return {UIData::STAT_ICON_BG_MOVE_DESCRIPTION, UIData::STAT_ICON_MOVE_DESCRIPTION, 900005};
    case Type::ATTACK_DESCRIPTION:
        return {UIData::STAT_ICON_BG_ATTACK_DESCRIPTION, UIData::STAT_ICON_ATTACK_DESCRIPTION, 900006};
    default:
        return {{}, {}, -1};
    }
}
} // namespace

UILobbyHomeStatView* UILobbyHomeStatView::Create(engine::Object* parent_, const engine::Vector3& position_,
                                                 float height_)
{
    engine::Object* object = UIBuilder::Object("StatView", parent_, position_);
    if (object == nullptr)
        return nullptr;
    auto* view = object->AddComponent<UILobbyHomeStatView>();
    UIBuilder::Sprite(*object, "common_slot", WIDTH, height_, toolkit::SpriteType::SLICED,
                      {255, 250, 238, 230});
    const float iconX = -WIDTH / 2 + 30;
    view->_iconBgSprite =
        UIBuilder::Sprite(*UIBuilder::Object("IconBg", object, {iconX, 0, 0}), "Panel_HP", 44, 44);
    view->_iconBgSprite->SetDepth(1);
    view->_iconSprite = UIBuilder::Sprite(*UIBuilder::Object("Icon", object, {iconX, 0, 0}), "Icon_HP", 34,
                                          34, toolkit::SpriteType::SIMPLE);
    view->_iconSprite->SetDepth(2);
    // A pattern row puts its description under the name, in up to two lines (the longer languages
    // need them), and its grid at the right end.
    const bool isPattern = height_ > 3 * CELL_SIZE;
    view->_nameLabel = UIBuilder::Label(
        *UIBuilder::Object("Name", object, {-WIDTH / 2 + 130, isPattern ? 22.0f : 0.0f, 0}), "", 22, 150, 34);
    view->_nameLabel->SetAlignment(toolkit::Alignment::LEFT);
    view->_nameLabel->SetDepth(2);
    // In a pattern row the text covers x -145 to 85 and leaves the right end to the grid, which
    // spans 114 to 186. In a number row it covers 10 to 190, the same space, because the grid is
    // hidden there.
    view->_valueLabel =
        isPattern ? UIBuilder::Label(*UIBuilder::Object("Value", object, {-WIDTH / 2 + 170, -16, 0}), "", 20,
                                     230, 48)
                  : UIBuilder::Label(*UIBuilder::Object("Value", object, {WIDTH / 2 - 100, 0, 0}), "", 22,
                                     180, height_ - 8);
    view->_valueLabel->SetAlignment(isPattern ? toolkit::Alignment::LEFT : toolkit::Alignment::RIGHT);
    view->_valueLabel->SetDepth(2);

    engine::Object* table = UIBuilder::Object("CubeTable", object, {WIDTH / 2 - 50, 0, 0});
    view->_cubeTable = table;
    for (int i = 0; i < CELL_COUNT; ++i)
    {
        // Cells run left to right and then down, in the order of the pattern's values. Cell 0
        // lands at (-25, 25), top left; cell 5 has column 5 % 3 - 1 = 1 and row 1 - 5 / 3 = 0, so
        // it lands at (25, 0).
        const float x = static_cast<float>(i % 3 - 1) * (CELL_SIZE + CELL_GAP);
        const float y = static_cast<float>(1 - i / 3) * (CELL_SIZE + CELL_GAP);
        engine::Object* cell = UIBuilder::Object("Cube" + std::to_string(i), table, {x, y, 0});
        toolkit::Sprite* square = UIBuilder::Sprite(*cell, "white", CELL_SIZE, CELL_SIZE,
                                                    toolkit::SpriteType::SIMPLE, UIColors::WHITE);
        square->SetDepth(2);
        toolkit::Sprite* dot =
            UIBuilder::Sprite(*UIBuilder::Object("Start", cell), "common_dot", CELL_SIZE * 0.5f,
                              CELL_SIZE * 0.5f, toolkit::SpriteType::SIMPLE, UIColors::INK);
        dot->SetDepth(3);
        // A label view serves as the cell: the square is its main sprite, which gets recoloured,
        // and the dot its sub sprite, which is switched on and off.
        auto* cube = cell->AddComponent<UISimpleLabelView>();
        UISimpleLabelView::Parts parts;
        parts.mainSprite = square;
        parts.subSprite = dot;
        cube->SetParts(parts);
        view->_cubeViews.emplace_back(cube);
    }
    return view;
}

void UILobbyHomeStatView::ResetData(int grade_, const CardData* card_, CharacterStatViewType type_)
{
    _grade = grade_;
    _cardData = card_;
    _statViewType = type_;
    OnRefresh();
}

void UILobbyHomeStatView::_OnRefresh()
{
    const CardData* card = _cardData;
    // Before the first ResetData there is no card and the type is NONE, so a refresh leaves the
    // row as built.
    if (card == nullptr || _statViewType == CharacterStatViewType::NONE)
        return;
    const CardGroupData* group = card->cardGroupData();
    // A card without a group counts as level 1, and its number rows show 0.
    const int level = group != nullptr ? group->level() : 1;
    const RowLook look = LookOf(_statViewType);
    if (toolkit::Sprite* bg = _iconBgSprite.Get())
        bg->SetSpriteName(std::string(look.background));
    if (toolkit::Sprite* icon = _iconSprite.Get())
        icon->SetSpriteName(std::string(look.icon));

    int nameID = look.nameID;
    // The builder is reused between refreshes; without the clear, the new value would be appended
    // to the old one.
    _valueSBB.Clear();
    const std::vector<int>* pattern = nullptr;
    bool isMovePattern = false;
    std::string description;
    switch (_statViewType)
    {
    case CharacterStatViewType::HP:
        _valueSBB.Append(group != nullptr ? group->GetHP(_grade, level) : 0);
        break;
    case CharacterStatViewType::ATTACK:
        if (group != nullptr && group->GetJobType() == AIJobType::BUFFER)
        {
            // A buffer's attack row names its buff and the buff's strength.
            const BuffTableInfo* buff = card->buffInfo();
            // A buffer without a buff entry gets the name ID -1 and an empty value.
            nameID = buff != nullptr ? buff->nameID() : -1;
            if (buff != nullptr)
                _valueSBB.Append(buff->value()).Append(UIData::PERCENT);
        }
        else
            _valueSBB.Append(group != nullptr ? group->GetAttack(_grade, level) : 0);
        break;
    case CharacterStatViewType::CRITICAL:
        _valueSBB.Append(group != nullptr ? group->GetCritical(_grade, level) : 0).Append(UIData::PERCENT);
        break;
    case CharacterStatViewType::AVOID:
        _valueSBB.Append(group != nullptr ? group->GetAvoid(_grade, level) : 0).Append(UIData::PERCENT);
        break;
    case CharacterStatViewType::MOVE_DESCRIPTION:
        if (const AIMoveTableInfo* move = card->aiMoveInfo())
        {
            description = StringTable::Get(move->descriptionID());
            // The values are optional. If they or the whole table row are missing, pattern stays
            // null and the grid is hidden.
            if (move->values())
                pattern = &*move->values();
        }
        isMovePattern = true;
        break;
    case CharacterStatViewType::ATTACK_DESCRIPTION:
        if (const AIAtkTableInfo* attack = card->aiAtkInfo())
        {
            description = StringTable::Get(attack->descriptionID());
            if (attack->values())
                pattern = &*attack->values();
        }
        break;
    default:
        break;
    }
    if (toolkit::Label* name = _nameLabel.Get())
        name->SetText(StringTable::Get(nameID));
    // Number rows leave the description empty and so show the built value. A pattern row builds no
    // value, so a missing description leaves its text blank.
    if (toolkit::Label* value = _valueLabel.Get())
        value->SetText(description.empty() ? _valueSBB.bindedString() : description);
    _RefreshCubes(pattern, isMovePattern);
}

void UILobbyHomeStatView::_RefreshCubes(const std::vector<int>* values_, bool isMove_)
{
    engine::Object* table = _cubeTable.Get();
    if (table == nullptr)
        return;
    const bool isPatternRow = _statViewType == CharacterStatViewType::MOVE_DESCRIPTION ||
                              _statViewType == CharacterStatViewType::ATTACK_DESCRIPTION;
    // A row shorter than the grid is a table fault: it is not drawn half.
    if (!isPatternRow || values_ == nullptr || values_->size() < _cubeViews.size())
    {
        table->SetActive(false);
        return;
    }
    table->SetActive(true);
    for (size_t i = 0; i < _cubeViews.size(); ++i)
    {
        UISimpleLabelView* cube = _cubeViews[i].Get();
        if (cube == nullptr)
            continue;
        // The dot is cleared first, because the cell may have been the start cell of the card
        // shown before.
        cube->OnDeactiveSubSprite();
        // 9 marks the start cell, 1 a cell in reach and 0 one out of reach. The values 0 1 0, 1 9
        // 1, 0 1 0 draw the dot in the middle, the reaction colour on its four direct neighbours
        // and the dead colour in the corners.
        switch ((*values_)[i])
        {
        case 9:
            cube->SetMainSpriteColor(isMove_ ? startZoneMoveColor : startZoneAttackColor);
            cube->OnActiveSubSprite();
            break;
        case 1:
            cube->SetMainSpriteColor(isMove_ ? reactionZoneMoveColor : reactionZoneAttackColor);
            break;
        case 0:
            cube->SetMainSpriteColor(deadZoneColor);
            break;
        default:
            break;
        }
    }
}

} // namespace mf
