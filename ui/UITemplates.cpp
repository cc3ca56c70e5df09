/*
 * Builds the overlay layers, the log line and the effects as objects in code, and registers a
 * builder for each under a resource path. A layer builder takes its root from LayerObject, hangs
 * sprites, labels and tweens under it with UIBuilder, and hands the parts its layer component
 * works with over through SetParts or SetViews. Builders return null when their root object cannot
 * be made. The effects differ only in numbers: one lambda in RegisterFx serves every row of
 * FX_LOOKS. RegisterUITemplates has to run before these paths can be instantiated.
 */
#include "ui/UITemplates.h"

#include "app/SoundManager.h"
#include "engine/assets/Assets.h"
#include "engine/fx/ParticleSystem.h"
#include "tables/ResourceTables.h"
#include "toolkit/Tweens.h"
#include "ui/UIBuilder.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UILayerScreenFader.h"
#include "ui/UILayerTutorialPopup.h"
#include "ui/UILayerWaiting.h"
#include "ui/UIPanelExtension.h"
#include "ui/UIParticleWidget.h"
#include "ui/UIViewLabel.h"

#include <array>
#include <string>
#include <vector>

namespace mf
{

namespace
{

// The layer object every overlay starts from: its panel and its layer component.
template <class TLayer>
engine::Object* LayerObject(const char* name_, engine::Object* parent_, TLayer*& layer_)
{
    engine::Object* object = UIBuilder::Object(name_, parent_);
    // On failure layer_ keeps the value the caller gave it, so callers test the returned object
    // before they touch the layer.
    if (!object)
        return nullptr;
    object->AddComponent<UIPanelExtension>();
    layer_ = object->AddComponent<TLayer>();
    return object;
}

// Places a button 110 below the popup's middle. Depths 3 and 4 put it above the frame (1) and the
// message (2) that MessageView makes; a new part between them needs these numbers shifted.
UISimpleLabelView* PopupButton(engine::Object* parent_, const char* name_, float x_, engine::Color color_)
{
    UISimpleLabelView* view = UIBuilder::Button(parent_, name_, "", {x_, -110, 0}, 220, 76, color_);
    if (view)
    {
        view->mainSprite()->SetDepth(3);
        view->label()->SetDepth(4);
    }
    return view;
}

// Builds one variant of the message box. Both buttons are made in either variant, so SetParts gets
// the same three parts; twoButtons_ only moves Yes.
UIMessageView* MessageView(engine::Object* parent_, const char* name_, bool twoButtons_)
{
    engine::Object* object = UIBuilder::Object(name_, parent_);
    toolkit::Sprite* frame = UIBuilder::Sprite(*object, "common_panel", 660, 360);
    frame->SetDepth(1);
    frame->SetRaycastTarget(true);
    auto* view = object->AddComponent<UIMessageView>();

    // The text area is 170 high around y 45, so it spans -40 to 130. The buttons, 76 high around
    // -110, end at -72, which leaves 32 between them.
    engine::Object* messageObject = UIBuilder::Object("Message", object, {0, 45, 0});
    toolkit::Label* message = UIBuilder::Label(*messageObject, "", 30, 580, 170);
    message->SetAlignment(toolkit::Alignment::CENTER);
    message->SetDepth(2);

    // Alone, Yes sits in the middle. As a pair the buttons stand at -135 and 135; at 220 wide they
    // span -245 to -25 and 25 to 245, inside the 660 wide frame.
    UISimpleLabelView* yes = PopupButton(object, "Yes", twoButtons_ ? -135.0f : 0.0f, UIColors::TEAL);
    UISimpleLabelView* no = PopupButton(object, "No", 135, UIColors::CORAL);
    view->SetParts(yes, no, message);
    return view;
}

engine::Object* BuildMessagePopup(engine::Object* parent_)
{
    UILayerMessagePopup* layer = nullptr;
    engine::Object* object = LayerObject("MessagePopupLayer", parent_, layer);
    if (!object)
        return nullptr;
    // The dim is a child of the layer beside both views, so one backdrop serves either of them.
    UIBuilder::TouchCatcher(*UIBuilder::Object("Dim", object), UIColors::DIM);
    UIMessageView* one = MessageView(object, "OneButtonView", false);
    UIMessageView* two = MessageView(object, "TwoButtonView", true);
    // Both arguments have the same type, so the compiler would not notice a swap: the one-button
    // view goes first.
    layer->SetViews(one, two);
    return object;
}

// Needs no SetParts call: the spinner's tween carries all the motion, and the layer component is
// given no reference to it.
engine::Object* BuildWaiting(engine::Object* parent_)
{
    UILayerWaiting* layer = nullptr;
    engine::Object* object = LayerObject("WaitingLayer", parent_, layer);
    if (!object)
        return nullptr;
    UIBuilder::TouchCatcher(*UIBuilder::Object("Dim", object), {16, 12, 28, 110});
    engine::Object* spinner = UIBuilder::Object("Spinner", object);
    UIBuilder::Sprite(*spinner, "spinner", 96, 96, toolkit::SpriteType::SIMPLE)->SetDepth(1);
    auto* turn = spinner->AddComponent<toolkit::TweenRotation>();
    turn->SetFrom({0, 0, 0});
    // A full turn ends at the angle it started from, so the loop restarts without a visible jump,
    // once a second.
    turn->SetTo({0, 0, -360});
    turn->SetDuration(1.0f);
    turn->SetStyle(toolkit::TweenStyle::LOOP);
    return object;
}

engine::Object* BuildBlock(engine::Object* parent_)
{
    UILayerBlock* layer = nullptr;
    engine::Object* object = LayerObject("BlockLayer", parent_, layer);
    // The catcher's colour has alpha 0: the layer takes touches while the screen below stays fully
    // visible.
    if (object)
        UIBuilder::TouchCatcher(*UIBuilder::Object("Catcher", object), {0, 0, 0, 0});
    return object;
}

engine::Object* BuildScreenFader(engine::Object* parent_)
{
    UILayerScreenFader* layer = nullptr;
    engine::Object* object = LayerObject("ScreenFader", parent_, layer);
    if (!object)
        return nullptr;
    engine::Object* bg = UIBuilder::Object("Bg", object);
    // The cover does two jobs: it hides the screen, opaque as built, and it catches touches.
    toolkit::TextureWidget* cover = UIBuilder::TouchCatcher(*bg, {12, 10, 22, 255});
    auto* tween = bg->AddComponent<toolkit::TweenAlpha>();
    // Disabled until something enables it, so that creating the fader does not start a fade. The
    // tween's ends and duration are not set here either; only its linear course is fixed.
    tween->SetEnabled(false);
    tween->SetMethod(toolkit::TweenMethod::LINEAR);
    layer->SetParts(cover, tween);
    return object;
}

// The tutorial popup: a dim backdrop that takes every tap, the picture in a frame with the page's
// title on a ribbon at its top and its line on a panel at its bottom, and below the frame the page
// counter, a dot per page and a pulsing hint that a tap goes on.
engine::Object* BuildTutorialPopup(engine::Object* parent_)
{
    using Popup = UILayerTutorialPopup;
    UILayerTutorialPopup* layer = nullptr;
    engine::Object* object = LayerObject("TutorialPopup", parent_, layer);
    if (!object)
        return nullptr;
    // The catcher and the trigger share one object, so the taps caught by the backdrop are the
    // ones the trigger reports. The layer receives the trigger through Parts.
    engine::Object* clickArea = UIBuilder::Object("ClickArea", object);
    UIBuilder::TouchCatcher(*clickArea, {12, 10, 22, 200});
    auto* trigger = clickArea->AddComponent<toolkit::EventTrigger>();

    const engine::Vector3 pictureAt{0, Popup::PICTURE_CENTER_Y, 0};
    // The border is added on both sides: a box 800 wide with a border of 10 would need a frame 820
    // wide.
    const float frameWidth = Popup::PICTURE_BOX_WIDTH + Popup::FRAME_BORDER * 2;
    const float frameHeight = Popup::PICTURE_BOX_HEIGHT + Popup::FRAME_BORDER * 2;
    toolkit::Sprite* frame = UIBuilder::Sprite(*UIBuilder::Object("Frame", object, pictureAt), "common_panel",
                                               frameWidth, frameHeight);
    frame->SetDepth(1);
    // It has the same centre as the frame and lies one depth above it, so just the border stays
    // visible around the picture.
    toolkit::TextureWidget* picture =
        UIBuilder::Rect(*UIBuilder::Object("Picture", object, pictureAt), Popup::PICTURE_BOX_WIDTH,
                        Popup::PICTURE_BOX_HEIGHT, UIColors::WHITE);
    picture->SetDepth(2);

    // The layer sets the heights of the ribbon and the panel to the picture's edges.
    toolkit::Sprite* ribbon = UIBuilder::Sprite(*UIBuilder::Object("Ribbon", object, pictureAt),
                                                "common_button", Popup::RIBBON_WIDTH, Popup::RIBBON_HEIGHT,
                                                toolkit::SpriteType::SLICED, UIColors::CORAL);
    ribbon->SetDepth(3);
    // A child of the ribbon, so it follows when the layer moves the ribbon. The size leaves a
    // margin of 24 at the left and right and 7 above and below.
    toolkit::Label* title =
        UIBuilder::Label(*UIBuilder::Object("Title", &ribbon->GetObject()), "", 38, Popup::RIBBON_WIDTH - 48,
                         Popup::RIBBON_HEIGHT - 14, UIColors::CREAM);
    title->SetAlignment(toolkit::Alignment::CENTER);
    title->SetMultiLine(false);
    // With a single line and a fixed box, a long title gets smaller instead of wrapping or running
    // over the ribbon.
    title->SetOverflow(toolkit::Overflow::SHRINK_CONTENT);
    title->SetDepth(4);

    toolkit::Sprite* panel =
        UIBuilder::Sprite(*UIBuilder::Object("Panel", object, pictureAt), "common_slot", Popup::PANEL_WIDTH,
                          Popup::PANEL_HEIGHT, toolkit::SpriteType::SLICED, {43, 33, 64, 225});
    panel->SetDepth(3);
    // Tied to its panel as the title is to the ribbon, with margins of 28 and 10. The text may
    // wrap here, and shrinks if the wrapped lines still do not fit.
    toolkit::Label* line =
        UIBuilder::Label(*UIBuilder::Object("Line", &panel->GetObject()), "", 27, Popup::PANEL_WIDTH - 56,
                         Popup::PANEL_HEIGHT - 20, UIColors::CREAM);
    line->SetAlignment(toolkit::Alignment::CENTER);
    line->SetMultiLine(true);
    line->SetOverflow(toolkit::Overflow::SHRINK_CONTENT);
    line->SetDepth(4);

    // The layer moves the counter and the hint along with the frame's edges.
    const float captionY = Popup::PICTURE_CENTER_Y - Popup::PICTURE_BOX_HEIGHT / 2 - Popup::FRAME_BORDER - 33;
    // The counter, the dots and the hint start on the same height. The counter's pill is 44 high
    // and centred 33 below the frame, so its top edge is 11 below the frame.
    engine::Object* page = UIBuilder::Object("Page", object, {0, captionY, 0});
    UIBuilder::Sprite(*page, "common_slot", Popup::PAGE_PILL_WIDTH, 44, toolkit::SpriteType::SLICED,
                      UIColors::SEA)
        ->SetDepth(3);
    engine::Object* pageLabelObject = UIBuilder::Object("Label", page);
    toolkit::Label* pageLabel = UIBuilder::Label(*pageLabelObject, "", 24, 120, 36, UIColors::CREAM);
    pageLabel->SetAlignment(toolkit::Alignment::CENTER);
    pageLabel->SetMultiLine(false);
    pageLabel->SetDepth(4);

    engine::Object* dotRow = UIBuilder::Object("Dots", object, {0, captionY, 0});
    // Kept in page order, so index 0 is the object named Dot1. The dots all start at the row's
    // origin; no spacing is applied here.
    std::vector<toolkit::Sprite*> dots;
    for (int i = 0; i < ResourceTable::ID::TUTORIAL_PAGE_COUNT; ++i)
    {
        toolkit::Sprite* dot =
            UIBuilder::Sprite(*UIBuilder::Object("Dot" + std::to_string(i + 1), dotRow), "common_dot",
                              Popup::DOT_SIZE, Popup::DOT_SIZE, toolkit::SpriteType::SIMPLE, UIColors::CREAM);
        dot->SetDepth(4);
        dots.push_back(dot);
    }

    engine::Object* hint = UIBuilder::Object("Hint", object, {0, captionY, 0});
    toolkit::Label* hintLabel = UIBuilder::Label(*hint, "", 24, 360, 36, UIColors::GOLD);
    hintLabel->SetAlignment(toolkit::Alignment::RIGHT);
    hintLabel->SetMultiLine(false);
    hintLabel->SetDepth(4);
    auto* pulse = hint->AddComponent<toolkit::TweenAlpha>();
    // Fades to 0.35 in 0.9 seconds and back in another 0.9, so one pulse takes 1.8 seconds and the
    // hint never vanishes entirely.
    pulse->SetFrom(1.0f);
    pulse->SetTo(0.35f);
    pulse->SetDuration(0.9f);
    pulse->SetStyle(toolkit::TweenStyle::PING_PONG);
    pulse->SetMethod(toolkit::TweenMethod::EASE_IN_OUT);
    // Keeps the hint pulsing while the game's time scale is slowed or at zero.
    pulse->SetIgnoreTimeScale(true);

    // Several parts share a type, Sprite or Label, so they are assigned by name; a positional
    // argument list could mix them up unnoticed.
    UILayerTutorialPopup::Parts parts;
    parts.texture = picture;
    parts.clickEventTrigger = trigger;
    parts.frame = frame;
    parts.pageLabel = pageLabel;
    parts.hintLabel = hintLabel;
    parts.ribbon = ribbon;
    parts.titleLabel = title;
    parts.panel = panel;
    parts.lineLabel = line;
    parts.dots = dots;
    layer->SetParts(parts);
    return object;
}

// Builds one line of the log as a list item. It has no layer component, so its root comes straight
// from UIBuilder.
engine::Object* BuildSystemMessageItem(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("SystemMessage", parent_);
    if (!object)
        return nullptr;
    // Fully transparent: it gives the item a size of 560 by 40 without drawing anything. The label
    // is 20 narrower, 10 on each side.
    UIBuilder::Rect(*object, 560, 40, {255, 255, 255, 0});
    engine::Object* labelObject = UIBuilder::Object("Label", object);
    toolkit::Label* label = UIBuilder::Label(*labelObject, "", 22, 540, 34, UIColors::CREAM);
    label->SetAlignment(toolkit::Alignment::LEFT);
    label->SetMultiLine(false);
    label->SetDepth(1);
    // Without SetLabel the item would have no label to write to, and its SetText would do nothing.
    object->AddComponent<UIViewLabel>()->SetLabel(label);
    return object;
}

// One row of the effect table. Speed, size and life are upper limits, from which RegisterFx
// derives the lower ones.
struct FxLook
{
    const char* path;
    engine::Color color;
    // Particles released at once; room is reserved for twice as many.
    int burst;
    float speed;
    // Passed on unscaled; the table uses positive, negative and zero values.
    float gravity;
    float size;
    float life;
};

// Stand-in looks of the effects: bursts of soft dots in the effect's colour.
constexpr std::array<FxLook, 14> FX_LOOKS = {{
    {"Prefabs/Fx/CardMergeBefore", {255, 230, 140, 255}, 12, 90, 0, 18, 0.4f},
    {"Prefabs/Fx/CardMergeAfter", {255, 212, 92, 255}, 24, 180, -60, 22, 0.6f},
    {"Prefabs/Fx/BaseDamage", {240, 115, 90, 255}, 20, 200, -200, 20, 0.7f},
    {"Prefabs/Fx/AddMp", {110, 190, 255, 255}, 16, 120, 120, 16, 0.6f},
    {"Prefabs/Fx/UnitDeath", {170, 160, 190, 255}, 24, 140, -80, 24, 0.8f},
    {"Prefabs/Fx/Hit", {255, 245, 220, 255}, 10, 220, 0, 14, 0.3f},
    {"Prefabs/Fx/BaseDeath", {255, 140, 70, 255}, 48, 260, -120, 30, 1.2f},
    {"Prefabs/Fx/Heal", {120, 220, 130, 255}, 16, 70, 140, 18, 0.8f},
    {"Prefabs/Fx/UnitSpawn", {170, 230, 255, 255}, 20, 110, 40, 20, 0.6f},
    {"Prefabs/Fx/BuffAura", {255, 200, 90, 255}, 18, 60, 90, 18, 1.0f},
    {"Prefabs/Fx/BaseHitMp", {120, 170, 255, 255}, 16, 160, 60, 16, 0.7f},
    {"Prefabs/Fx/BaseAttackDeath", {230, 90, 90, 255}, 24, 200, -100, 22, 0.8f},
    {"Prefabs/Fx/KillBuff", {250, 170, 60, 255}, 16, 120, 80, 18, 0.7f},
    {"Prefabs/Fx/CardLevelUp", {255, 225, 110, 255}, 40, 220, 60, 24, 1.2f},
}};

// Registers one effect. The lambda holds its own copy of the look, so it does not depend on the
// reference after this call returns.
void RegisterFx(engine::Assets& assets_, const FxLook& look_)
{
    assets_.RegisterTemplate(look_.path,
                             [look_](engine::Object* parent_) -> engine::Object*
                             {
                                 engine::Object* object = UIBuilder::Object("Fx", parent_);
                                 if (!object)
                                     return nullptr;
                                 engine::ParticleSettings settings;
                                 // For the Hit row, with life 0.3, the system runs 0.15 seconds
                                 // and its particles live 0.18 to 0.3. Its speed of 220 gives 110
                                 // to 220, and its size of 14 gives 8.4 to 14.
                                 settings.duration = look_.life * 0.5f;
                                 settings.burstCount = look_.burst;
                                 // Leaves room for two full bursts alive together, 20 particles
                                 // for a burst of 10.
                                 settings.maxParticles = look_.burst * 2;
                                 settings.speedMin = look_.speed * 0.5f;
                                 settings.speedMax = look_.speed;
                                 settings.gravity = look_.gravity;
                                 settings.sizeMin = look_.size * 0.6f;
                                 settings.sizeMax = look_.size;
                                 settings.lifetimeMin = look_.life * 0.6f;
                                 settings.lifetimeMax = look_.life;
                                 settings.startColor = look_.color;
                                 // Same colour with alpha 0, so particles fade out without
                                 // changing hue.
                                 settings.endColor = {look_.color.r, look_.color.g, look_.color.b, 0};
                                 object->AddComponent<engine::ParticleSystem>()->SetSettings(settings);
                                 auto* widget = object->AddComponent<UIParticleWidget>();
                                 // The widget measures one largest particle, not the area the
                                 // burst spreads over.
                                 widget->SetSize(look_.size, look_.size);
                                 widget->SetDepth(50);
                                 return object;
                             });
}

} // namespace

// The paths are lookup keys: whoever instantiates a template must use exactly the same string, so
// a path changed here has to change there too.
void RegisterUITemplates(engine::Assets& assets_)
{
    assets_.RegisterTemplate("Prefabs/UI/BlockLayer", &BuildBlock);
    assets_.RegisterTemplate("Prefabs/UI/MessagePopupLayer", &BuildMessagePopup);
    assets_.RegisterTemplate("Prefabs/UI/WaitingLayer", &BuildWaiting);
    assets_.RegisterTemplate("Prefabs/UI/ScreenFader", &BuildScreenFader);
    assets_.RegisterTemplate("Prefabs/UI/TutorialPopup", &BuildTutorialPopup);
    assets_.RegisterTemplate("Prefabs/InGame/SystemMessage", &BuildSystemMessageItem);
    SoundManager::RegisterTemplates(assets_);
    // A new effect needs just a new row and a larger array size, as this loop picks it up.
    for (const FxLook& look : FX_LOOKS)
        RegisterFx(assets_, look);
}

} // namespace mf
