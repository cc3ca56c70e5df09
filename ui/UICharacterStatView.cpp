/*
 * Builds the stat rows of a character card and fills them from card, group and AI table data.
 * CreateHomeRow and CreateDeckRow assemble the objects and keep handles to the parts they made;
 * ResetData then picks the card, grade and stat and asks for a refresh, where _OnRefresh chooses
 * sprites, name and value text and ends in _RefreshCubes for the pattern grid. Parts a row was
 * built without leave empty handles, which the refresh skips, so one path serves both layouts.
 * Setting isUpgradeAddValue redraws nothing by itself, so a refresh has to follow it.
 */
#include "ui/UICharacterStatView.h"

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
// Centres of neighbouring cells lie 22 + 3 = 25 apart, so three cells and two gaps span 72.
// CELL_SIZE also sets the height (above 66) at which CreateHomeRow switches to the pattern layout.
constexpr float CELL_SIZE = 22;
constexpr float CELL_GAP = 3;

// The fixed look of a row, chosen by its type alone. The views refer to UIData's string literals,
// so the struct owns no text and can be returned by value.
struct RowLook
{
    std::string_view background;
    std::string_view icon;
    // A StringTable ID; _OnRefresh replaces it on a buffer's attack row.
    int nameID;
};

RowLook LookOf(UICharacterStatView::CharacterStatViewType type_)
{
    using Type = UICharacterStatView::CharacterStatViewType;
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
        // NONE ends up here, though _OnRefresh returns before asking for its look.
        return {{}, {}, -1};
    }
}

// Reads the group's stat for a given grade and level, so _UpgradeText can ask for the next level
// before the card reaches it. Types without a number give 0.
int StatAt(const CardGroupData& group_, UICharacterStatView::CharacterStatViewType type_, int grade_,
           int level_)
{
    using Type = UICharacterStatView::CharacterStatViewType;
    switch (type_)
    {
    case Type::HP:
        return group_.GetHP(grade_, level_);
    case Type::ATTACK:
        return group_.GetAttack(grade_, level_);
    case Type::CRITICAL:
        return group_.GetCritical(grade_, level_);
    case Type::AVOID:
        return group_.GetAvoid(grade_, level_);
    default:
        return 0;
    }
}

// Reads the value the card holds now, with no grade or level to pass. _UpgradeText subtracts it
// from the next level's value to get the gain.
int CurrentOf(const CardData& card_, UICharacterStatView::CharacterStatViewType type_)
{
    using Type = UICharacterStatView::CharacterStatViewType;
    switch (type_)
    {
    case Type::HP:
        return card_.GetCurrentHP();
    case Type::ATTACK:
        return card_.GetCurrentAttack();
    case Type::CRITICAL:
        return card_.GetCurrentCritical();
    case Type::AVOID:
        return card_.GetCurrentAvoid();
    default:
        return 0;
    }
}

// The percent sign is only appended to the text and the value is not scaled: a critical of 12
// reads 12%.
bool IsPercent(UICharacterStatView::CharacterStatViewType type_)
{
    using Type = UICharacterStatView::CharacterStatViewType;
    return type_ == Type::CRITICAL || type_ == Type::AVOID;
}
} // namespace

