#pragma once
// The lobby's permanent frame above the menu layers: the back, option and mail buttons, the gold
// and gem counters (both lead to the shop) and the badge with the number of unread mails; and the
// lobby's effects layer above it.

#include "app/FxManager.h"
#include "app/StringBuilderBinder.h"
#include "engine/core/Handle.h"
#include "ui/UILayerAbstract.h"
#include "ui/UISimpleLabelView.h"

#include <cstdint>
#include <string>

namespace mf
{

class UILayerLobbyMain final : public UILayerAbstract
{
public:
    static constexpr int CONFIRM_SOUND_ID = 1001;
    static constexpr int OPTION_STRING_ID = 900701;
    static constexpr int MAIL_STRING_ID = 902101;
    static constexpr float BAR_Y = 318;

    static UILayerLobbyMain* Create(engine::Object* parent_);

    UILayerType GetLayerType() const override { return UILayerType::LOBBY_MAIN; }

    void SetActiveBack(bool active_);
    void SetActiveOption(bool active_);
    void SetActiveMail(bool active_);
    // The mail badge: hidden without unread mail, otherwise the count.
    void RefreshMailCount();

    void OnClickOption();
    void OnClickBack();
    void OnClickMail();
    void OnClickGold();
    void OnClickGem();

    UISimpleLabelView* optionButton() const { return _optionButton.Get(); }
    UISimpleLabelView* backButton() const { return _backButton.Get(); }
    UISimpleLabelView* mailView() const { return _mailView.Get(); }
    UISimpleLabelView* goldView() const { return _goldView.Get(); }
    UISimpleLabelView* gemView() const { return _gemView.Get(); }

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    static UISimpleLabelView* _MoneyView(engine::Object* parent_, const std::string& name_,
                                         const std::string& iconName_, float x_);
    void _Bind(UISimpleLabelView* view_, void (UILayerLobbyMain::*onClick_)());
    static void _Unbind(UISimpleLabelView* view_);
    void _OnChangeMoney();

    engine::Handle<UISimpleLabelView> _optionButton;
    engine::Handle<UISimpleLabelView> _backButton;
    engine::Handle<UISimpleLabelView> _mailView;
    engine::Handle<UISimpleLabelView> _goldView;
    engine::Handle<UISimpleLabelView> _gemView;
    StringBuilderBinder _mailCountSBB{4};
};

// Where the lobby's effects are placed, above the frame.
class UILayerLobbyFx final : public UILayerAbstract, public IFxView
{
public:
    static UILayerLobbyFx* Create(engine::Object* parent_);

    UILayerType GetLayerType() const override { return UILayerType::LOBBY_FX; }
    engine::Object* GetTransform() override { return _fxWidget.Get(); }

private:
    engine::Handle<engine::Object> _fxWidget;
};

} // namespace mf
