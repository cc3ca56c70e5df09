#pragma once
// The title scene's only layer: the coast behind the game's logo, the version, notices about the
// sign-in, the prompt to touch the screen to start and, on demand, the custom login form: a long
// press on the version label shows it, another one hides it again.

#include "engine/core/Handle.h"
#include "lobby/UICustomLoginView.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/Widget.h"
#include "ui/UILayerAbstract.h"
#include "ui/UINoticeMessageView.h"

#include <string>

namespace mf
{

class UILayerTitleMain final : public UILayerAbstract
{
public:
    // The prompt under the logo: the shared "touch the screen to go on" line.
    static constexpr int TOUCH_TO_START_STRING_ID = 908045;
    static constexpr int BACKGROUND_RESOURCE_ID = 730010;
    static constexpr const char* LOGO_PATH = "Textures/Logo";
    // Seconds a notice stays before it fades out over as long again.
    static constexpr float NOTICE_SECONDS = 2.0f;
    // How long the version label is held before the custom login form shows (or goes).
    static constexpr float LONG_PRESS_SECONDS = 1.0f;

    // Builds the layer below parent_ (the title's UI root).
    static UILayerTitleMain* Create(engine::Object* parent_);

    UILayerType GetLayerType() const override { return UILayerType::TITLE_MAIN; }

    void ShowNoticeMessage(const std::string& text_);
    void HideNoticeMessage();
    void ShowTouchToStart();
    void ShowCustomLogin();
    void HideCustomLogin();
    // Whether a touch at the screen point belongs to the layer's own controls (the version label
    // and the login form while it shows) rather than to the title's touch to start.
    bool TakesTouch(float screenX_, float screenY_) const;

    void Update() override;

    UINoticeMessageView* noticeMessageView() const { return _noticeMessageView.Get(); }
    UICustomLoginView* customLoginView() const { return _customLoginView.Get(); }
    engine::Object* touchToStart() const { return _touchToStart.Get(); }
    toolkit::Label* versionLabel() const { return _versionLabel.Get(); }
    toolkit::Label* noticeLabel() const { return _noticeLabel.Get(); }
    toolkit::Label* touchToStartLabel() const { return _touchToStartLabel.Get(); }

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnRefresh() override;

private:
    engine::Handle<toolkit::TextureWidget> _background;
    engine::Handle<toolkit::TextureWidget> _logo;
    engine::Handle<UINoticeMessageView> _noticeMessageView;
    engine::Handle<UICustomLoginView> _customLoginView;
    engine::Handle<engine::Object> _touchToStart;
    engine::Handle<toolkit::Label> _versionLabel;
    engine::Handle<toolkit::Label> _noticeLabel;
    engine::Handle<toolkit::Label> _touchToStartLabel;
    engine::Handle<engine::Object> _version;
    bool _versionHeld = false;
    float _versionHeldSeconds = 0;
};

} // namespace mf
