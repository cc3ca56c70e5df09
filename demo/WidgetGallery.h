#pragma once
// One of every widget kind of the toolkit under a root object, laid out on the 1280x720 design: for
// looking at the toolkit offscreen at several resolutions, and as a realistic scene for the frame
// benchmark.

#include "demo/GalleryOptions.h"
#include "engine/core/Object.h"

namespace toolkit
{

class Button;
class DragDropItem;
class DropTarget;
class Grid;
class InputField;
class Label;
class Panel;
class ProgressBar;
class ScrollBar;
class ScrollView;
class Sprite;
class Table;
class TextureWidget;
class TweenScale;

} // namespace toolkit

namespace mf
{

struct WidgetGallery
{
    engine::Object* top = nullptr;
    toolkit::Panel* panel = nullptr;
    toolkit::Label* title = nullptr;
    toolkit::Label* markupLabel = nullptr;
    toolkit::Label* wrappedLabel = nullptr;
    toolkit::Button* button = nullptr;
    toolkit::Button* disabledButton = nullptr;
    toolkit::ProgressBar* progress = nullptr;
    toolkit::InputField* field = nullptr;
    toolkit::ScrollView* scrollView = nullptr;
    toolkit::ScrollBar* scrollBar = nullptr;
    toolkit::Grid* listGrid = nullptr;
    toolkit::Sprite* slicedSprite = nullptr;
    toolkit::Sprite* filledSprite = nullptr;
    toolkit::TextureWidget* texture = nullptr;
    toolkit::Grid* grid = nullptr;
    toolkit::Table* table = nullptr;
    toolkit::DragDropItem* dragItem = nullptr;
    toolkit::DropTarget* dropTarget = nullptr;
    toolkit::TweenScale* tween = nullptr;
};

// Builds the gallery under root_ (an object carrying a UIRoot, or below one).
WidgetGallery BuildWidgetGallery(engine::Object& root_, const GalleryOptions& options_ = {});

} // namespace mf
