#pragma once
// The options menu of the lobby: the player's nickname and the program's version, sound on or off,
// the text language, the tutorial replay and the coupon code. The settings live in the option
// manager; this screen shows them and calls it.

#include "engine/core/Handle.h"
#include "lobby/UILobbyOptionRows.h"
#include "toolkit/Label.h"
#include "ui/UILayerAbstract.h"

namespace engine
{
class Object;
}

namespace mf
{

class UILayerLobbyOption : public UILayerAbstract
{
public:
    static constexpr int STRING_TITLE = 900701;

    // Builds the layer (hidden until the lobby shows it) under parent_, the lobby's UI root; the
    // lobby scene registers it with the UI manager.
    static UILayerLobbyOption* Create(engine::Object* parent_);

    UILayerType GetLayerType() const override { return UILayerType::LOBBY_OPTION; }

    UILobbyOptionAccount* accountView() const { return _accountView.Get(); }
    UILobbyOptionSound* soundView() const { return _soundView.Get(); }
    UILobbyOptionLanguage* languageView() const { return _languageView.Get(); }
    UILobbyOptionTutorial* tutorialView() const { return _tutorialView.Get(); }
    UILobbyOptionCoupon* couponView() const { return _couponView.Get(); }
    UILobbyOptionChallenge* challengeView() const { return _challengeView.Get(); }
    toolkit::Label* titleLabel() const { return _titleLabel.Get(); }
    toolkit::Label* versionLabel() const { return _versionLabel.Get(); }

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    engine::Handle<UILobbyOptionAccount> _accountView;
    engine::Handle<UILobbyOptionSound> _soundView;
    engine::Handle<UILobbyOptionLanguage> _languageView;
    engine::Handle<UILobbyOptionTutorial> _tutorialView;
    engine::Handle<UILobbyOptionCoupon> _couponView;
    engine::Handle<UILobbyOptionChallenge> _challengeView;
    engine::Handle<toolkit::Label> _titleLabel;
    engine::Handle<toolkit::Label> _versionLabel;
};

} // namespace mf
