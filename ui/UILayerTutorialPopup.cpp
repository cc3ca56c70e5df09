/*
 * Pages through a run of tutorial pictures and writes each page's texts over it. Open() stores the
 * series and close action in statics and activates the layer; activation resets the index, loads
 * the pictures and shows the first. Each click moves the index on, and passing the last page leads
 * to Close(), directly or through a message. _imageList and _pages are filled in step and share
 * _imageIndex as their position. _SetImage() fits the layout to the picture, then refreshes
 * captions and dots.
 */
#include "ui/UILayerTutorialPopup.h"

#include "app/LogManager.h"
#include "app/ResourceManager.h"
#include "engine/core/Object.h"
#include "tables/ResourceTables.h"
#include "tables/StringTable.h"
#include "ui/UIBuilder.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

namespace mf
{

namespace
{

// The lobby's series is the first pages, the battle's the rest.
constexpr int LOBBY_PAGE_COUNT = 4;

// The series as its first page and its length.
struct Series
{
    int first;
    int count;
};

// LOBBY covers pages 1 to 4, so INGAME starts at 5 and takes what is left of the total. NONE gives
// a count of 0, which leads to an empty page list.
Series SeriesOf(TutorialViewType type_)
{
    switch (type_)
    {
    case TutorialViewType::TOTAL:
        return {1, ResourceTable::ID::TUTORIAL_PAGE_COUNT};
    case TutorialViewType::LOBBY:
        return {1, LOBBY_PAGE_COUNT};
    case TutorialViewType::INGAME:
        return {LOBBY_PAGE_COUNT + 1, ResourceTable::ID::TUTORIAL_PAGE_COUNT - LOBBY_PAGE_COUNT};
    default:
        return {1, 0};
    }
}

// The button a page shows, by the string its label reads (all-merge, flip, end turn); 0 for none.
int PageButtonStringID(int page_)
{
    switch (page_)
    {
    case 8:
        return 901009;
    case 9:
        return 901006;
    case 11:
        return 901003;
    default:
        return 0;
    }
}

std::string PageText(int stringID_, int page_)
{
    const std::string text = StringTable::Get(stringID_);
    const int button = PageButtonStringID(page_);
    if (button == 0)
        return text;
    // The pattern comes from the string table at run time, so a bad placeholder shows up as an
    // exception here; the raw text is then used instead.
    try
    {
        return fmt::format(fmt::runtime(text), StringTable::Get(button));
    }
    catch (const fmt::format_error&)
    {
        return text;
    }
}

} // namespace

std::vector<int> UILayerTutorialPopup::SeriesPages(TutorialViewType type_)
{
    const Series series = SeriesOf(type_);
    std::vector<int> pages;
    pages.reserve(static_cast<size_t>(series.count));
    for (int i = 0; i < series.count; ++i)
        pages.push_back(series.first + i);
    return pages;
}

std::string UILayerTutorialPopup::PageTitle(int page_)
{
    // Page 8 reads title string 909108, and PageLine() reads 909208 for it.
    return PageText(TITLE_STRING_BASE + page_, page_);
}

std::string UILayerTutorialPopup::PageLine(int page_)
{
    return PageText(LINE_STRING_BASE + page_, page_);
}

void UILayerTutorialPopup::SetParts(const Parts& parts_)
{
    _texture = parts_.texture;
    _clickEventTrigger = parts_.clickEventTrigger;
    _frame = parts_.frame;
    _pageLabel = parts_.pageLabel;
    _hintLabel = parts_.hintLabel;
    _ribbon = parts_.ribbon;
    _titleLabel = parts_.titleLabel;
    _panel = parts_.panel;
    _lineLabel = parts_.lineLabel;
    // Cleared so that a second call replaces the row of dots instead of extending it.
    _dots.clear();
    for (toolkit::Sprite* dot : parts_.dots)
        _dots.emplace_back(dot);
}

UILayerTutorialPopup* UILayerTutorialPopup::_Layer()
{
    return UIManager::instance().GetLayerAs<UILayerTutorialPopup>(UILayerType::TUTORIAL_POPUP);
}

void UILayerTutorialPopup::Open(TutorialViewType type_, std::function<void()> onClose_)
{
    // Both statics are set before the layer activates, because activation builds the page list
    // from the type.
    _tutorialViewType = type_;
    _delegateClose = std::move(onClose_);
    if (UILayerTutorialPopup* layer = _Layer())
        layer->OnActive();
}

void UILayerTutorialPopup::Close()
{
    UIManager& ui = UIManager::instance();
    ui.HideLayer(UILayerType::TUTORIAL_POPUP);
    ui.RefreshAllUILayer();
    // Forgotten before it runs: it may open the tutorial again with an action of its own.
    std::function<void()> action = std::move(_delegateClose);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly;
    // hasCloseAction() relies on this.
    _delegateClose = nullptr;
    if (action)
        action();
}

void UILayerTutorialPopup::_Initialize()
{
    _imageList.clear();
    // The id is kept so that _UnInitialize() can remove this listener, whose lambda points at the
    // layer.
    if (toolkit::EventTrigger* trigger = _clickEventTrigger.Get())
        _clickID = trigger->onClick.Add([this]() { _OnClick(); });
}

void UILayerTutorialPopup::_UnInitialize()
{
    if (toolkit::EventTrigger* trigger = _clickEventTrigger.Get())
        trigger->onClick.Remove(_clickID);
    _clickID = 0;
    _imageList.clear();
    _imageIndex = 0;
}

void UILayerTutorialPopup::_OnActive()
{
    _imageIndex = 0;
    _ResetImageList();
    _SetImage();
}

void UILayerTutorialPopup::_OnDeactive()
{
    // The pages are screen-sized pictures seen once in a while: they leave memory with the popup.
    if (toolkit::TextureWidget* texture = _texture.Get())
        texture->SetTexture(nullptr);
    // The popup gives up its own shared pointers before the resources are released by id.
    _imageList.clear();
    for (int id : _imageIDs)
        ResourceManager::instance().ReleaseAsset(id);
    _imageIDs.clear();
    _pages.clear();
}

void UILayerTutorialPopup::_OnRefresh()
{
    // The pictures have no words: a language change shows at once.
    _RefreshCaptions();
}

void UILayerTutorialPopup::_ResetImageList()
{
    _imageList.clear();
    _imageIDs.clear();
    _pages.clear();
    try
    {
        for (int page : SeriesPages(_tutorialViewType))
        {
            // Pages count from 1, so page 1 maps to TUTORIAL_1 itself and page 5, the first battle
            // page, to TUTORIAL_1 + 4.
            const int id = ResourceTable::ID::TUTORIAL_1 + page - 1;
            // Recorded before the load, so an id whose load throws is still released on close. The
            // pages loaded before it stay usable and set the page count.
            _imageIDs.push_back(id);
            _imageList.push_back(ResourceManager::instance().FindAsset<engine::Texture>(id));
            _pages.push_back(page);
        }
    }
    catch (const std::exception& error)
    {
        LogManager::LogError("UILayerTutorialPopup::_ResetImageList {0}", error.what());
    }
}

void UILayerTutorialPopup::_SetImage()
{
    if (!_imageList.empty() && _imageIndex >= 0 && _imageIndex < imageCount())
    {
        const std::shared_ptr<engine::Texture>& image = _imageList[static_cast<size_t>(_imageIndex)];
        if (toolkit::TextureWidget* texture = _texture.Get())
            texture->SetTexture(image);
        // A null picture is passed on as null, which makes the texture widget transparent and lays
        // the rest out at the full box size.
        _FitPicture(image.get());
    }
    else if (_imageList.empty())
    {
        // Nothing of an earlier series stays on screen.
        if (toolkit::TextureWidget* texture = _texture.Get())
            texture->SetTexture(nullptr);
        _FitPicture(nullptr);
    }
    _RefreshCaptions();
}

void UILayerTutorialPopup::_FitPicture(const engine::Texture* image_)
{
    toolkit::TextureWidget* texture = _texture.Get();
    toolkit::Widget* frame = _frame.Get();
    // A picture that failed to load shows nothing rather than a blank slab.
    const bool shown = image_ != nullptr && image_->Width() > 0 && image_->Height() > 0;
    float width = PICTURE_BOX_WIDTH;
    float height = PICTURE_BOX_HEIGHT;
    if (shown)
    {
        // The smaller ratio keeps the whole picture inside the box. A 1920 by 1080 picture gives
        // 0.604 and 0.556, so it is drawn at 0.556, about 1067 by 600.
        const float scale = std::min(PICTURE_BOX_WIDTH / static_cast<float>(image_->Width()),
                                     PICTURE_BOX_HEIGHT / static_cast<float>(image_->Height()));
        width = static_cast<float>(image_->Width()) * scale;
        height = static_cast<float>(image_->Height()) * scale;
    }
    if (texture)
    {
        texture->SetSize(width, height);
        texture->SetAlpha(shown ? 1.0f : 0.0f);
    }
    if (frame)
        frame->SetSize(width + FRAME_BORDER * 2, height + FRAME_BORDER * 2);
    // The title hangs from the picture's top edge and the line stands on its bottom edge.
    const auto place = [](toolkit::Widget* widget_, float y_)
    {
        if (widget_ == nullptr)
            return;
        engine::Object& object = widget_->GetObject();
        engine::Vector3 at = object.localPosition();
        at.y = y_;
        object.SetLocalPosition(at);
    };
    // At height 600 the picture's top is 22 + 300 = 322; less the margin of 18 and half the
    // ribbon, 36, that puts the ribbon at 286 - 18 = 268. The panel mirrors this from the bottom:
    // 22 - 300 + 18 + 68 = -192.
    place(_ribbon.Get(), PICTURE_CENTER_Y + height / 2 - TEXT_MARGIN - RIBBON_HEIGHT / 2);
    place(_panel.Get(), PICTURE_CENTER_Y - height / 2 + TEXT_MARGIN + PANEL_HEIGHT / 2);
    // A narrow picture shrinks the panel to keep a margin on both sides: a width of 800 gives 764,
    // while 1160 gives 1124, capped at 1000.
    if (toolkit::Widget* panel = _panel.Get())
        panel->SetSize(std::min(PANEL_WIDTH, width - TEXT_MARGIN * 2), PANEL_HEIGHT);
    // The counter starts where the frame does and the hint ends where it does.
    if (toolkit::Label* page = _pageLabel.Get(); page != nullptr && page->GetObject().parent() != nullptr)
    {
        // The label's parent is moved rather than the label, so the two keep their relative
        // position. At width 1160, x is -580 - 12 + 66 = -526.
        engine::Object& pageObject = *page->GetObject().parent();
        engine::Vector3 at = pageObject.localPosition();
        at.x = -width / 2 - FRAME_BORDER + PAGE_PILL_WIDTH / 2;
        pageObject.SetLocalPosition(at);
    }
    if (toolkit::Label* hint = _hintLabel.Get())
    {
        engine::Object& hintObject = hint->GetObject();
        engine::Vector3 at = hintObject.localPosition();
        // Half the hint's width is taken off the frame's right edge: at picture width 1160, a hint
        // 200 wide goes to 580 + 12 - 100 = 492.
        at.x = width / 2 + FRAME_BORDER - hint->width() / 2;
        hintObject.SetLocalPosition(at);
    }
}

void UILayerTutorialPopup::_RefreshCaptions()
{
    const int count = imageCount();
    // Past the last page (its closing message up) the last page stays written, as its picture does.
    const int shown = std::min(_imageIndex, static_cast<int>(_pages.size()) - 1);
    // With no pages the size less one is -1, so shown is negative: the texts are emptied and the
    // ribbon and panel hidden.
    const bool onPage = shown >= 0;
    const int page = onPage ? _pages[static_cast<size_t>(shown)] : 0;
    if (toolkit::Label* title = _titleLabel.Get())
        title->SetText(onPage ? PageTitle(page) : std::string());
    if (toolkit::Label* line = _lineLabel.Get())
        line->SetText(onPage ? PageLine(page) : std::string());
    for (toolkit::Widget* widget : {_ribbon.Get(), _panel.Get()})
        if (widget != nullptr)
            widget->GetObject().SetActive(onPage);
    _RefreshDots();
    // In a series of 4, index 0 reads "1 / 4"; index 4, reached by the tap after the last page, is
    // held at 3 and still reads "4 / 4".
    if (toolkit::Label* page = _pageLabel.Get())
        page->SetText(count > 0 ? fmt::format("{0} / {1}", std::min(_imageIndex, count - 1) + 1, count) : "");
    if (toolkit::Label* hint = _hintLabel.Get())
    {
        // Index 3 of 4 already counts as the last page. An empty series gets the last-page hint as
        // well.
        hint->SetText(StringTable::Get(_imageIndex + 1 >= count ? STRING_HINT_LAST : STRING_HINT_NEXT));
    }
}

void UILayerTutorialPopup::_RefreshDots()
{
    // Limited by the dots available: if there are more pages than dots, the last dot stays lit for
    // the remaining pages.
    const int count = std::min(imageCount(), static_cast<int>(_dots.size()));
    const int lit = count > 0 ? std::min(_imageIndex, count - 1) : -1;
    _litDot = lit;
    for (int i = 0; i < static_cast<int>(_dots.size()); ++i)
    {
        toolkit::Sprite* dot = _dots[static_cast<size_t>(i)].Get();
        if (dot == nullptr)
            continue;
        engine::Object& object = dot->GetObject();
        object.SetActive(i < count);
        // Centres the row on its parent: 4 dots get offsets of -1.5, -0.5, 0.5 and 1.5 spacings,
        // so x is -39, -13, 13 and 39.
        object.SetLocalPosition(
            {(static_cast<float>(i) - static_cast<float>(count - 1) / 2) * DOT_SPACING, 0, 0});
        dot->SetColor(i == lit ? UIColors::GOLD : UIColors::CREAM);
        dot->SetAlpha(i == lit ? 1.0f : 0.55f);
    }
}

int UILayerTutorialPopup::shownDotCount() const
{
    int shown = 0;
    for (const engine::Handle<toolkit::Sprite>& dot : _dots)
        shown += dot.Get() != nullptr && dot.Get()->GetObject().activeSelf() ? 1 : 0;
    return shown;
}

void UILayerTutorialPopup::_OnClick()
{
    // Advanced before the test, so after the last page the index equals the count. It is not reset
    // here, which is why the caption and dot code clamps it.
    ++_imageIndex;
    if (_imageIndex < imageCount())
    {
        _SetImage();
        return;
    }
    switch (_tutorialViewType)
    {
    case TutorialViewType::LOBBY:
    case TutorialViewType::INGAME:
        // Close() is static, so the action stored in the message popup holds no pointer to this
        // layer.
        UILayerMessagePopup::OpenOneButton(StringTable::Get(STRING_CLOSE), &UILayerTutorialPopup::Close);
        break;
    default:
        Close();
        break;
    }
}

void UILayerTutorialPopup::_OnBack()
{
    // OpenTwoButton() takes the null as its No action, so that button only dismisses the message
    // and the tutorial stays on its page.
    UILayerMessagePopup::OpenTwoButton(StringTable::Get(STRING_QUESTION_CLOSE), &UILayerTutorialPopup::Close,
                                       nullptr);
}

} // namespace mf
