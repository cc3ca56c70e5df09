/*
 * Builds the title screen and controls which of its parts are visible: the notice strip, the touch
 * prompt and the custom login form. Create makes the widgets, and _Initialize gives them their
 * pictures and hides those three parts until a Show method asks for them. A long press on the
 * version label toggles the login form: the label's press and release handlers set the held state,
 * and Update counts the time. TakesTouch tells whether a point on the screen belongs to that label
 * or to the open form.
 */
#include "lobby/UILayerTitleMain.h"

#include "app/ApplicationManager.h"
#include "app/ResourceManager.h"
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "lobby/UICustomLoginView.h"
#include "tables/StringTable.h"
#include "toolkit/Button.h"
#include "toolkit/ScreenFill.h"
#include "toolkit/Sprite.h"
#include "toolkit/Tweens.h"
#include "toolkit/UIInput.h"
#include "ui/UIBuilder.h"
#include "ui/UINoticeMessageView.h"
#include "ui/UIPanelExtension.h"

namespace mf
{

namespace
{

// The layout is centred on the origin, so x runs from -640 to 640 and y from -360 to 360.
constexpr float DESIGN_WIDTH = 1280;
constexpr float DESIGN_HEIGHT = 720;
constexpr float LOGO_WIDTH = 500;
constexpr float LOGO_HEIGHT = 250;
constexpr float LOGO_BORDER = 9;

// The shore, a veil over it, and the logo; their pictures are set when the layer initialises,
// once the resource table is loaded.
void BuildBackdrop(engine::Object& layer_, toolkit::TextureWidget*& background_,
                   toolkit::TextureWidget*& logo_)
{
    engine::Object* backdrop = UIBuilder::Object("Background", &layer_);
    background_ = UIBuilder::Rect(*backdrop, DESIGN_WIDTH, DESIGN_HEIGHT, UIColors::SEA);
    background_->SetDepth(0);
    // The shore covers the whole screen at any aspect, cut at the long sides rather than stretched.
    backdrop->AddComponent<toolkit::ScreenFill>()->SetMode(toolkit::FillMode::COVER);
    // A soft veil keeps the logo and the texts readable over the shore.
    toolkit::TextureWidget* veil = UIBuilder::Rect(*UIBuilder::Object("Veil", backdrop), DESIGN_WIDTH,
                                                   DESIGN_HEIGHT, {255, 244, 214, 70});
    veil->SetDepth(1);
    veil->GetObject().AddComponent<toolkit::ScreenFill>();

    // The logo picture in a frame, as the game's other pictures are shown.
    engine::Object* logoObject = UIBuilder::Object("Logo", &layer_, {0, 158, 0});
    // The frame is 518 by 268, which shows as a rim of 9 around the picture.
    UIBuilder::Sprite(*logoObject, "common_panel", LOGO_WIDTH + LOGO_BORDER * 2,
                      LOGO_HEIGHT + LOGO_BORDER * 2)
        ->SetDepth(2);
    logo_ =
        UIBuilder::Rect(*UIBuilder::Object("Picture", logoObject), LOGO_WIDTH, LOGO_HEIGHT, UIColors::WHITE);
    logo_->SetDepth(3);
}

} // namespace

UILayerTitleMain* UILayerTitleMain::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("TitleMainLayer", parent_);
    if (object == nullptr)
        return nullptr;
    object->AddComponent<UIPanelExtension>();
    auto* layer = object->AddComponent<UILayerTitleMain>();
    // BuildBackdrop writes plain pointers, while the layer keeps handles, so the results pass
    // through these locals.
    toolkit::TextureWidget* background = nullptr;
    toolkit::TextureWidget* logo = nullptr;
    BuildBackdrop(*object, background, logo);
    layer->_background = background;
    layer->_logo = logo;

