#pragma once
// Small helpers for building UI object trees in code (the templates and the gallery): an object
// with one widget, the UI atlas, and the game's stand-in look (colours, button and panel sprites).

#include "engine/core/Math3D.h"
#include "engine/core/Object.h"
#include "engine/platform/Renderer.h"
#include "toolkit/Atlas.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"

#include <memory>
#include <string>

namespace mf
{

class UISimpleLabelView;

struct UIColors
{
    static constexpr engine::Color INK{43, 33, 64, 255};
    static constexpr engine::Color CREAM{255, 244, 214, 255};
    static constexpr engine::Color PANEL{255, 250, 238, 255};
    static constexpr engine::Color TEAL{42, 161, 152, 255};
    static constexpr engine::Color CORAL{240, 115, 90, 255};
    static constexpr engine::Color GOLD{255, 212, 92, 255};
    static constexpr engine::Color SEA{29, 79, 122, 255};
    static constexpr engine::Color DIM{16, 12, 28, 150};
    static constexpr engine::Color WHITE{255, 255, 255, 255};
};

class UIBuilder
{
public:
    // The game's UI atlas; null (logged once) when its files are missing, as in bare unit tests.
    static std::shared_ptr<toolkit::Atlas> UIAtlas();
    static constexpr const char* UI_ATLAS_PATH = "Textures/Atlas/UI";

    static engine::Object* Object(const std::string& name_, engine::Object* parent_,
                                  const engine::Vector3& position_ = {});
    // A sprite from the UI atlas; sliced sprites keep their borders at any size.
    static toolkit::Sprite* Sprite(engine::Object& object_, const std::string& spriteName_, float width_,
                                   float height_, toolkit::SpriteType type_ = toolkit::SpriteType::SLICED,
                                   engine::Color color_ = UIColors::WHITE);
    // A plain coloured rectangle.
    static toolkit::TextureWidget* Rect(engine::Object& object_, float width_, float height_,
                                        engine::Color color_);
    static toolkit::Label* Label(engine::Object& object_, const std::string& text_, int fontSize_,
                                 float width_, float height_, engine::Color color_ = UIColors::INK);
    // A full-screen rectangle that takes every touch, so nothing below it reacts.
    static toolkit::TextureWidget* TouchCatcher(engine::Object& object_, engine::Color color_);
    // A button: a sliced sprite that changes look with its state, a centred label, a label view.
    static UISimpleLabelView* Button(engine::Object* parent_, const std::string& name_,
                                     const std::string& text_, const engine::Vector3& position_, float width_,
                                     float height_, engine::Color color_ = UIColors::TEAL);
};

} // namespace mf
