#pragma once
// The full-screen ad as the player sees it: the ad's promotional picture over a dimmed screen that takes
// every touch, the seconds left, a close button once the ad may be closed, and a test badge in test
// mode. It shows what the ad service says and sends it the close; it decides nothing itself.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/ads/AdsService.h"
#include "toolkit/Label.h"
#include "ui/UISimpleLabelView.h"

namespace mf
{

class AdsScreen final : public engine::Component
{
public:
    // Above every UI layer of the game, the screen fader included.
    static constexpr int SORT_ORDER = 1000;
    static constexpr float PICTURE_WIDTH = 960;
    static constexpr float PICTURE_HEIGHT = 540;

    // Builds the screen on its own UI root; null when no scene can hold it.
    static AdsScreen* Open(services::AdsService& service_);
    void Close();

    // Brings the countdown and the close button up to date.
    void Refresh();
    // What the close button does (tests press it through here, as a tap would).
    void OnClickClose();

    bool isCloseVisible() const;
    const std::string& countdownText() const;
    bool hasPicture() const { return _hasPicture; }
    bool isTestBadgeVisible() const { return _testBadge.Get() != nullptr; }

private:
    void _Build();

    services::AdsService* _service = nullptr;
    engine::Handle<toolkit::Label> _countdown;
    engine::Handle<toolkit::Label> _testBadge;
    engine::Handle<UISimpleLabelView> _closeButton;
    bool _hasPicture = false;
};

} // namespace mf