    // The notice: a strip at the top of the screen, wide enough for the longest notice (the Spanish
    // one that the server cannot be reached) at nearly its full size.
    engine::Object* notice = UIBuilder::Object("NoticeMessage", object, {0, 326, 0});
    toolkit::Sprite* noticePanel =
        UIBuilder::Sprite(*notice, "common_panel", 900, 58, toolkit::SpriteType::SLICED, UIColors::SEA);
    // Depths 10 and 11 put the notice above the logo and the prompt, which go up to 7.
    noticePanel->SetDepth(10);
    toolkit::Label* noticeLabel =
        UIBuilder::Label(*UIBuilder::Object("Label", notice), "", 28, 860, 46, UIColors::CREAM);
    noticeLabel->SetAlignment(toolkit::Alignment::CENTER);
    noticeLabel->SetMultiLine(false);
    noticeLabel->SetOverflow(toolkit::Overflow::SHRINK_CONTENT);
    noticeLabel->SetDepth(11);
    auto* noticeView = notice->AddComponent<UINoticeMessageView>();
    noticeView->SetParts(noticePanel, noticeLabel, NOTICE_SECONDS);
    layer->_noticeMessageView = noticeView;
    layer->_noticeLabel = noticeLabel;

    // The prompt: a pulsing line on a dark ribbon under the logo.
    engine::Object* touch = UIBuilder::Object("TouchToStart", object, {0, -190, 0});
    UIBuilder::Sprite(*touch, "slim_bar", 560, 64, toolkit::SpriteType::SLICED, {29, 79, 122, 220})
        ->SetDepth(6);
    toolkit::Label* touchLabel =
        UIBuilder::Label(*UIBuilder::Object("Label", touch), StringTable::Get(TOUCH_TO_START_STRING_ID), 32,
                         520, 50, UIColors::GOLD);
    touchLabel->SetAlignment(toolkit::Alignment::CENTER);
    touchLabel->SetMultiLine(false);
    touchLabel->SetOverflow(toolkit::Overflow::SHRINK_CONTENT);
    touchLabel->SetDepth(7);
    // Fades from full to 0.45 and back, 0.9 seconds each way, so one pulse takes 1.8 seconds.
    // Ignoring the time scale keeps it moving when game time is slowed or stopped.
    auto* pulse = touch->AddComponent<toolkit::TweenAlpha>();
    pulse->SetFrom(1.0f);
    pulse->SetTo(0.45f);
    pulse->SetDuration(0.9f);
    pulse->SetStyle(toolkit::TweenStyle::PING_PONG);
    pulse->SetMethod(toolkit::TweenMethod::EASE_IN_OUT);
    pulse->SetIgnoreTimeScale(true);
    layer->_touchToStart = touch;
    layer->_touchToStartLabel = touchLabel;

    layer->_customLoginView = UICustomLoginView::Create(object);

    // The version in the bottom right corner.
    engine::Object* version = UIBuilder::Object("Version", object, {484, -334, 0});
    // Its box ends at 484 + 130 = 614, and the text is right aligned, so the version stays 26
    // units from the right edge of the 1280 wide layout.
    toolkit::Label* versionLabel = UIBuilder::Label(*version, "", 22, 260, 32, UIColors::INK);
    versionLabel->SetAlignment(toolkit::Alignment::RIGHT);
    versionLabel->SetMultiLine(false);
    versionLabel->SetDepth(5);
    // The label takes touches for the long press that opens the custom login form.
    versionLabel->SetRaycastTarget(true);
    auto* trigger = version->AddComponent<toolkit::EventTrigger>();
    // A press only marks the start; Update measures the time. The count restarts from 0 with every
    // press, so short taps do not add up.
    trigger->onPress.Add(
        [layer]
        {
            layer->_versionHeld = true;
            layer->_versionHeldSeconds = 0;
        });
    // Letting go early ends the count before the form is toggled.
    trigger->onRelease.Add([layer] { layer->_versionHeld = false; });
    layer->_versionLabel = versionLabel;
    // Kept so that TakesTouch can recognise a touch on the label.
    layer->_version = version;
    return layer;
}

