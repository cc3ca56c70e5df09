/*
 * Builds one fixed screen of toolkit widgets under a given root and returns plain pointers to the
 * parts a caller may want to look at or drive. Small helpers create an object or attach one
 * component to it, and the builder arranges their results into a left, a middle and a right
 * column. Positions are offsets from the parent object, so moving a column object carries its
 * contents along. Grid and table children are created at zero and get their places from the
 * container's Reposition call, which therefore comes after the loop that fills it.
 */
#include "demo/WidgetGallery.h"

#include "engine/platform/Renderer.h"
#include "toolkit/Button.h"
#include "toolkit/DragDrop.h"
#include "toolkit/InputField.h"
#include "toolkit/Label.h"
#include "toolkit/Layouts.h"
#include "toolkit/Panel.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollView.h"
#include "toolkit/Sprite.h"
#include "toolkit/Tweens.h"

#include <string>

namespace mf
{

using namespace toolkit;

namespace
{

constexpr engine::Color BACKGROUND{28, 32, 44, 255};
constexpr engine::Color CARD{52, 60, 82, 255};
constexpr engine::Color ACCENT{255, 196, 64, 255};
constexpr engine::Color BLUE{72, 132, 230, 255};
constexpr engine::Color TEXT{236, 238, 244, 255};

engine::Object* Make(const char* name_, engine::Object* parent_, float x_, float y_)
{
    engine::Object* object = engine::Object::Create(name_, parent_);
    object->SetLocalPosition({x_, y_, 0});
    return object;
}

// The depth orders overlapping pieces: a card takes 1, a track on it 2 and the fill on that track
// 3. A new piece needs a higher number than what it lies on.
TextureWidget* Box(engine::Object* object_, float w_, float h_, engine::Color color_, int depth_)
{
    auto* box = object_->AddComponent<TextureWidget>();
    box->SetSize(w_, h_);
    box->SetColor(color_);
    box->SetDepth(depth_);
    return box;
}

Label* Text(engine::Object* object_, const std::string& text_, float w_, float h_, int size_, int depth_)
{
    auto* label = object_->AddComponent<Label>();
    label->SetSize(w_, h_);
    label->SetFontSize(size_);
    label->SetColor(TEXT);
    label->SetText(text_);
    label->SetDepth(depth_);
    return label;
}

// The box and the Button share one object, while the caption sits on a child. The 200 x 48 caption
// leaves 10 units at each side of the 220 x 60 box and 6 above and below, and its depth of 3 keeps
// it over the box at 2.
Button* MakeButton(engine::Object* parent_, const char* name_, const std::string& text_, float x_, float y_)
{
    engine::Object* object = Make(name_, parent_, x_, y_);
    Box(object, 220, 60, BLUE, 2);
    auto* button = object->AddComponent<Button>();
    button->SetStateColor(ButtonState::HOVER, {98, 156, 245, 255});
    Text(Make("Label", object, 0, 0), text_, 200, 48, 26, 3);
    return button;
}

} // namespace

WidgetGallery BuildWidgetGallery(engine::Object& root_, const GalleryOptions& options_)
{
    WidgetGallery g;
    g.top = Make("Gallery", &root_, 0, 0);
    g.panel = g.top->AddComponent<Panel>();
    // Larger than the design, so screens of any shape show no bare edges.
    Box(g.top, 1280 * 3, 720 * 3, BACKGROUND, 0);
    g.title = Text(Make("Title", g.top, 0, 320), "Toolkit gallery · [ffc440]위젯 모음[-] · ウィジェット",
                   1200, 56, 36, 1);

    // Left column: buttons, markup, wrapping, progress and a text field.
    engine::Object* left = Make("Left", g.top, -430, 0);
    // The column is centred on -430, so its 380 units run from -620 to -240: inside the design's
    // left edge at -640 and clear of the list background, which begins at -195.
    Box(left, 380, 560, CARD, 1);
    g.button = MakeButton(left, "Button", "확인", 0, 220);
    g.disabledButton = MakeButton(left, "DisabledButton", "Disabled", 0, 140);
    g.disabledButton->SetIsEnabled(false);
    g.markupLabel = Text(Make("Markup", left, 0, 70), "[ff6060]빨강[-] [60ff60]Verde[-] [6090ff]青[-] plain",
                         340, 40, 26, 2);
    g.wrappedLabel = Text(Make("Wrapped", left, 0, -20),
                          "Long text wraps inside its box and shrinks before it would overflow. "
                          "긴 문장은 상자 안에서 줄을 바꾸고, 넘치기 전에 작아집니다.",
                          340, 110, 22, 2);
    engine::Object* progressObject = Make("Progress", left, -150, -120);
    // Track and fill share an origin and pivot on the left, so both start at the same edge however
    // wide the fill is. Starting at -150, the 300 units of the track end at 150 and stay centred
    // in the column.
    Box(progressObject, 300, 24, {20, 22, 30, 255}, 2)->SetPivot(Pivot::LEFT);
    engine::Object* fill = Make("Fill", progressObject, 0, 0);
    TextureWidget* fillBox = Box(fill, 300, 24, ACCENT, 3);
    fillBox->SetPivot(Pivot::LEFT);
    g.progress = progressObject->AddComponent<ProgressBar>();
    // The fill is handed over before the value is set, so the bar already has something to show
    // the value with.
    g.progress->SetForeground(fillBox);
    g.progress->SetValue(0.65f);
    engine::Object* fieldObject = Make("Field", left, 0, -200);
    Box(fieldObject, 320, 56, {16, 18, 26, 255}, 2);
    // The label starts empty and is held by its left edge, so typed text grows to the right. It
    // spans -150 to 150 inside a box from -160 to 160, a margin of 10 at both ends.
    Label* fieldLabel = Text(Make("Text", fieldObject, -150, 0), "", 300, 44, 26, 3);
    fieldLabel->SetPivot(Pivot::LEFT);
    g.field = fieldObject->AddComponent<InputField>();
    g.field->SetLabel(fieldLabel);
    g.field->SetDefaultText("닉네임을 입력하세요");
    g.field->SetCharacterLimit(12);

    // Middle: a clipped, scrolling list with a scroll bar.
    engine::Object* listObject = Make("List", g.top, 0, -20);
    auto* listPanel = listObject->AddComponent<Panel>();
    listPanel->SetDepth(1);
    listPanel->SetClipping(Clipping::CLIP);
    listPanel->SetBaseClipRegion({0, 0, 380, 520});
    // A sibling of the list rather than a child, so the list panel's 380 x 520 clip does not cut
    // it. Its extra 10 units each way show as a border of 5 around the clipped rows.
    Box(Make("ListBackground", g.top, 0, -20), 390, 530, CARD, 1);
    g.scrollView = listObject->AddComponent<ScrollView>();
    // 260 is half the clip height of 520, which puts the grid's origin on the top edge of the
    // view; with the TOP pivot the rows run down from there. A change of the clip height has to
    // change this too.
    engine::Object* rows = Make("Rows", listObject, 0, 260);
    g.listGrid = rows->AddComponent<Grid>();
    // A cell of 64 around a row box of 56 leaves 8 units between rows. Eight rows take 512 of the
    // 520 visible units, so the list needs at least nine before there is anything to scroll.
    g.listGrid->SetCellSize({380, 64});
    g.listGrid->SetMaxPerLine(1);
    g.listGrid->SetPivot(Pivot::TOP);
    // A listRows of zero or less makes no rows, and the grid is then repositioned empty.
    for (int i = 0; i < options_.listRows; ++i)
    {
        // Object names count from 0 and captions from 1, so Row0 shows Item 1.
        engine::Object* row = Make(("Row" + std::to_string(i)).c_str(), rows, 0, 0);
        Box(row, 364, 56, i % 2 ? engine::Color{64, 74, 100, 255} : engine::Color{58, 66, 92, 255}, 0);
        row->AddComponent<Button>();
        Text(Make("Label", row, 0, 0), "항목 Item " + std::to_string(i + 1), 330, 44, 24, 1);
    }
    g.listGrid->Reposition();
    engine::Object* barObject = Make("ScrollBar", g.top, 205, -20);
    Box(barObject, 12, 520, {20, 22, 30, 255}, 2);
    TextureWidget* thumb = Box(Make("Thumb", barObject, 0, 0), 12, 520, ACCENT, 3);
    g.scrollBar = barObject->AddComponent<ScrollBar>();
    g.scrollBar->SetForeground(thumb);
    g.scrollView->SetVerticalScrollBar(g.scrollBar);

    // Right column: sprites, texture, grid, table, drag and drop, a running tween.
    engine::Object* right = Make("Right", g.top, 430, 0);
    Box(right, 380, 560, CARD, 1);
    engine::Object* sliced = Make("Sliced", right, -90, 210);
    g.slicedSprite = sliced->AddComponent<Sprite>();
    g.slicedSprite->SetAtlas(options_.atlas);
    // The name depends on whether an atlas was given, so "panel" is asked for only when there is
    // an atlas to look in. The gauge below follows the same rule.
    g.slicedSprite->SetSpriteName(options_.atlas ? "panel" : "");
    g.slicedSprite->SetType(SpriteType::SLICED);
    g.slicedSprite->SetSize(160, 90);
    g.slicedSprite->SetDepth(2);
    engine::Object* filled = Make("Gauge", right, 90, 210);
    g.filledSprite = filled->AddComponent<Sprite>();
    g.filledSprite->SetAtlas(options_.atlas);
    g.filledSprite->SetSpriteName(options_.atlas ? "gauge" : "");
    g.filledSprite->SetType(SpriteType::FILLED);
    g.filledSprite->SetFillAmount(0.4f);
    g.filledSprite->SetSize(160, 30);
    g.filledSprite->SetDepth(2);
    g.texture = Box(Make("Texture", right, 90, 150), 160, 50, {120, 200, 160, 255}, 2);
    // Without a picture the plain green box stays. With one, the tint becomes white so that the
    // green does not colour the picture.
    if (options_.picture)
    {
        g.texture->SetTexture(options_.picture);
        g.texture->SetColor(WHITE);
    }

    engine::Object* gridObject = Make("Grid", right, 0, 90);
    g.grid = gridObject->AddComponent<Grid>();
    // Six cells of 56 make one line of 336, which fits the 380 card; the 48-unit boxes leave gaps
    // of 8.
    g.grid->SetCellSize({56, 56});
    g.grid->SetMaxPerLine(6);
    g.grid->SetPivot(Pivot::CENTER);
    // Red climbs from 80 to 220 in steps of 28. The cast is needed because braces refuse a
    // narrowing int, and it would wrap from i = 7 on: 276 becomes 20.
    for (int i = 0; i < 6; ++i)
        Box(Make("Cell", gridObject, 0, 0), 48, 48, {static_cast<uint8_t>(80 + i * 28), 120, 200, 255}, 2);
    g.grid->Reposition();

    engine::Object* tableObject = Make("Table", right, -170, 40);
    g.table = tableObject->AddComponent<Table>();
    g.table->SetColumns(2);
    g.table->SetPadding({6, 3});
    // With two columns these read as pairs of name and value, three rows in all, so entries must
    // be added two at a time.
    const char* cells[] = {"HP", "1200", "Attack", "85", "치명타", "12%"};
    for (const char* cell : cells)
    {
        Label* label = Text(Make("Cell", tableObject, 0, 0), cell, 150, 30, 22, 2);
        label->SetPivot(Pivot::LEFT);
    }
    g.table->Reposition();

    engine::Object* dropObject = Make("DropTarget", right, 90, -170);
    Box(dropObject, 150, 110, {40, 46, 64, 255}, 2);
    Text(Make("Label", dropObject, 0, 40), "Drop", 140, 26, 20, 3);
    g.dropTarget = dropObject->AddComponent<DropTarget>();
    engine::Object* dragObject = Make("DragItem", right, -90, -170);
    // Depths 4 and 5 lie above the drop target's 2 and 3, so the card stays visible when it is
    // dragged over the target.
    Box(dragObject, 90, 90, ACCENT, 4);
    Text(Make("Label", dragObject, 0, 0), "카드", 80, 40, 24, 5);
    g.dragItem = dragObject->AddComponent<DragDropItem>();
    g.dragItem->SetDragLayer(g.top);

    engine::Object* pulse = Make("Pulse", right, 0, -250);
    Box(pulse, 200, 20, {255, 120, 90, 255}, 2);
    g.tween = pulse->AddComponent<TweenScale>();
    g.tween->SetFrom({1, 1, 1});
    // At its widest the 200 x 20 bar becomes 300 x 24, still inside the 380 card.
    g.tween->SetTo({1.5f, 1.2f, 1});
    g.tween->SetDuration(0.8f);
    g.tween->SetStyle(TweenStyle::PING_PONG);
    g.tween->SetMethod(TweenMethod::EASE_IN_OUT);
    return g;
}

} // namespace mf
