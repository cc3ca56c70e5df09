/*
 * Builds and fills the battle panel that sums up one side's attack, critical and avoid buffs.
 * UIGameBuffView owns the side tag and forwards initialisation, activation, refresh and pops to
 * three UIGameBuffItemView items; each item reads the side's list from BuffManager and adds up the
 * buffs of its own type. SetData has to come before activation or refresh, because it stores the
 * side and type they read. Initialisation has to come before the first pop, because it records
 * where the pop starts.
 */
#include "ui/UIGameBuffView.h"

#include "battle/BuffData.h"
#include "battle/BuffManager.h"
#include "tables/SkillTables.h"
#include "tables/StringTable.h"
#include "toolkit/Tweens.h"
#include "ui/UIBuilder.h"
#include "ui/UISimpleLabelView.h"

namespace mf
{

// Lays out one item: icon on the left, the gains on the upper line and the losses on the lower.
// Texts and icon name start empty and are filled by _OnRefresh once SetData has given the type.
UIGameBuffItemView* UIGameBuffItemView::Create(engine::Object* parent_, const engine::Vector3& position_)
{
    engine::Object* object = UIBuilder::Object("BuffItem", parent_, position_);
    if (object == nullptr)
        return nullptr;
    UIBuilder::Rect(*object, 140, 56, {16, 12, 28, 150});
    auto* item = object->AddComponent<UIGameBuffItemView>();
    item->_buffIconSprite = UIBuilder::Sprite(*UIBuilder::Object("Icon", object, {-52, 0, 0}), "", 40, 40,
                                              toolkit::SpriteType::SIMPLE);
    item->_upBuffLabel =
        UIBuilder::Label(*UIBuilder::Object("UpName", object, {0, 14, 0}), "", 16, 50, 24, UIColors::CREAM);
    item->_upBuffValueLabel =
        UIBuilder::Label(*UIBuilder::Object("UpValue", object, {46, 14, 0}), "", 18, 50, 24, UIColors::GOLD);
    item->_downBuffLabel = UIBuilder::Label(*UIBuilder::Object("DownName", object, {0, -14, 0}), "", 16, 50,
                                            24, UIColors::CREAM);
    item->_downBuffValueLabel = UIBuilder::Label(*UIBuilder::Object("DownValue", object, {46, -14, 0}), "",
                                                 18, 50, 24, UIColors::CORAL);
    for (auto* label : {item->_upBuffLabel.Get(), item->_upBuffValueLabel.Get(), item->_downBuffLabel.Get(),
                        item->_downBuffValueLabel.Get()})
        label->SetDepth(2);
    item->_buffIconSprite.Get()->SetDepth(2);

    // The pop shares the icon's x and sits 30 above its centre, one depth over the other parts.
    engine::Object* pop = UIBuilder::Object("AddBuff", object, {-52, 30, 0});
    toolkit::Label* popLabel = UIBuilder::Label(*pop, "", 26, 40, 30, UIColors::GOLD);
    popLabel->SetDepth(3);
    auto* alpha = pop->AddComponent<toolkit::TweenAlpha>();
    // Both tweens start disabled so that nothing moves or fades until ShowAddBuffView has set them
    // up.
    alpha->SetEnabled(false);
    auto* move = pop->AddComponent<toolkit::TweenPosition>();
    move->SetEnabled(false);
    auto* view = pop->AddComponent<UISimpleLabelView>();
    UISimpleLabelView::Parts parts;
    parts.label = popLabel;
    parts.tweenAlpha = alpha;
    parts.tweenPos = move;
    view->SetParts(parts);
    item->_addBuffLabelView = view;
    return item;
}

// Only stores the values; the labels change at the next refresh.
void UIGameBuffItemView::SetData(BuffType buffType_, bool isPlayer_)
{
    _buffType = buffType_;
    _isPlayer = isPlayer_;
}

void UIGameBuffItemView::_Initialize()
{
    _buffList.clear();
    if (_addBuffLabelView != nullptr)
    {
        _addBuffLabelView->Initialize();
        // Remembers the pop's resting place, from which each later pop starts. This must run while
        // the pop is at rest, or a half-risen position would become the new start.
        _addBuffDefaultPos = _addBuffLabelView->GetObject().localPosition();
    }
}

// Hides the pop, so one left from an earlier showing does not reappear with the item. A plain
// refresh does not touch it and lets a running pop finish.
void UIGameBuffItemView::_OnActive()
{
    OnRefresh();
    if (_addBuffLabelView != nullptr)
        _addBuffLabelView->GetObject().SetActive(false);
}

// Recomputes both sums from nothing at each call, so buffs that have ended drop out without being
// subtracted.
void UIGameBuffItemView::_OnRefresh()
{
    const BuffManager& buffs = BuffManager::instance();
    const auto& side = _isPlayer ? buffs.playerBuffList() : buffs.monsterBuffList();
    _buffList.assign(side.begin(), side.end());
    _upValue = 0;
    _downValue = 0;
    // Gains and losses are summed apart and do not cancel out: values of 10, 5 and -8 give 15%
    // above and -8% below. A value of 0 goes to the lower sum without changing it, and with no
    // matching buff both lines read 0%.
    for (const BuffData* buff : _buffList)
    {
        if (buff == nullptr || buff->info == nullptr || buff->info->type() != _buffType)
            continue;
        (buff->info->value() > 0 ? _upValue : _downValue) += buff->info->value();
    }
    const std::string name(BuffManager::GetBuffTypeSimpleName(_buffType));
    if (toolkit::Label* label = _upBuffLabel.Get())
        label->SetText(name);
    if (toolkit::Label* label = _downBuffLabel.Get())
        label->SetText(name);
    _upBuffValueSBB = std::to_string(_upValue) + "%";
    _downBuffValueSBB = std::to_string(_downValue) + "%";
    if (toolkit::Label* label = _upBuffValueLabel.Get())
        label->SetText(_upBuffValueSBB);
    if (toolkit::Label* label = _downBuffValueLabel.Get())
        label->SetText(_downBuffValueSBB);
    if (toolkit::Sprite* icon = _buffIconSprite.Get())
        icon->SetSpriteName(std::string(BuffManager::GetIconSpriteName(_buffType)));
}

// The gained value is not shown: the pop only says that something was added.
void UIGameBuffItemView::ShowAddBuffView(int /*value_*/)
{
    UISimpleLabelView* pop = _addBuffLabelView;
    if (pop == nullptr)
        return;
    // The object has to be activated here because _OnActive switched it off.
    pop->GetObject().SetActive(true);
    pop->SetText("+");
    // An earlier pop ends at alpha 0 and POP_RISE higher, so both are put back before the tweens
    // start again.
    pop->SetLabelAlpha(1);
    pop->GetObject().SetLocalPosition(_addBuffDefaultPos);
    if (toolkit::TweenAlpha* alpha = pop->tweenAlpha())
    {
        // Fade and rise have their own delay and duration, so the plus can start moving and fading
        // at different times. Replay comes last, once the new settings are in place.
        alpha->SetFrom(1);
        alpha->SetTo(0);
        alpha->SetDelay(POP_ALPHA_DELAY);
        alpha->SetDuration(POP_ALPHA_TIME);
        alpha->SetEnabled(true);
        alpha->Replay();
    }
    if (toolkit::TweenPosition* move = pop->tweenPos())
    {
        move->SetFrom(_addBuffDefaultPos);
        move->SetTo({_addBuffDefaultPos.x, _addBuffDefaultPos.y + POP_RISE, _addBuffDefaultPos.z});
        move->SetDelay(POP_MOVE_DELAY);
        move->SetDuration(POP_MOVE_TIME);
        move->SetEnabled(true);
        move->Replay();
    }
}

// Here isPlayer_ only decides the tag's place and colour, player on the left and monster on the
// right. SetData must still be called with the same side to choose the caption and the buff list.
UIGameBuffView* UIGameBuffView::Create(engine::Object* parent_, const engine::Vector3& position_,
                                       bool isPlayer_)
{
    engine::Object* object = UIBuilder::Object("GameBuff", parent_, position_);
    if (object == nullptr)
        return nullptr;
    auto* view = object->AddComponent<UIGameBuffView>();
    // Whose buffs these are: a tag in the side's colour at the panel's outer end.
    engine::Object* tag = UIBuilder::Object("Side", object, {isPlayer_ ? -SIDE_TAG_X : SIDE_TAG_X, 0, 0});
    UIBuilder::Sprite(*tag, "common_button", 104, 56, toolkit::SpriteType::SLICED,
                      isPlayer_ ? UIColors::TEAL : UIColors::CORAL);
    toolkit::Label* caption =
        UIBuilder::Label(*UIBuilder::Object("Label", tag), "", 20, 96, 48, UIColors::WHITE);
    caption->SetAlignment(toolkit::Alignment::CENTER);
    // The caption comes from the string table, so its length varies; shrinking keeps it within the
    // 96 by 48 box.
    caption->SetOverflow(toolkit::Overflow::SHRINK_CONTENT);
    caption->SetDepth(2);
    view->_sideLabel = caption;
    // The items are 140 wide and 150 apart, which leaves a gap of 10 between them.
    view->_attackBuffItemView = UIGameBuffItemView::Create(object, {-150, 0, 0});
    view->_criticalBuffItemView = UIGameBuffItemView::Create(object, {0, 0, 0});
    view->_avoidBuffItemView = UIGameBuffItemView::Create(object, {150, 0, 0});
    return view;
}

// Passes the call on so that each item records its pop's resting place.
void UIGameBuffView::_Initialize()
{
    for (UIGameBuffItemView* item : {_avoidBuffItemView, _criticalBuffItemView, _attackBuffItemView})
        if (item != nullptr)
            item->Initialize();
}

// Binds each item to its buff type and side. Nothing is redrawn until the view is activated or
// refreshed.
void UIGameBuffView::SetData(bool isPlayer_)
{
    _isPlayer = isPlayer_;
    if (_avoidBuffItemView != nullptr)
        _avoidBuffItemView->SetData(BuffType::BUFF_AVOID, isPlayer_);
    if (_criticalBuffItemView != nullptr)
        _criticalBuffItemView->SetData(BuffType::BUFF_CRITICALL, isPlayer_);
    if (_attackBuffItemView != nullptr)
        _attackBuffItemView->SetData(BuffType::BUFF_ATK, isPlayer_);
}

void UIGameBuffView::_OnActive()
{
    if (toolkit::Label* label = _sideLabel.Get())
        label->SetText(StringTable::Get(_isPlayer ? PLAYER_SIDE_STRING_ID : MONSTER_SIDE_STRING_ID));
    // Activating an item also refreshes it, so no separate refresh is needed here.
    for (UIGameBuffItemView* item : {_avoidBuffItemView, _criticalBuffItemView, _attackBuffItemView})
        if (item != nullptr)
            item->OnActive();
}

// Sets the caption again as well, so a side changed through SetData shows without a new
// activation.
void UIGameBuffView::_OnRefresh()
{
    if (toolkit::Label* label = _sideLabel.Get())
        label->SetText(StringTable::Get(_isPlayer ? PLAYER_SIDE_STRING_ID : MONSTER_SIDE_STRING_ID));
    for (UIGameBuffItemView* item : {_avoidBuffItemView, _criticalBuffItemView, _attackBuffItemView})
        if (item != nullptr)
            item->OnRefresh();
}

void UIGameBuffView::ShowAddBuffView(BuffType type_, int value_)
{
    // A buff type without an item of its own gives null, and no pop is shown.
    UIGameBuffItemView* item = type_ == BuffType::BUFF_ATK         ? _attackBuffItemView
                               : type_ == BuffType::BUFF_CRITICALL ? _criticalBuffItemView
                               : type_ == BuffType::BUFF_AVOID     ? _avoidBuffItemView
                                                                   : nullptr;
    if (item != nullptr)
        item->ShowAddBuffView(value_);
}

} // namespace mf
