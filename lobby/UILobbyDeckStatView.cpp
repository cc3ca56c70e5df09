/*
 * Builds a stat row from code and fills it from a card's group. Create makes the plate, icons and
 * labels and keeps the ones that change; ResetData stores the grade, card and row type, and
 * _OnRefresh turns them into sprites and text. SetUpgradeAddValue only stores its flag, so a
 * refresh has to follow before the gain appears or goes away.
 */
#include "lobby/UILobbyDeckStatView.h"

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

struct RowLook
{
    std::string_view background;
    std::string_view icon;
    int nameID;
};

// The default has no sprites and no name; _OnRefresh returns before asking for the look of NONE.
RowLook LookOf(UILobbyDeckStatView::CharacterStatViewType type_)
{
    using Type = UILobbyDeckStatView::CharacterStatViewType;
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
    default:
        return {{}, {}, -1};
    }
}

// The stat at a grade and level, and the card's own current value of it.
int StatAt(const CardGroupData& group_, UILobbyDeckStatView::CharacterStatViewType type_, int grade_,
           int level_)
{
    using Type = UILobbyDeckStatView::CharacterStatViewType;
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

// Read from the card itself, without a grade or level argument. _OnRefresh subtracts it from the
// next level's value to get the gain.
int CurrentOf(const CardData& card_, UILobbyDeckStatView::CharacterStatViewType type_)
{
    using Type = UILobbyDeckStatView::CharacterStatViewType;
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

} // namespace

// Positions are measured from the row's centre, so the left edge is at minus half the width. With
// a name, the value gets width - height - 134 units, so a named row has to be wider than its
// height plus 134. Returns null when the row object cannot be made.
UILobbyDeckStatView* UILobbyDeckStatView::Create(engine::Object* parent_, const engine::Vector3& position_,
                                                 float width_, float height_, bool hasName_)
{
    engine::Object* object = UIBuilder::Object("StatView", parent_, position_);
    if (object == nullptr)
        return nullptr;
    auto* view = object->AddComponent<UILobbyDeckStatView>();
    // A dark plate with light text, so the gain's yellow markup stands out.
    UIBuilder::Sprite(*object, "common_slot", width_, height_, toolkit::SpriteType::SLICED, UIColors::INK)
        ->SetDepth(3);
    // For a row of 300 by 40 the icon centre is at -150 + 20 + 2 = -128 and its background
    // measures 32. Depths rise from the plate at 3 through the icon background at 4 to icon and
    // text at 5, which keeps the plate behind the rest.
    const float iconX = -width_ / 2 + height_ / 2 + 2;
    const float iconSize = height_ - 8;
    view->_iconBgSprite = UIBuilder::Sprite(*UIBuilder::Object("IconBg", object, {iconX, 0, 0}), "Panel_HP",
                                            iconSize, iconSize);
    view->_iconBgSprite->SetDepth(4);
    view->_iconSprite = UIBuilder::Sprite(*UIBuilder::Object("Icon", object, {iconX, 0, 0}), "Icon_HP",
                                          iconSize - 8, iconSize - 8, toolkit::SpriteType::SIMPLE);
    view->_iconSprite->SetDepth(5);
    // In the same 300 by 40 row the text starts at -150 + 40 + 6 = -104.
    const float textLeft = -width_ / 2 + height_ + 6;
    if (hasName_)
    {
        view->_nameLabel = UIBuilder::Label(*UIBuilder::Object("Name", object, {textLeft + 60, 0, 0}), "", 20,
                                            120, height_ - 6, UIColors::CREAM);
        view->_nameLabel->SetAlignment(toolkit::Alignment::LEFT);
        view->_nameLabel->SetDepth(5);
    }
    // The name takes 120 units, so in that row the value runs from 16 to 142, centred at 79 and
    // 126 wide. Without a name it starts at -104 and is 246 wide.
    const float valueLeft = hasName_ ? textLeft + 120 : textLeft;
    const float valueRight = width_ / 2 - 8;
    view->_valueLabel =
        UIBuilder::Label(*UIBuilder::Object("Value", object, {(valueLeft + valueRight) / 2, 0, 0}), "", 20,
                         valueRight - valueLeft, height_ - 6, UIColors::CREAM);
    view->_valueLabel->SetAlignment(toolkit::Alignment::RIGHT);
    view->_valueLabel->SetDepth(5);
    return view;
}

void UILobbyDeckStatView::ResetData(int grade_, const CardData* card_, int type_)
{
    _grade = grade_;
    _cardData = card_;
    // Types 0 to 3 map to a stat and other numbers become NONE, for which _OnRefresh returns early
    // and leaves the row as it was.
    _statViewType = type_ >= 0 && type_ < STAT_COUNT ? static_cast<CharacterStatViewType>(type_)
                                                     : CharacterStatViewType::NONE;
    OnRefresh();
}

void UILobbyDeckStatView::_OnRefresh()
{
    const CardData* card = _cardData;
    const CardGroupData* group = card != nullptr ? card->cardGroupData() : nullptr;
    if (group == nullptr || _statViewType == CharacterStatViewType::NONE)
        return;
    const RowLook look = LookOf(_statViewType);
    if (toolkit::Sprite* bg = _iconBgSprite.Get())
        bg->SetSpriteName(std::string(look.background));
    if (toolkit::Sprite* icon = _iconSprite.Get())
        icon->SetSpriteName(std::string(look.icon));

    const bool isPercent =
        _statViewType == CharacterStatViewType::CRITICAL || _statViewType == CharacterStatViewType::AVOID;
    // Null for other jobs, for other rows and for a card without buff info; in those cases the row
    // shows the plain stat.
    const BuffTableInfo* buff =
        group->GetJobType() == AIJobType::BUFFER && _statViewType == CharacterStatViewType::ATTACK
            ? card->buffInfo()
            : nullptr;
    int nameID = look.nameID;
    const int level = group->level();
    // The builder is reused between refreshes, so without Clear the new text would be added to the
    // old.
    _valueSBB.Clear();
    if (buff != nullptr)
    {
        // A buffer's attack row names its buff and the buff's strength, which no level changes.
        nameID = buff->nameID();
        _valueSBB.Append(buff->value()).Append(UIData::PERCENT);
    }
    else if (!isUpgradeAddValue || level + 1 <= group->GetMaxLevel())
    {
        // The gain goes in front of the present value. If the next level gives 110 and both the
        // card's current value and the group's value at this level are 100, the row reads "10 +
        // 100". On critical and avoid rows the percent sign follows the second number only.
        if (isUpgradeAddValue)
            _valueSBB.Append("[c][FFFF00FF]")
                .Append(StatAt(*group, _statViewType, _grade, level + 1) - CurrentOf(*card, _statViewType))
                .Append(" + [-][/c]");
        _valueSBB.Append(StatAt(*group, _statViewType, _grade, level));
        if (isPercent)
            _valueSBB.Append(UIData::PERCENT);
    }
    // Rows created without a name have no label here, so only their value is written.
    if (toolkit::Label* name = _nameLabel.Get())
        name->SetText(StringTable::Get(nameID));
    if (toolkit::Label* value = _valueLabel.Get())
        value->SetText(_valueSBB.bindedString());
}

} // namespace mf
