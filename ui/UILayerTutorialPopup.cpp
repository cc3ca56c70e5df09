#include "ui/UILayerTutorialPopup.h"

#include "app/LogManager.h"
#include "app/ResourceManager.h"
#include "engine/core/Object.h"
#include "tables/ResourceTables.h"
#include "tables/StringTable.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

namespace mf
{

namespace
{

// The series as an offset into a language's set and a length.
struct Series
{
    int first;
    int count;
};

Series SeriesOf(TutorialViewType type_)
{
    switch (type_)
    {
    case TutorialViewType::TOTAL:
        return {0, ResourceTable::ID::TUTORIAL_PAGE_COUNT};
    case TutorialViewType::LOBBY:
        return {0, 7};
    case TutorialViewType::INGAME:
        return {7, 2};
    default:
        return {0, 0};
    }
}

} // namespace

std::vector<int> UILayerTutorialPopup::ImageResourceIDs(TutorialViewType type_,
                                                        std::string_view languageCode_)
{
    const int base = languageCode_ == LanguageISOCode::KOR ? ResourceTable::ID::TUTORIAL_KOR_1
                                                           : ResourceTable::ID::TUTORIAL_ENG_1;
    const Series series = SeriesOf(type_);
    std::vector<int> ids;
    ids.reserve(static_cast<size_t>(series.count));
    for (int page = 0; page < series.count; ++page)
        ids.push_back(base + series.first + page);
    return ids;
}

void UILayerTutorialPopup::SetParts(const Parts& parts_)
{
    _texture = parts_.texture;
    _clickEventTrigger = parts_.clickEventTrigger;
    _frame = parts_.frame;
    _pageLabel = parts_.pageLabel;
    _hintLabel = parts_.hintLabel;
}

UILayerTutorialPopup* UILayerTutorialPopup::_Layer()
{
    return UIManager::instance().GetLayerAs<UILayerTutorialPopup>(UILayerType::TUTORIAL_POPUP);
}

void UILayerTutorialPopup::Open(TutorialViewType type_, std::function<void()> onClose_)
{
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
    _delegateClose = nullptr;
    if (action)
        action();
}

void UILayerTutorialPopup::_Initialize()
{
    _imageList.clear();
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
    _imageList.clear();
    for (int id : _imageIDs)
        ResourceManager::instance().ReleaseAsset(id);
    _imageIDs.clear();
}

void UILayerTutorialPopup::_OnRefresh()
{
    // A language change shows in the hint; the pictures follow on the next open.
    _RefreshCaptions();
}

void UILayerTutorialPopup::_ResetImageList()
{
    _imageList.clear();
    _imageIDs.clear();
    try
    {
        for (int id : ImageResourceIDs(_tutorialViewType, StringTable::languageISOCode()))
        {
            _imageIDs.push_back(id);
            _imageList.push_back(ResourceManager::instance().FindAsset<engine::Texture>(id));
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
    // The hint ends where the frame does.
    if (toolkit::Label* hint = _hintLabel.Get())
    {
        engine::Object& hintObject = hint->GetObject();
        engine::Vector3 at = hintObject.localPosition();
        at.x = width / 2 + FRAME_BORDER - hint->width() / 2;
        hintObject.SetLocalPosition(at);
    }
}

void UILayerTutorialPopup::_RefreshCaptions()
{
    const int count = imageCount();
    if (toolkit::Label* page = _pageLabel.Get())
        page->SetText(count > 0 ? fmt::format("{0} / {1}", std::min(_imageIndex, count - 1) + 1, count) : "");
    if (toolkit::Label* hint = _hintLabel.Get())
    {
        hint->SetText(StringTable::Get(_imageIndex + 1 >= count ? STRING_HINT_LAST : STRING_HINT_NEXT));
    }
}

void UILayerTutorialPopup::_OnClick()
{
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
        UILayerMessagePopup::OpenOneButton(StringTable::Get(STRING_CLOSE), &UILayerTutorialPopup::Close);
        break;
    default:
        Close();
        break;
    }
}

void UILayerTutorialPopup::_OnBack()
{
    UILayerMessagePopup::OpenTwoButton(StringTable::Get(STRING_QUESTION_CLOSE), &UILayerTutorialPopup::Close,
                                       nullptr);
}

} // namespace mf