void UILayerTitleMain::_Initialize()
{
    ResourceManager& resources = ResourceManager::instance();
    if (toolkit::TextureWidget* background = _background.Get())
    {
        std::shared_ptr<engine::Texture> shore = resources.FindAsset<engine::Texture>(BACKGROUND_RESOURCE_ID);
        // Without its picture the plain sea colour stands in.
        background->SetColor(shore ? UIColors::WHITE : UIColors::SEA);
        // The move empties shore, so the colour has to be chosen first.
        background->SetTexture(std::move(shore));
    }
    if (toolkit::TextureWidget* logo = _logo.Get())
    {
        std::shared_ptr<engine::Texture> picture = resources.FindAsset<engine::Texture>(LOGO_PATH);
        // Without a picture the widget is made transparent instead of showing a white area; the
        // frame stays.
        logo->SetAlpha(picture ? 1.0f : 0.0f);
        logo->SetTexture(std::move(picture));
    }
    if (UINoticeMessageView* notice = _noticeMessageView.Get())
    {
        // Initialised and then hidden at once: the notice, like the form and the prompt, waits for
        // its Show call.
        notice->Initialize();
        notice->OnDeactive();
    }
    if (UICustomLoginView* login = _customLoginView.Get())
    {
        login->Initialize();
        login->OnDeactive();
    }
    if (engine::Object* touch = _touchToStart.Get())
        touch->SetActive(false);
    // The layer can also run without an application manager; the corner then stays empty.
    if (toolkit::Label* version = _versionLabel.Get())
        version->SetText(ApplicationManager::Exists() ? ApplicationManager::instance()->version()
                                                      : std::string());
}

void UILayerTitleMain::_UnInitialize()
{
    if (UINoticeMessageView* notice = _noticeMessageView.Get())
        notice->UnInitialize();
    if (UICustomLoginView* login = _customLoginView.Get())
        login->UnInitialize();
}

// Only the prompt is read again from the string table; a notice arrives as finished text and keeps
// the language it was written in.
void UILayerTitleMain::_OnRefresh()
{
    // A language change reaches the prompt.
    if (toolkit::Label* touch = _touchToStartLabel.Get())
        touch->SetText(StringTable::Get(TOUCH_TO_START_STRING_ID));
}

void UILayerTitleMain::ShowNoticeMessage(const std::string& text_)
{
    if (UINoticeMessageView* notice = _noticeMessageView.Get())
    {
        // The text is set before the view becomes active, so the notice does not appear with the
        // former message.
        notice->SetMessage(text_);
        notice->OnActive();
    }
}

void UILayerTitleMain::HideNoticeMessage()
{
    if (UINoticeMessageView* notice = _noticeMessageView.Get())
        notice->OnDeactive();
}

void UILayerTitleMain::ShowTouchToStart()
{
    if (engine::Object* touch = _touchToStart.Get())
        touch->SetActive(true);
}

void UILayerTitleMain::ShowCustomLogin()
{
    if (UICustomLoginView* login = _customLoginView.Get())
        login->OnActive();
}

void UILayerTitleMain::HideCustomLogin()
{
    if (UICustomLoginView* login = _customLoginView.Get())
        login->OnDeactive();
}

void UILayerTitleMain::Update()
{
    if (!_versionHeld || !engine::Engine::Exists())
        return;
    // Unscaled time, so the hold takes equally long when the time scale is changed. At 60 frames a
    // second each frame adds about 0.017.
    _versionHeldSeconds += engine::Engine::Current().GetTime().unscaledDeltaTime();
    if (_versionHeldSeconds < LONG_PRESS_SECONDS)
        return;
    // Once per press: holding on does not make the form blink.
    _versionHeld = false;
    UICustomLoginView* login = _customLoginView.Get();
    // A second long press closes the form again. With no form at all the other branch is taken,
    // and ShowCustomLogin then does nothing.
    if (login != nullptr && login->IsActive())
        HideCustomLogin();
    else
        ShowCustomLogin();
}

// Finds the widget under the point and climbs through its parents, so that a part deep inside the
// form counts as the form. A point that hits no widget gives false.
bool UILayerTitleMain::TakesTouch(float screenX_, float screenY_) const
{
    const toolkit::Widget* hit = toolkit::UIInput::Instance().HitTest({screenX_, screenY_});
    const UICustomLoginView* login = _customLoginView.Get();
    // Null while the form is closed, which can match nothing, because the loop ends before
    // comparing a null object.
    const engine::Object* form = login != nullptr && login->IsActive() ? &login->GetObject() : nullptr;
    for (const engine::Object* at = hit != nullptr ? &hit->GetObject() : nullptr; at != nullptr;
         at = at->parent())
        if (at == _version.Get() || at == form)
            return true;
    return false;
}

} // namespace mf