UICharacterStatView* UICharacterStatView::CreateHomeRow(engine::Object* parent_,
                                                        const engine::Vector3& position_, float height_)
{
    engine::Object* object = UIBuilder::Object("StatView", parent_, position_);
    if (object == nullptr)
        return nullptr;
    auto* view = object->AddComponent<UICharacterStatView>();
    // These replace the white defaults, under which dead, reaction and start cells would look the
    // same. Move patterns react in teal and attack patterns in coral; both mark the start cell in
    // gold.
    view->_deadZoneColor = {70, 70, 96, 255};
    view->_reactionZoneMoveColor = {42, 161, 152, 255};
    view->_reactionZoneAttackColor = {240, 115, 90, 255};
    view->_startZoneMoveColor = {255, 212, 92, 255};
    view->_startZoneAttackColor = {255, 212, 92, 255};
    UIBuilder::Sprite(*object, "common_slot", HOME_WIDTH, height_, toolkit::SpriteType::SLICED,
                      {255, 250, 238, 230});
    // Positions are centres measured from the row's middle. With a width of 400 the left edge is
    // -200 and the icon sits at -170, so its 44-wide plate covers -192 to -148.
    const float iconX = -HOME_WIDTH / 2 + 30;
    view->_iconBgSprite =
        UIBuilder::Sprite(*UIBuilder::Object("IconBg", object, {iconX, 0, 0}), "Panel_HP", 44, 44);
    view->_iconBgSprite->SetDepth(1);
    view->_iconSprite = UIBuilder::Sprite(*UIBuilder::Object("Icon", object, {iconX, 0, 0}), "Icon_HP", 34,
                                          34, toolkit::SpriteType::SIMPLE);
    view->_iconSprite->SetDepth(2);
    // A pattern row puts its description under the name, in up to two lines (the longer languages
    // need them), and its grid at the right end.
    const bool isPattern = height_ > 3 * CELL_SIZE;
    // The label is 150 wide around x = -70, so the name starts at -145, just right of the icon
    // plate. A pattern row lifts it by 22 to make room for the description.
    view->_nameLabel = UIBuilder::Label(
        *UIBuilder::Object("Name", object, {-HOME_WIDTH / 2 + 130, isPattern ? 22.0f : 0.0f, 0}), "", 22, 150,
        34);
    view->_nameLabel->SetAlignment(toolkit::Alignment::LEFT);
    view->_nameLabel->SetDepth(2);
    // A description covers -145 to 85 and stops short of the grid, whose left edge is at 150 - 36
    // = 114. A number row shows no grid, so its value can use 10 to 190 at the right end.
    view->_valueLabel =
        isPattern ? UIBuilder::Label(*UIBuilder::Object("Value", object, {-HOME_WIDTH / 2 + 170, -17, 0}), "",
                                     18, 230, 52)
                  : UIBuilder::Label(*UIBuilder::Object("Value", object, {HOME_WIDTH / 2 - 100, 0, 0}), "",
                                     22, 180, height_ - 8);
    view->_valueLabel->SetAlignment(isPattern ? toolkit::Alignment::LEFT : toolkit::Alignment::RIGHT);
    view->_valueLabel->SetDepth(2);

    // Number rows get the grid too; _RefreshCubes deactivates the whole table for them.
    engine::Object* table = UIBuilder::Object("CubeTable", object, {HOME_WIDTH / 2 - 50, 0, 0});
    view->_cubeTable = table;
    for (int i = 0; i < CELL_COUNT; ++i)
    {
        // Cells run left to right from the top row: i = 0 lands at (-25, 25), i = 4 at the centre
        // and i = 8 at (25, -25). Pattern values are read in this same order.
        const float x = static_cast<float>(i % 3 - 1) * (CELL_SIZE + CELL_GAP);
        const float y = static_cast<float>(1 - i / 3) * (CELL_SIZE + CELL_GAP);
        engine::Object* cell = UIBuilder::Object("Cube" + std::to_string(i), table, {x, y, 0});
        toolkit::Sprite* square = UIBuilder::Sprite(*cell, "white", CELL_SIZE, CELL_SIZE,
                                                    toolkit::SpriteType::SIMPLE, UIColors::WHITE);
        square->SetDepth(2);
        // The start marker is half the cell's size and one depth above the square, so the cell's
        // colour stays visible around it.
        toolkit::Sprite* dot =
            UIBuilder::Sprite(*UIBuilder::Object("Start", cell), "common_dot", CELL_SIZE * 0.5f,
                              CELL_SIZE * 0.5f, toolkit::SpriteType::SIMPLE, UIColors::INK);
        dot->SetDepth(3);
        auto* cube = cell->AddComponent<UISimpleLabelView>();
        // Square and dot are handed over as main and sub sprite, which lets _RefreshCubes recolour
        // the one and switch the other through the same view.
        UISimpleLabelView::Parts parts;
        parts.mainSprite = square;
        parts.subSprite = dot;
        cube->SetParts(parts);
        // The position in this list is the index into the pattern values, so cells must be added
        // in grid order.
        view->_cubeViews.emplace_back(cube);
    }
    return view;
}

