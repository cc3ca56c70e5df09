/*
 * Builds the ad's widgets on a root object of their own and keeps them in step with the ad
 * service. Open creates the tree, then the owner calls Refresh as the ad runs and Close when it
 * has ended. A tap on the close button only goes to the service; the screen stays until its owner
 * closes it. The widgets are held through handles and tested before use, as they may be gone.
 */
#include "shop/AdsScreen.h"

#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/UIRoot.h"
#include "ui/UIBuilder.h"
#include "ui/UISimpleLabelView.h"

#include <cmath>

namespace mf
{

AdsScreen* AdsScreen::Open(services::AdsService& service_)
{
    if (!engine::Engine::Exists())
        return nullptr;
    engine::Object* root = engine::Object::Create("AdsScreen");
    if (root == nullptr)
        return nullptr;
    // The ad outlives a scene switch requested while it shows; it goes when it is closed.
    engine::Object::DontDestroyOnLoad(root);
    auto* uiRoot = root->AddComponent<toolkit::UIRoot>();
    uiRoot->SetSortOrder(SORT_ORDER);
    auto* screen = root->AddComponent<AdsScreen>();
    // The service must be set before _Build, which reads the picture and the test mode from it.
    // Refresh then gives the countdown and close button their first state.
    screen->_service = &service_;
    screen->_Build();
    screen->Refresh();
    return screen;
}

void AdsScreen::_Build()
{
    engine::Object& root = GetObject();
    UIBuilder::TouchCatcher(*UIBuilder::Object("Dim", &root), {16, 12, 28, 230});

    engine::Object* pictureObject = UIBuilder::Object("Picture", &root, {0, 20, 0});
    // This plain cream rectangle remains as the picture when the ad names none or its texture does
    // not load; _hasPicture then stays false.
    toolkit::TextureWidget* picture =
        UIBuilder::Rect(*pictureObject, PICTURE_WIDTH, PICTURE_HEIGHT, UIColors::CREAM);
    picture->SetDepth(1);
    const std::optional<services::AdsService::ShowingAd>& showing = _service->showing();
    if (showing && !showing->ad.picture.empty())
    {
        if (std::shared_ptr<engine::Texture> texture =
                engine::Engine::Current().GetAssets().LoadTexture(showing->ad.picture))
        {
            picture->SetTexture(std::move(texture));
            picture->SetColor(UIColors::WHITE);
            _hasPicture = true;
        }
    }

    engine::Object* countdownObject = UIBuilder::Object("Countdown", &root, {460, 320, 0});
    _countdown = UIBuilder::Label(*countdownObject, "", 30, 120, 50, UIColors::WHITE);
    _countdown->SetDepth(2);

    if (_service->isTest())
    {
        engine::Object* badgeObject = UIBuilder::Object("TestBadge", &root, {-560, 320, 0});
        _testBadge = UIBuilder::Label(*badgeObject, "TEST", 26, 120, 50, UIColors::GOLD);
        _testBadge->SetDepth(2);
    }

    _closeButton = UIBuilder::Button(&root, "Close", "X", {560, 320, 0}, 64, 64, UIColors::CORAL);
    if (_closeButton)
    {
        if (auto* button = _closeButton->GetObject().GetComponent<toolkit::Button>())
            button->onClick().Add([this]() { OnClickClose(); });
    }
}

void AdsScreen::Refresh()
{
    if (_service == nullptr)
        return;
    const std::optional<services::AdsService::ShowingAd>& showing = _service->showing();
    // The close button follows the service's own answer, not the countdown, so the two can change
    // at different moments.
    const bool canClose = _service->CanClose();
    if (toolkit::Label* countdown = _countdown.Get())
    {
        const double remaining = showing ? showing->remaining() : 0;
        // Rounded up, so 4.2 seconds shows 5 and 0.3 still shows 1; the label is emptied and
        // hidden at zero.
        countdown->SetText(remaining > 0 ? std::to_string(static_cast<int>(std::ceil(remaining))) : "");
        countdown->GetObject().SetActive(remaining > 0);
    }
    if (UISimpleLabelView* close = _closeButton.Get())
        close->GetObject().SetActive(canClose);
}

void AdsScreen::OnClickClose()
{
    // The service answers with its closed event; the ad's routine closes this screen.
    if (_service != nullptr)
        _service->Close();
}

bool AdsScreen::isCloseVisible() const
{
    const UISimpleLabelView* close = _closeButton.Get();
    return close != nullptr && close->GetObject().activeSelf();
}

const std::string& AdsScreen::countdownText() const
{
    // The result is a reference, so the empty text needs static storage to outlive the call when
    // the label is gone.
    static const std::string empty;
    const toolkit::Label* countdown = _countdown.Get();
    return countdown != nullptr ? countdown->text() : empty;
}

void AdsScreen::Close()
{
    // With the service cleared, a later Refresh or click does nothing, even if the object outlasts
    // this call.
    _service = nullptr;
    engine::Object::Destroy(&GetObject());
}

} // namespace mf
