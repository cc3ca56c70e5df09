#pragma once
// One of every widget kind under a root object, laid out on the 1280x720 design: for looking at the
// toolkit offscreen at several resolutions, and as a realistic scene for the frame benchmark.

#include "engine/core/Object.h"
#include "engine/platform/Renderer.h"

#include <memory>

namespace toolkit
{

class Atlas;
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

struct GalleryOptions
{
    // Sprites draw only with an atlas holding "panel" (nine-sliced) and "gauge"; null leaves them empty.
    std::shared_ptr<Atlas> atlas;
    // Rows of the scroll list; each row is two widgets.
    int listRows = 24;
    // Shown by the texture widget; null shows it as a plain colour.
    std::shared_ptr<engine::Texture> picture;
};

struct Gallery
{
    engine::Object* top = nullptr;
    Panel* panel = nullptr;
    Label* title = nullptr;
    Label* markupLabel = nullptr;
    Label* wrappedLabel = nullptr;
    Button* button = nullptr;
    Button* disabledButton = nullptr;
    ProgressBar* progress = nullptr;
    InputField* field = nullptr;
    ScrollView* scrollView = nullptr;
    ScrollBar* scrollBar = nullptr;
    Grid* listGrid = nullptr;
    Sprite* slicedSprite = nullptr;
    Sprite* filledSprite = nullptr;
    TextureWidget* texture = nullptr;
    Grid* grid = nullptr;
    Table* table = nullptr;
    DragDropItem* dragItem = nullptr;
    DropTarget* dropTarget = nullptr;
    TweenScale* tween = nullptr;
};

// Builds the gallery under root_ (an object carrying a UIRoot, or below one).
Gallery BuildGallery(engine::Object& root_, const GalleryOptions& options_ = {});

} // namespace toolkit
