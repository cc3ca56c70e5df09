/*
 * Puts screen elements together in code: the widget helpers add one toolkit widget to an object
 * and set its size and colour, and Button combines them into a tinted button with a label. Sprites
 * draw from one atlas that UIAtlas keeps between calls. Object can return null while the widget
 * helpers take a reference, so a caller has to check in between.
 */
#include "ui/UIBuilder.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "toolkit/Button.h"
#include "ui/UISimpleLabelView.h"

namespace mf
{

std::shared_ptr<toolkit::Atlas> UIBuilder::UIAtlas()
{
    // The atlas of the running engine's asset cache. A new engine (a restart in the same process)
    // or a cleared cache hands out a new picture, and the atlas is read again with it: a picture
    // of an earlier back end cannot be drawn. A failed load is not retried for the same picture.
    static std::shared_ptr<toolkit::Atlas> atlas;
    // Held weakly, so that remembering a picture already tried does not keep it in memory.
    static std::weak_ptr<engine::Texture> tried;
    if (!engine::Engine::Exists())
        return nullptr;
    engine::Assets& assets = engine::Engine::Current().GetAssets();
    std::shared_ptr<engine::Texture> picture = assets.LoadTexture(UI_ATLAS_PATH);
    if (!picture)
        return nullptr; // the asset cache said why, once
    if (atlas && atlas->texture() == picture)
        return atlas;
    // A match here means that this picture's atlas failed to load. picture is not null at this
    // point, so an expired tried cannot match it.
    if (tried.lock() == picture)
        return nullptr;
    tried = picture;
    atlas = toolkit::Atlas::Load(assets, UI_ATLAS_PATH);
    return atlas;
}

engine::Object* UIBuilder::Object(const std::string& name_, engine::Object* parent_,
                                  const engine::Vector3& position_)
{
    engine::Object* object = engine::Object::Create(name_, parent_);
    if (object)
        object->SetLocalPosition(position_);
    return object;
}

toolkit::Sprite* UIBuilder::Sprite(engine::Object& object_, const std::string& spriteName_, float width_,
                                   float height_, toolkit::SpriteType type_, engine::Color color_)
{
    auto* sprite = object_.AddComponent<toolkit::Sprite>();
    // The atlas is null without an engine or when it failed to load; the sprite is created all the
    // same.
    sprite->SetAtlas(UIAtlas());
    sprite->SetSpriteName(spriteName_);
    sprite->SetType(type_);
    sprite->SetSize(width_, height_);
    sprite->SetColor(color_);
    return sprite;
}

toolkit::TextureWidget* UIBuilder::Rect(engine::Object& object_, float width_, float height_,
                                        engine::Color color_)
{
    auto* rect = object_.AddComponent<toolkit::TextureWidget>();
    rect->SetSize(width_, height_);
    rect->SetColor(color_);
    return rect;
}

toolkit::Label* UIBuilder::Label(engine::Object& object_, const std::string& text_, int fontSize_,
                                 float width_, float height_, engine::Color color_)
{
    auto* label = object_.AddComponent<toolkit::Label>();
    label->SetSize(width_, height_);
    label->SetFontSize(fontSize_);
    label->SetColor(color_);
    label->SetText(text_);
    return label;
}

toolkit::TextureWidget* UIBuilder::TouchCatcher(engine::Object& object_, engine::Color color_)
{
    // Wide enough for any aspect ratio the root shows.
    toolkit::TextureWidget* rect = Rect(object_, 4096, 4096, color_);
    rect->SetRaycastTarget(true);
    return rect;
}

UISimpleLabelView* UIBuilder::Button(engine::Object* parent_, const std::string& name_,
                                     const std::string& text_, const engine::Vector3& position_, float width_,
                                     float height_, engine::Color color_)
{
    engine::Object* object = Object(name_, parent_, position_);
    if (!object)
        return nullptr;
    toolkit::Sprite* background =
        Sprite(*object, "common_button", width_, height_, toolkit::SpriteType::SLICED, color_);
    // The same sprite takes the touches and is the target given to the button for its state
    // colours.
    background->SetRaycastTarget(true);
    auto* button = object->AddComponent<toolkit::Button>();
    button->SetTarget(background);
    button->SetStateColor(toolkit::ButtonState::NORMAL, color_);
    // Capped before the cast: a channel of 250 would become 270 and wrap to 14 in eight bits,
    // turning a bright button dark under the pointer.
    button->SetStateColor(toolkit::ButtonState::HOVER,
                          {static_cast<uint8_t>(std::min(255, color_.r + 20)),
                           static_cast<uint8_t>(std::min(255, color_.g + 20)),
                           static_cast<uint8_t>(std::min(255, color_.b + 20)), color_.a});
    // Three quarters of each channel, multiplied first in int so that little is lost to rounding:
    // 200 gives 150 and 255 gives 191. The alpha stays as it is.
    button->SetStateColor(toolkit::ButtonState::PRESSED,
                          {static_cast<uint8_t>(color_.r * 3 / 4), static_cast<uint8_t>(color_.g * 3 / 4),
                           static_cast<uint8_t>(color_.b * 3 / 4), color_.a});
    // A fixed grey, whatever colour_ the button was given.
    button->SetStateColor(toolkit::ButtonState::DISABLED, {160, 160, 170, 255});

    engine::Object* labelObject = Object("Label", object);
    // The label is smaller than the button to leave a margin: a 200 by 60 button gets a 176 by 48
    // label.
    toolkit::Label* label = Label(*labelObject, text_, 26, width_ - 24, height_ - 12, UIColors::WHITE);
    label->SetAlignment(toolkit::Alignment::CENTER);
    label->SetDepth(1);

    // The caller gets this view rather than the toolkit button; it is handed the label and the
    // background built above.
    auto* view = object->AddComponent<UISimpleLabelView>();
    UISimpleLabelView::Parts parts;
    parts.label = label;
    parts.mainSprite = background;
    view->SetParts(parts);
    return view;
}

} // namespace mf