UICharacterStatView* UICharacterStatView::CreateDeckRow(engine::Object* parent_,
                                                        const engine::Vector3& position_, float width_,
                                                        float height_, bool hasName_)
{
    engine::Object* object = UIBuilder::Object("StatView", parent_, position_);
    if (object == nullptr)
        return nullptr;
    auto* view = object->AddComponent<UICharacterStatView>();
    // Depths rise from the plate (3) through the icon's background (4) to icon and text (5), which
    // keeps the content above the dark plate.
    UIBuilder::Sprite(*object, "common_slot", width_, height_, toolkit::SpriteType::SLICED, UIColors::INK)
        ->SetDepth(3);
    // The icon square is 8 smaller than the row and sits near the left edge. For a row of 300 by
    // 40 its centre is -150 + 20 + 2 = -128 and its side is 32, covering -144 to -112.
    const float iconX = -width_ / 2 + height_ / 2 + 2;
    const float iconSize = height_ - 8;
    view->_iconBgSprite = UIBuilder::Sprite(*UIBuilder::Object("IconBg", object, {iconX, 0, 0}), "Panel_HP",
                                            iconSize, iconSize);
    view->_iconBgSprite->SetDepth(4);
    view->_iconSprite = UIBuilder::Sprite(*UIBuilder::Object("Icon", object, {iconX, 0, 0}), "Icon_HP",
                                          iconSize - 8, iconSize - 8, toolkit::SpriteType::SIMPLE);
    view->_iconSprite->SetDepth(5);
    const float textLeft = -width_ / 2 + height_ + 6;
    if (hasName_)
    {
        view->_nameLabel = UIBuilder::Label(*UIBuilder::Object("Name", object, {textLeft + 60, 0, 0}), "", 20,
                                            120, height_ - 6, UIColors::CREAM);
        view->_nameLabel->SetAlignment(toolkit::Alignment::LEFT);
        view->_nameLabel->SetDepth(5);
    }
    // The value takes what the name leaves. In a 300 by 40 row textLeft is -104, so with a name
    // the value covers 16 to 142; without one it starts at -104 and is 246 wide.
    const float valueLeft = hasName_ ? textLeft + 120 : textLeft;
    const float valueRight = width_ / 2 - 8;
    view->_valueLabel =
        UIBuilder::Label(*UIBuilder::Object("Value", object, {(valueLeft + valueRight) / 2, 0, 0}), "", 20,
                         valueRight - valueLeft, height_ - 6, UIColors::CREAM);
    view->_valueLabel->SetAlignment(toolkit::Alignment::RIGHT);
    view->_valueLabel->SetDepth(5);
    // No grid is built here, so _cubeTable stays empty and _RefreshCubes returns at once.
    return view;
}

// Keeps the raw card pointer, so the card must outlive its use here or be replaced by another
// call. The group is looked up once, now: a card that changes group needs a new ResetData, while
// the group's level is read again at each refresh.
void UICharacterStatView::ResetData(int grade_, const CardData* card_, CharacterStatViewType type_)
{
    _grade = grade_;
    _cardData = card_;
    _cardGroupData = card_ != nullptr ? card_->cardGroupData() : nullptr;
    _statViewType = type_;
    OnRefresh();
}

void UICharacterStatView::_OnRefresh()
{
    const CardData* card = _cardData;
    // With no card or type the row keeps whatever it showed before; nothing is cleared.
    if (card == nullptr || _statViewType == CharacterStatViewType::NONE)
        return;
    const CardGroupData* group = _cardGroupData;
    // The fallback level has no effect on the number: without a group _NumberText shows 0 and no
    // gain is offered.
    const int level = group != nullptr ? group->level() : 1;
    const RowLook look = LookOf(_statViewType);
    if (toolkit::Sprite* bg = _iconBgSprite.Get())
        bg->SetSpriteName(std::string(look.background));
    if (toolkit::Sprite* icon = _iconSprite.Get())
        icon->SetSpriteName(std::string(look.icon));

    int nameID = look.nameID;
    // A buffer's attack row names its buff and shows the buff's strength, which no level changes.
    if (_statViewType == CharacterStatViewType::ATTACK && group != nullptr &&
        group->GetJobType() == AIJobType::BUFFER)
        nameID = card->buffInfo() != nullptr ? card->buffInfo()->nameID() : -1;

    // Stays null for number rows and for table entries without values, which makes _RefreshCubes
    // hide the grid.
    const std::vector<int>* pattern = nullptr;
    std::string description;
    if (_statViewType == CharacterStatViewType::MOVE_DESCRIPTION)
    {
        if (const AIMoveTableInfo* move = card->aiMoveInfo())
        {
            description = StringTable::Get(move->descriptionID());
            if (move->values())
                pattern = &*move->values();
        }
    }
    else if (_statViewType == CharacterStatViewType::ATTACK_DESCRIPTION)
    {
        if (const AIAtkTableInfo* attack = card->aiAtkInfo())
        {
            description = StringTable::Get(attack->descriptionID());
            if (attack->values())
                pattern = &*attack->values();
        }
    }
    // Relies on the enum's order: HP (0) to AVOID (3) are below 4, the two description rows are
    // not.
    const bool isNumberRow = static_cast<int>(_statViewType) < NUMBER_ROW_COUNT;

    if (toolkit::Label* name = _nameLabel.Get())
        name->SetText(StringTable::Get(nameID));
    if (toolkit::Label* value = _valueLabel.Get())
    {
        if (isUpgradeAddValue)
        {
            // Only a number row of a group with a next level shows a gain; everything else is blank.
            const bool hasNext = group != nullptr && level + 1 <= group->GetMaxLevel();
            value->SetText(hasNext && isNumberRow ? std::string(_UpgradeText(*group, level)) : std::string());
        }
        else
            value->SetText(isNumberRow ? std::string(_NumberText(group, level)) : description);
    }
    // Runs in upgrade mode as well, so a pattern row keeps its grid while its description is
    // blank.
    _RefreshCubes(pattern, _statViewType == CharacterStatViewType::MOVE_DESCRIPTION);
}

