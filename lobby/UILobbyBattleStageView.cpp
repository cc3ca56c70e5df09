/*
 * Builds one stage button and switches it between its looks. Create puts the pieces of every look
 * under one object at once, without choosing among them. ResetStage then stores which stage the
 * button stands for, and _OnRefresh looks up the local user's progress on it and activates the
 * matching pieces. Touch is separate from looks: the refresh leaves the collider alone, so the
 * owner has to set it through SetActiveCollider.
 */
#include "lobby/UILobbyBattleStageView.h"

#include "toolkit/Button.h"
#include "ui/UIBuilder.h"
#include "user/UserLocal.h"
#include "user/UserManager.h"

namespace mf
{

UILobbyBattleStageView* UILobbyBattleStageView::Create(engine::Object* parent_,
                                                       const engine::Vector3& position_)
{
    engine::Object* object = UIBuilder::Object("Stage", parent_, position_);
    if (object == nullptr)
        return nullptr;
    // The touch area is an invisible square over the whole button.
    toolkit::TextureWidget* collider = UIBuilder::Rect(*object, BUTTON_SIZE, BUTTON_SIZE, {255, 255, 255, 0});
    collider->SetRaycastTarget(true);
    auto* button = object->AddComponent<toolkit::Button>();
    auto* view = object->AddComponent<UILobbyBattleStageView>();
    view->_collider = collider;

    // Open (and cleared): a warm chunky tile.
    toolkit::Sprite* open =
        UIBuilder::Sprite(*UIBuilder::Object("Open", object), "Btn_Yellow", BUTTON_SIZE, BUTTON_SIZE);
    open->SetDepth(2);
    // The button tints just this sprite, so the hover and pressed colours don't reach the locked
    // or absent look.
    button->SetTarget(open);
    button->SetStateColor(toolkit::ButtonState::NORMAL, UIColors::WHITE);
    button->SetStateColor(toolkit::ButtonState::HOVER, {255, 248, 225, 255});
    button->SetStateColor(toolkit::ButtonState::PRESSED, {214, 190, 150, 255});
    view->_openWidget = open;

    // Locked: a dark tile with a padlock.
    engine::Object* lockObject = UIBuilder::Object("Lock", object);
    toolkit::Sprite* lock = UIBuilder::Sprite(*lockObject, "Panel_Dark", BUTTON_SIZE, BUTTON_SIZE);
    lock->SetDepth(2);
    // The padlock on a round badge over the top left corner, clear of the stage number: a shackle of
    // three bars over a body.
    engine::Object* padlock =
        UIBuilder::Object("Padlock", lockObject, {-BUTTON_SIZE * 0.5f, BUTTON_SIZE * 0.5f, 0});
    UIBuilder::Sprite(*padlock, "common_dot", 40, 40, toolkit::SpriteType::SIMPLE, UIColors::INK)
        ->SetDepth(5);
    const engine::Color lockColor = UIColors::GOLD;
    // Offsets are from the badge's centre. The body, 15 high at y -3, reaches up to 4.5, while the
    // posts, 11 high at y 7, start at 1.5, so they overlap and no gap shows. The top bar, 16 wide,
    // ends flush with the posts' outer edges at -8 and 8.
    const struct
    {
        float x, y, w, h;
    } bars[] = {{-6, 7, 4, 11}, {6, 7, 4, 11}, {0, 12, 16, 4}, {0, -3, 21, 15}};
    for (const auto& bar : bars)
        UIBuilder::Rect(*UIBuilder::Object("Bar", padlock, {bar.x, bar.y, 0}), bar.w, bar.h, lockColor)
            ->SetDepth(6);
    UIBuilder::Rect(*UIBuilder::Object("Keyhole", padlock, {0, -3, 0}), 4, 7, UIColors::INK)->SetDepth(7);
    view->_lockWidget = lock;

    // Absent: a faint dot where a stage would be.
    toolkit::Sprite* empty = UIBuilder::Sprite(*UIBuilder::Object("Empty", object), "common_slot", 48, 48,
                                               toolkit::SpriteType::SLICED, {255, 255, 255, 90});
    empty->SetDepth(2);
    view->_emptyWidget = empty;

    engine::Object* labelObject = UIBuilder::Object("StageLabel", object, {0, -4, 0});
    toolkit::Label* label = UIBuilder::Label(*labelObject, "", 40, BUTTON_SIZE - 8, 52, UIColors::INK);
    label->SetAlignment(toolkit::Alignment::CENTER);
    label->SetMultiLine(false);
    label->SetDepth(5);
    view->_stageLabel = label;

    // Cleared: a star badge on the top right corner.
    toolkit::Sprite* clear =
        UIBuilder::Sprite(*UIBuilder::Object("Clear", object, {BUTTON_SIZE * 0.46f, BUTTON_SIZE * 0.46f, 0}),
                          "Icon_Ingame_Cri", 40, 40, toolkit::SpriteType::SIMPLE);
    clear->SetDepth(6);
    view->_clearSprite = clear;
    return view;
}

// Stores the numbers and nothing more: the label and look still show the previous stage until the
// next refresh.
void UILobbyBattleStageView::ResetStage(int chapter_, int stage_)
{
    _chapter = chapter_;
    _stage = stage_;
}

void UILobbyBattleStageView::SetActiveCollider(bool active_)
{
    if (toolkit::Widget* collider = _collider.Get())
        collider->SetRaycastTarget(active_);
}

bool UILobbyBattleStageView::isColliderActive() const
{
    const toolkit::Widget* collider = _collider.Get();
    return collider != nullptr && collider->raycastTarget();
}

// Asks the user data anew on each call and caches nothing, so the answer can differ from the look
// drawn at the last refresh.
MissionProgressType UILobbyBattleStageView::GetProgressType() const
{
    const UserLocal* user = UserManager::instance().localUser();
    return user != nullptr ? user->mission().GetMissionProgressType(_chapter, _stage)
                           : MissionProgressType::NONE;
}

void UILobbyBattleStageView::_SetShown(toolkit::Widget* widget_, bool shown_)
{
    // Deactivates the whole object, not just the widget, so the padlock goes away together with
    // the locked tile.
    if (widget_ != nullptr)
        widget_->GetObject().SetActive(shown_);
}

void UILobbyBattleStageView::_OnRefresh()
{
    _stageSbb = std::to_string(_stage);
    if (toolkit::Label* label = _stageLabel.Get())
        label->SetText(_stageSbb);
    const MissionProgressType progress = GetProgressType();
    // A cleared stage can be played again, so it keeps the open tile and gets the star on top:
    // CLEAR shows both, OPEN the tile alone.
    const bool playable = progress == MissionProgressType::CLEAR || progress == MissionProgressType::OPEN;
    _SetShown(_openWidget.Get(), playable);
    _SetShown(_clearSprite.Get(), progress == MissionProgressType::CLEAR);
    _SetShown(_lockWidget.Get(), progress == MissionProgressType::LOCK);
    // Catches whatever progress is left, NONE included, so exactly one of the three backgrounds is
    // active after a refresh.
    _SetShown(_emptyWidget.Get(), !playable && progress != MissionProgressType::LOCK);
    if (toolkit::Label* label = _stageLabel.Get())
        label->SetColor(progress == MissionProgressType::LOCK ? engine::Color{200, 192, 220, 255}
                                                              : UIColors::INK);
}

} // namespace mf
