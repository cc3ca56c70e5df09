/*
 * Builds the gallery page as a tree of objects under a given root: a background, two heading
 * texts, three framed columns, filler dots and finally the driver that animates it. Build is the
 * only entry point. It gets each column's frame from _Column and passes it to the section
 * functions, which place their parts by offsets from the frame's centre. No state is kept here;
 * the result lives in the object tree. Some object names matter, because GalleryDriver finds its
 * parts by their path below the page.
 */
#include "demo/GallerySections.h"

#include "demo/GalleryDriver.h"
#include "engine/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "toolkit/Button.h"
#include "toolkit/DragDrop.h"
#include "toolkit/InputField.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollView.h"
#include "toolkit/Tweens.h"
#include "ui/DamageFont.h"
#include "ui/UIBuilder.h"
#include "ui/UIData.h"
#include "ui/UIPanelExtension.h"
#include "ui/UIParticleWidget.h"
#include "ui/UIReuseScrollView.h"
#include "ui/UISimpleLabelView.h"
#include "ui/UITimeLabelView.h"
#include "ui/UIViewLabel.h"

#include <array>
#include <string>

namespace mf
{

namespace
{

// With columns centred at -420, 0 and 420, a width of 400 leaves gaps of 20. The height of 580
// around y -30 reaches from -320 to 260, and the filler strip in _Fill relies on that lower edge.
constexpr float COLUMN_WIDTH = 400;
constexpr float COLUMN_HEIGHT = 580;
constexpr float COLUMN_Y = -30;
constexpr int LIST_ENTRIES = 1000;

// The position is local to the parent. The label gets depth 3, above the frames and sprites at
// depth 1 or 2; a caller that needs another depth or pivot sets it on the returned label.
toolkit::Label* TextAt(engine::Object& parent_, const char* name_, const std::string& text_, float x_,
                       float y_, int size_, float width_, float height_, engine::Color color_ = UIColors::INK,
                       toolkit::Alignment alignment_ = toolkit::Alignment::LEFT)
{
    engine::Object* object = UIBuilder::Object(name_, &parent_, {x_, y_, 0});
    toolkit::Label* label = UIBuilder::Label(*object, text_, size_, width_, height_, color_);
    label->SetAlignment(alignment_);
    label->SetDepth(3);
    return label;
}

// Makes one row for the recycling list. The sprite and the UIViewLabel must sit on the same
// object, because the callback in _Lists that fills a row gets the view and asks it for its
// sprite. The text starts empty, since that callback writes it. Returns null when no object could
// be made.
engine::Object* ListItem(engine::Object* parent_)
{
    engine::Object* item = UIBuilder::Object("Item", parent_);
    if (!item)
        return nullptr;
    UIBuilder::Sprite(*item, "common_button", 320, 50)->SetDepth(1);
    engine::Object* labelObject = UIBuilder::Object("Label", item);
    toolkit::Label* label = UIBuilder::Label(*labelObject, "", 22, 290, 40, UIColors::WHITE);
    label->SetAlignment(toolkit::Alignment::LEFT);
    label->SetMultiLine(false);
    label->SetDepth(2);
    item->AddComponent<UIViewLabel>()->SetLabel(label);
    return item;
}

} // namespace

// Returns the frame itself, so whatever a section adds becomes its child and moves with it. The
// title sits 34 below the top edge, at y 256 from the centre, and the sections keep their content
// under it.
engine::Object* GallerySections::_Column(engine::Object& parent_, const char* name_, float x_,
                                         const char* title_)
{
    engine::Object* column = UIBuilder::Object(name_, &parent_, {x_, COLUMN_Y, 0});
    UIBuilder::Sprite(*column, "common_panel", COLUMN_WIDTH, COLUMN_HEIGHT);
    TextAt(*column, "Title", title_, 0, COLUMN_HEIGHT * 0.5f - 34, 28, COLUMN_WIDTH - 48, 40, UIColors::SEA,
           toolkit::Alignment::CENTER);
    return column;
}

void GallerySections::_Header(engine::Object& parent_)
{
    // The two texts are anchored at their outer ends and extend inwards: this one spans -610 to
    // -90 and the subheading -50 to 610, so their boxes do not meet.
    TextAt(parent_, "Heading", "Mergefront UI", -610, 318, 40, 520, 56, UIColors::CREAM)
        ->SetPivot(toolkit::Pivot::LEFT);
    TextAt(
        parent_, "Subheading",
        "[ffd45c]패널[-] · [6fcfe6]위젯[-] · [8be07a]라벨[-] · [ff8a3c]트윈[-] · sprites · lists · effects",
        610, 316, 24, 660, 40, UIColors::CREAM, toolkit::Alignment::RIGHT)
        ->SetPivot(toolkit::Pivot::RIGHT);
}

void GallerySections::_Widgets(engine::Object& column_)
{
    // Icons laid out by a grid.
    engine::Object* icons = UIBuilder::Object("Icons", &column_, {0, 200, 0});
    // The icons are created without positions of their own; the grid assigns them, in cells of 50
    // that leave 8 between sprites of 42.
    auto* grid = icons->AddComponent<toolkit::Grid>();
    grid->SetCellSize({50, 50});
    grid->SetPivot(toolkit::Pivot::CENTER);
    for (std::string_view name :
         {UIData::STAT_ICON_HP, UIData::STAT_ICON_ATTACK, UIData::STAT_ICON_CRITICAL, UIData::STAT_ICON_AVOID,
          UIData::STAT_ICON_MOVE_DESCRIPTION, UIData::STAT_ICON_ATTACK_DESCRIPTION, UIData::ICON_CURE})
        UIBuilder::Sprite(*UIBuilder::Object(std::string(name), icons), std::string(name), 42, 42,
                          toolkit::SpriteType::SIMPLE)
            ->SetDepth(2);
    // Must follow the loop, as the grid can only place children that already exist.
    grid->Reposition();

    // Stat rows on sliced panels, laid out by a table.
    engine::Object* stats = UIBuilder::Object("Stats", &column_, {-170, 160, 0});
    auto* table = stats->AddComponent<toolkit::Table>();
    // Four rows of data in two columns give a block of two by two.
    table->SetColumns(2);
    table->SetPadding({10, 8});
    const std::array<std::pair<std::string_view, const char*>, 4> rows = {
        {{UIData::STAT_ICON_BG_HP, "HP 1,200"},
         {UIData::STAT_ICON_BG_ATTACK, "ATK 85"},
         {UIData::STAT_ICON_BG_CRITICAL, "CRI 12%"},
         {UIData::STAT_ICON_BG_AVOID, "EVA 8%"}}};
    // The sprite's name also serves as the name of the row object.
    for (const auto& [sprite, text] : rows)
    {
        engine::Object* row = UIBuilder::Object(std::string(sprite), stats);
        UIBuilder::Sprite(*row, std::string(sprite), 160, 40)->SetDepth(1);
        toolkit::Label* label =
            TextAt(*row, "Value", text, 0, 0, 20, 140, 30, UIColors::WHITE, toolkit::Alignment::CENTER);
        // Lowers the depth of 3 set by TextAt to 2, one above the row's panel.
        label->SetDepth(2);
    }
    table->Reposition();

    // A gauge (filled sprite) and a slider.
    engine::Object* gauge = UIBuilder::Object("Gauge", &column_, {0, 22, 0});
    UIBuilder::Sprite(*gauge, "gauge_bg", 330, 30, toolkit::SpriteType::SLICED, {70, 60, 90, 255})
        ->SetDepth(1);
    engine::Object* fillObject = UIBuilder::Object("Fill", gauge);
    toolkit::Sprite* fill =
        UIBuilder::Sprite(*fillObject, "white", 318, 18, toolkit::SpriteType::FILLED, UIColors::CORAL);
    fill->SetDepth(2);
    // GalleryDriver looks this object up as "Widgets/Gauge" and needs the ProgressBar on it. The
    // value below is only the starting one, as the driver overwrites it on each update.
    auto* bar = gauge->AddComponent<toolkit::ProgressBar>();
    bar->SetForeground(fill);
    bar->SetValue(0.72f);

    engine::Object* slider = UIBuilder::Object("Slider", &column_, {0, -24, 0});
    UIBuilder::Sprite(*slider, "gauge_bg", 330, 30, toolkit::SpriteType::SLICED, {70, 60, 90, 255})
        ->SetDepth(1);
    engine::Object* knobFill = UIBuilder::Object("Fill", slider);
    toolkit::Sprite* sliderFill =
        UIBuilder::Sprite(*knobFill, "white", 318, 18, toolkit::SpriteType::FILLED, UIColors::TEAL);
    sliderFill->SetDepth(2);
    // The same component as the gauge; what makes it a slider is SetInteractive(true). The driver
    // does not touch it, so its value is not overwritten from there.
    auto* sliderBar = slider->AddComponent<toolkit::ProgressBar>();
    sliderBar->SetForeground(sliderFill);
    sliderBar->SetInteractive(true);
    sliderBar->SetValue(0.4f);

    // Buttons in their looks.
    UIBuilder::Button(&column_, "Confirm", "확인", {-120, -92, 0}, 116, 58, UIColors::TEAL);
    UIBuilder::Button(&column_, "Cancel", "취소", {0, -92, 0}, 116, 58, UIColors::CORAL);
    UISimpleLabelView* disabled =
        UIBuilder::Button(&column_, "Disabled", "잠김", {120, -92, 0}, 116, 58, UIColors::GOLD);
    // The builder may return null, and the view it returns is not the button itself, so both are
    // tested before the button is disabled.
    if (disabled)
        if (auto* button = disabled->GetComponent<toolkit::Button>())
            button->SetIsEnabled(false);

    // Card frames around textures (plain colour pictures here).
    const std::array<std::pair<std::string_view, engine::Color>, 3> cards = {
        {{UIData::CHARACTER_RARE_SPRITE_NAME, {111, 181, 255, 255}},
         {UIData::CHARACTER_UNIQUE_SPRITE_NAME, {255, 212, 92, 255}},
         {UIData::CHARACTER_RARE_SPRITE_NAME, {124, 196, 107, 255}}}};
    // Steps of 110 from -110 put the three cards at -110, 0 and 110, centred in the column.
    float x = -110;
    for (const auto& [frame, tint] : cards)
    {
        engine::Object* card = UIBuilder::Object("Card", &column_, {x, -208, 0});
        // Only the colour channels of the tint are used; the alpha of 255 in the table is replaced
        // by 160. The frame of 90 by 122 leaves a border of 8 at the sides and 9 above and below
        // this rectangle.
        UIBuilder::Rect(*card, 74, 104, {tint.r, tint.g, tint.b, 160})->SetDepth(1);
        engine::Object* outline = UIBuilder::Object("Frame", card);
        UIBuilder::Sprite(*outline, std::string(frame), 90, 122)->SetDepth(2);
        x += 110;
    }
}

void GallerySections::_Texts(engine::Object& column_)
{
    const std::array<const char*, 4> greetings = {"안녕하세요, 지휘관님!", "Hello, commander!",
                                                  "こんにちは、司令官！", "¡Hola, comandante!"};
    // Greetings go at 196, 158, 120 and 82, which leaves the markup line at 40 clear. A fifth one
    // would land at 44, on top of it.
    float y = 196;
    for (const char* greeting : greetings)
    {
        TextAt(column_, "Greeting", greeting, 0, y, 26, 340, 36, UIColors::INK, toolkit::Alignment::CENTER);
        y -= 38;
    }
    // Markup colours multiply the label's own colour, so the label itself is white.
    TextAt(column_, "Markup", "[c98a00]금화 1,250[-]  [1d8fb0]보석 80[-]  [e0503a]HP -35[-]", 0, 40, 24, 340,
           34, UIColors::WHITE, toolkit::Alignment::CENTER);

    engine::Object* box = UIBuilder::Object("Paragraph", &column_, {0, -26, 0});
    UIBuilder::Rect(*box, 344, 84, {43, 33, 64, 22})->SetDepth(1);
    // The text box is smaller than the rectangle behind it by 7 on each side and 4 above and
    // below, so the shrunken text keeps a margin.
    toolkit::Label* paragraph = TextAt(
        *box, "Text",
        "Long texts wrap at word breaks and shrink to fit their box, so nothing ever spills over the edge "
        "of a panel, whatever the language.",
        0, 0, 22, 330, 76, UIColors::INK, toolkit::Alignment::CENTER);
    paragraph->SetOverflow(toolkit::Overflow::SHRINK_CONTENT);

    engine::Object* field = UIBuilder::Object("InputField", &column_, {0, -104, 0});
    toolkit::Sprite* fieldFrame = UIBuilder::Sprite(*field, "gauge_bg", 340, 50, toolkit::SpriteType::SLICED);
    fieldFrame->SetDepth(1);
    // Created empty, because the text to show is given to the input field and not to the label.
    toolkit::Label* fieldText = TextAt(*field, "Text", "", 0, 0, 24, 310, 36);
    auto* input = field->AddComponent<toolkit::InputField>();
    input->SetLabel(fieldText);
    // The value set below has 7 characters with its space, so it fits the limit of 12.
    input->SetCharacterLimit(12);
    input->SetDefaultText("닉네임을 입력하세요");
    input->SetValue("바다의 지휘관");

    engine::Object* timer = UIBuilder::Object("Timer", &column_, {0, -156, 0});
    // Only the words beside the time are set here. The time itself comes from GalleryDriver, which
    // finds this view as "Texts/Timer".
    auto* timeView = timer->AddComponent<UITimeLabelView>();
    timeView->SetTimeLabelTarget(
        TextAt(*timer, "Text", "", 0, 0, 24, 340, 34, UIColors::SEA, toolkit::Alignment::CENTER));
    timeView->SetPrevText("남은 시간", true);

    // Tweens that keep running: a pulsing star, a spinner and a gliding dot.
    engine::Object* star = UIBuilder::Object("Pulse", &column_, {-120, -222, 0});
    UIBuilder::Sprite(*star, "Icon_Critical", 56, 56, toolkit::SpriteType::SIMPLE)->SetDepth(2);
    auto* pulse = star->AddComponent<toolkit::TweenScale>();
    pulse->SetFrom({0.8f, 0.8f, 1});
    pulse->SetTo({1.2f, 1.2f, 1});
    pulse->SetDuration(0.6f);
    pulse->SetStyle(toolkit::TweenStyle::PING_PONG);
    pulse->SetMethod(toolkit::TweenMethod::EASE_IN_OUT);

    engine::Object* spinner = UIBuilder::Object("Spinner", &column_, {0, -222, 0});
    UIBuilder::Sprite(*spinner, "spinner", 56, 56, toolkit::SpriteType::SIMPLE, UIColors::SEA)->SetDepth(2);
    auto* turn = spinner->AddComponent<toolkit::TweenRotation>();
    // A whole turn ends in the orientation it began with, so the loop restarts without a visible
    // jump.
    turn->SetTo({0, 0, -360});
    turn->SetDuration(1.2f);
    turn->SetStyle(toolkit::TweenStyle::LOOP);

    engine::Object* dot = UIBuilder::Object("Glide", &column_, {90, -222, 0});
    UIBuilder::Sprite(*dot, "common_dot", 22, 22, toolkit::SpriteType::SIMPLE, UIColors::CORAL)->SetDepth(2);
    auto* glide = dot->AddComponent<toolkit::TweenPosition>();
    // The tween works in the column's coordinates, so its start repeats the position the dot was
    // created at. Move both ends together with the object, or the dot leaves its place as soon as
    // the tween runs.
    glide->SetFrom({90, -222, 0});
    glide->SetTo({150, -222, 0});
    glide->SetDuration(0.8f);
    glide->SetStyle(toolkit::TweenStyle::PING_PONG);
    glide->SetMethod(toolkit::TweenMethod::EASE_IN_OUT);
}

void GallerySections::_Lists(engine::Object& column_)
{
    // The recycling list: a clipping panel that scrolls, over a frame that stays put.
    engine::Object* frame = UIBuilder::Object("ListFrame", &column_, {-10, 84, 0});
    UIBuilder::Sprite(*frame, "gauge_bg", 350, 262, toolkit::SpriteType::SLICED, {43, 33, 64, 255})
        ->SetDepth(1);

    // Panel, scroll view and recycling view share this one object. The clip region of 340 by 250
    // lies inside the frame of 350 by 262, leaving a rim of 5 at the sides and 6 above and below.
    engine::Object* list = UIBuilder::Object("List", &column_, {-10, 84, 0});
    auto* panel = list->AddComponent<UIPanelExtension>();
    panel->SetClipping(toolkit::Clipping::SOFT_CLIP);
    panel->SetBaseClipRegion({0, 0, 340, 250});
    panel->SetClipSoftness({0, 4});
    // One above the page's own panel, which has depth 1; the drag layer further down uses 60.
    panel->SetDepth(2);
    auto* scroll = list->AddComponent<toolkit::ScrollView>();
    scroll->SetMovement(toolkit::Movement::VERTICAL);
    auto* reuse = list->AddComponent<UIReuseScrollView>();
    reuse->itemPaddingDistance = {0, 6};

    engine::Object* barObject = UIBuilder::Object("ScrollBar", &column_, {176, 84, 0});
    UIBuilder::Sprite(*barObject, "slim_bar", 14, 250, toolkit::SpriteType::SLICED, {200, 190, 215, 255})
        ->SetDepth(1);
    engine::Object* thumbObject = UIBuilder::Object("Thumb", barObject);
    toolkit::Sprite* thumb =
        UIBuilder::Sprite(*thumbObject, "slim_bar", 10, 246, toolkit::SpriteType::SLICED, UIColors::TEAL);
    thumb->SetDepth(2);
    auto* bar = barObject->AddComponent<toolkit::ScrollBar>();
    bar->SetForeground(thumb);
    bar->SetDirection(toolkit::FillDirection::VERTICAL);
    // Both lambdas hold a plain pointer to the recycling view, so the bar must not report drags
    // once the list is gone. List and bar are children of the same column.
    bar->onDragStarted().Add([reuse]() { reuse->OnDragStartScrollBar(); });
    bar->onDragFinished().Add([reuse]() { reuse->OnDragEndScrollBar(); });
    reuse->scrollBar = bar;

    // The list is driven by three functions: one makes a row, one tells the number of entries, and
    // one writes entry index_ into a row it is handed.
    reuse->Init(
        &ListItem, []() { return LIST_ENTRIES; },
        [](int index_, UIViewBase* item_)
        {
            auto* view = dynamic_cast<UIViewLabel*>(item_);
            if (!view)
                return;
            // A row is used again for other entries, so everything that depends on the index has
            // to be written on each call; whatever is left out would keep the look of the previous
            // entry. Index 0 shows as "Item 1" in teal, index 1 as "Item 2" in blue.
            view->dataIndex = index_;
            view->SetText("항목 " + std::to_string(index_ + 1) + " · Item " + std::to_string(index_ + 1));
            if (auto* sprite = view->GetComponent<toolkit::Sprite>())
                sprite->SetColor(index_ % 2 == 0 ? UIColors::TEAL : engine::Color{58, 130, 170, 255});
        });
    // The views made by Init are initialized before Reset runs. An info may have no view, hence
    // the test.
    for (UIViewinfo* info : reuse->GetViewInfoArray())
        if (info->viewBase)
            info->viewBase->Initialize();
    reuse->Reset();

    // Drag and drop: a card that can be dropped on either slot.
    TextAt(column_, "DragHint", "끌어서 놓기 · drag & drop", 0, -72, 20, 340, 30, UIColors::SEA,
           toolkit::Alignment::CENTER);
    engine::Object* dragLayer = UIBuilder::Object("DragLayer", &column_);
    // A panel of its own at depth 60, above the page at 1 and the list at 2, for the card to be
    // drawn over both while it is dragged.
    dragLayer->AddComponent<toolkit::Panel>()->SetDepth(60);
    for (float x : {-70.0f, 70.0f})
    {
        engine::Object* slot = UIBuilder::Object("Slot", &column_, {x, -126, 0});
        // Slot and card both switch on the raycast target: the card has to be hit to be picked up,
        // the slot to be found as the place to drop it. The icon on the card leaves it as it is.
        UIBuilder::Sprite(*slot, "gauge_bg", 84, 70, toolkit::SpriteType::SLICED, {200, 190, 215, 255})
            ->SetRaycastTarget(true);
        slot->AddComponent<toolkit::DropTarget>();
        // True for the slot at -70 only, so there is one card and the slot at 70 starts empty.
        if (x < 0)
        {
            engine::Object* card = UIBuilder::Object("DragCard", slot);
            toolkit::Sprite* face = UIBuilder::Sprite(*card, "common_button", 64, 54,
                                                      toolkit::SpriteType::SLICED, UIColors::GOLD);
            face->SetDepth(2);
            face->SetRaycastTarget(true);
            UIBuilder::Sprite(*UIBuilder::Object("Icon", card), "Icon_Attack", 34, 34,
                              toolkit::SpriteType::SIMPLE)
                ->SetDepth(3);
            card->AddComponent<toolkit::DragDropItem>()->SetDragLayer(dragLayer);
        }
    }
}

void GallerySections::_Effects(engine::Object& column_)
{
    // A target with damage numbers over it and a running effect beside it.
    engine::Object* target = UIBuilder::Object("Target", &column_, {-60, -250, 0});
    UIBuilder::Sprite(*target, "Icon_HowtoAttack", 60, 60, toolkit::SpriteType::SIMPLE)->SetDepth(2);
    // GalleryDriver collects the fonts below "Lists/DamageNumbers", so both names have to stay as
    // they are.
    engine::Object* numbers = UIBuilder::Object("DamageNumbers", &column_, {-60, -250, 0});
    // Four fonts at one number every 0.45 s means each is needed again after 1.8 s. They start
    // switched off, and the driver switches each on when its turn comes.
    for (int i = 0; i < 4; ++i)
        if (DamageFont* font = DamageFont::CreateDefault(numbers))
            font->GetObject().SetActive(false);

    engine::Object* fx = UIBuilder::Object("Effect", &column_, {90, -250, 0});
    auto* particles = fx->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings settings;
    settings.loop = true;
    settings.duration = 1.0f;
    settings.burstCount = 6;
    settings.rate = 24;
    settings.speedMin = 30;
    settings.speedMax = 70;
    settings.gravity = 40;
    settings.sizeMin = 10;
    settings.sizeMax = 18;
    settings.lifetimeMin = 0.6f;
    settings.lifetimeMax = 1.0f;
    settings.startColor = UIColors::GOLD;
    // Alpha 0 at the end lets the particles fade out instead of vanishing at full strength.
    settings.endColor = {255, 140, 70, 0};
    particles->SetSettings(settings);
    // Half a second of history, so the first frame already shows a living effect.
    particles->Play();
    // 30 steps of 1/60 s make the half second. That is below the shortest lifetime of 0.6 s, so no
    // particle has expired yet.
    for (int i = 0; i < 30; ++i)
        particles->Simulate(1.0f / 60.0f);
    fx->AddComponent<UIParticleWidget>()->SetDepth(4);
}

// Counts the widgets already below the page, so it has to run after the sections. Layers and
// popups outside the page are not counted. A minimum of 0 adds nothing.
void GallerySections::_Fill(engine::Object& parent_, int minimumWidgets_)
{
    int count = static_cast<int>(parent_.GetComponentsInChildren<toolkit::Widget>(true).size());
    if (count >= minimumWidgets_)
        return;
    // The columns end at -320. Dots of 14 in rows at -344 and -330 reach up to -323, so the strip
    // stays just below them.
    engine::Object* strip = UIBuilder::Object("Filler", &parent_, {0, -344, 0});
    const std::array<std::string_view, 4> names = {UIData::STAT_ICON_HP, UIData::STAT_ICON_ATTACK,
                                                   UIData::STAT_ICON_CRITICAL, UIData::ICON_CURE};
    // Each dot adds exactly one widget, so count rises in step with i and the loop ends right at
    // the minimum.
    for (int i = 0; count < minimumWidgets_; ++i, ++count)
    {
        // 62 dots a row, from -620 to 600 in steps of 20. Dot 62 starts the second row, 14 higher,
        // and dot 124 is back at the place of dot 0: further dots lie over earlier ones, so the
        // strip never grows taller.
        const float x = -620.0f + static_cast<float>(i % 62) * 20.0f;
        const float y = static_cast<float>(i / 62 % 2) * 14.0f;
        engine::Object* dot = UIBuilder::Object("Dot", strip, {x, y, 0});
        UIBuilder::Sprite(*dot, std::string(names[static_cast<size_t>(i) % names.size()]), 14, 14,
                          toolkit::SpriteType::SIMPLE);
    }
}

void GallerySections::Build(engine::Object& root_, int minimumWidgets_)
{
    engine::Object* page = UIBuilder::Object("Gallery", &root_);
    page->AddComponent<UIPanelExtension>()->SetDepth(1);
    // Far larger than the area the columns cover, and at depth -10 to stay behind the rest of the
    // page.
    UIBuilder::Rect(*UIBuilder::Object("Background", page), 4096, 4096, {31, 47, 78, 255})->SetDepth(-10);
    _Header(*page);
    engine::Object* widgets = _Column(*page, "Widgets", -420, "위젯 · Widgets");
    _Widgets(*widgets);
    engine::Object* texts = _Column(*page, "Texts", 0, "텍스트 · Text");
    _Texts(*texts);
    engine::Object* lists = _Column(*page, "Lists", 420, "목록 · Lists and effects");
    _Lists(*lists);
    _Effects(*lists);
    _Fill(*page, minimumWidgets_);
    // Added to the page itself, since the driver's paths start there, and added last, when the
    // parts it looks up already exist.
    page->AddComponent<GalleryDriver>();
}

} // namespace mf