// Writes the number into _valueSBB and returns a view of the result, which _OnRefresh copies into
// a string straight away. A missing group gives 0, with a percent sign on critical and avoid rows.
std::string_view UICharacterStatView::_NumberText(const CardGroupData* group_, int level_)
{
    _valueSBB.Clear();
    if (group_ != nullptr && _statViewType == CharacterStatViewType::ATTACK &&
        group_->GetJobType() == AIJobType::BUFFER)
    {
        // The strength comes from the buff, not from grade and level. Without a buff the builder
        // stays empty and so does the label.
        if (const BuffTableInfo* buff = _cardData->buffInfo())
            _valueSBB.Append(buff->value()).Append(UIData::PERCENT);
        return _valueSBB.bindedString();
    }
    _valueSBB.Append(group_ != nullptr ? StatAt(*group_, _statViewType, _grade, level_) : 0);
    if (IsPercent(_statViewType))
        _valueSBB.Append(UIData::PERCENT);
    return _valueSBB.bindedString();
}

// Needs a non-null _cardData and a level below the group's maximum; _OnRefresh checks both before
// calling.
std::string_view UICharacterStatView::_UpgradeText(const CardGroupData& group_, int level_)
{
    // There is no gain to show, so the buff's plain value is returned, built in _valueSBB.
    if (_statViewType == CharacterStatViewType::ATTACK && group_.GetJobType() == AIJobType::BUFFER)
        return _NumberText(&group_, level_);
    _upgradeAddValueSBB.Clear();
    // The colour markup closes before the last number, so only the gain and the plus sign are
    // yellow. With 112 at the next level, 100 on the card now and 100 at this level, the label
    // reads 12 + 100.
    _upgradeAddValueSBB.Append("[c][FFFF00FF]")
        .Append(StatAt(group_, _statViewType, _grade, level_ + 1) - CurrentOf(*_cardData, _statViewType))
        .Append(" ")
        .Append("+")
        .Append(" ")
        .Append("[-][/c]")
        .Append(StatAt(group_, _statViewType, _grade, level_));
    // One sign at the end serves both numbers: a critical going from 12 to 15 reads 3 + 12%.
    if (IsPercent(_statViewType))
        _upgradeAddValueSBB.Append(UIData::PERCENT);
    return _upgradeAddValueSBB.bindedString();
}

// Paints the pattern into the cells built by CreateHomeRow. The size check that hides the table
// also guards the indexing below; values beyond the ninth are ignored.
void UICharacterStatView::_RefreshCubes(const std::vector<int>* values_, bool isMove_)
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
        // The dot is switched off first because only a 9 switches it on again. Otherwise a cell
        // that was the start of the previous pattern would keep its marker.
        cube->OnDeactiveSubSprite();
        switch ((*values_)[i])
        {
        case 9:
            cube->SetMainSpriteColor(isMove_ ? _startZoneMoveColor : _startZoneAttackColor);
            cube->OnActiveSubSprite();
            break;
        case 1:
            cube->SetMainSpriteColor(isMove_ ? _reactionZoneMoveColor : _reactionZoneAttackColor);
            break;
        case 0:
            cube->SetMainSpriteColor(_deadZoneColor);
            break;
        // Another code leaves the cell in the colour it already had, without a dot.
        default:
            break;
        }
    }
}

} // namespace mf
