/*
 * Builds the lobby's top bar and ties it to the user's money and mail, and also builds a bare
 * layer that offers an object to hold effects. _Initialize binds each button to its OnClick method
 * and puts callbacks on the local user's data. A money change then runs through _OnChangeMoney
 * into a full refresh, while a mail change goes straight to RefreshMailCount. Clicks ask
 * LobbyManager to change the menu or step back, and play a sound. The handlers capture the layer,
 * so _UnInitialize has to take them off again.
 */
#include "lobby/UILayerLobbyMain.h"

#include "app/SoundManager.h"
#include "engine/core/Object.h"
#include "lobby/LobbyManager.h"
#include "tables/StringTable.h"
#include "toolkit/Button.h"
#include "toolkit/ScreenFill.h"
#include "ui/UIBuilder.h"
#include "ui/UIPanelExtension.h"
#include "user/UserManager.h"

namespace mf
{

// Builds one counter that is also a button. The background serves as the button's target, while
// the view is given just the value label and the icon as its parts, so SetValueText changes the
// amount alone.
UISimpleLabelView* UILayerLobbyMain::_MoneyView(engine::Object* parent_, const std::string& name_,
                                                const std::string& iconName_, float x_)
{
    engine::Object* object = UIBuilder::Object(name_, parent_, {x_, BAR_Y, 0});
    toolkit::Sprite* background =
        UIBuilder::Sprite(*object, "common_slot", 200, 54, toolkit::SpriteType::SLICED, UIColors::SEA);
    background->SetRaycastTarget(true);
    background->SetDepth(1);
    auto* button = object->AddComponent<toolkit::Button>();
    button->SetTarget(background);
    button->SetStateColor(toolkit::ButtonState::NORMAL, UIColors::SEA);
    button->SetStateColor(toolkit::ButtonState::PRESSED, {20, 56, 90, 255});
    // In the 200 wide slot the icon spans -101 to -55 and the value box -46 to 90. Enlarging
    // either uses up the gap of 9 between them.
    toolkit::Sprite* icon = UIBuilder::Sprite(*UIBuilder::Object("Icon", object, {-78, 0, 0}), iconName_, 46,
                                              46, toolkit::SpriteType::SIMPLE);
    icon->SetDepth(3);
    toolkit::Label* value =
        UIBuilder::Label(*UIBuilder::Object("Value", object, {22, 0, 0}), "0", 28, 136, 44, UIColors::CREAM);
    value->SetAlignment(toolkit::Alignment::RIGHT);
    value->SetDepth(3);
    auto* view = object->AddComponent<UISimpleLabelView>();
    UISimpleLabelView::Parts parts;
    parts.valueLabel = value;
    parts.subSprite = icon;
    view->SetParts(parts);
    return view;
}

UILayerLobbyMain* UILayerLobbyMain::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("LobbyMainLayer", parent_);
    if (object == nullptr)
        return nullptr;
    object->AddComponent<UIPanelExtension>();
    auto* layer = object->AddComponent<UILayerLobbyMain>();

    // The bar and its buttons keep to the screen's top edge; the bar reaches across the whole width,
    // the buttons stay inside the design's width.
    engine::Object* top = UIBuilder::Object("Top", object);
    top->AddComponent<toolkit::ScreenTopAnchor>();
    engine::Object* bar = UIBuilder::Object("TopBar", top, {0, BAR_Y, 0});
    UIBuilder::Sprite(*bar, "common_panel", 1300, 84, toolkit::SpriteType::SLICED, {24, 58, 96, 235});
    bar->AddComponent<toolkit::ScreenFill>()->SetMode(toolkit::FillMode::WIDTH);

    layer->_backButton = UIBuilder::Button(top, "Back", "<", {-578, BAR_Y, 0}, 104, 60, UIColors::CORAL);
    if (UISimpleLabelView* back = layer->_backButton.Get())
        if (toolkit::Label* label = back->label())
            label->SetFontSize(40);
    // Gold covers x from -120 to 80 and gem from 96 to 296, and the mail button begins at 300. A
    // wider slot in _MoneyView would therefore need new positions here.
    layer->_goldView = _MoneyView(top, "Gold", "Icon_Menu_Coin", -20);
    layer->_gemView = _MoneyView(top, "Gem", "Icon_Menu_Gem", 196);

    // Wide enough for the longest name of the mailbox ("メールボックス") at its full size.
    layer->_mailView = UIBuilder::Button(top, "Mail", "", {400, BAR_Y, 0}, 200, 60, UIColors::TEAL);
    if (UISimpleLabelView* mail = layer->_mailView.Get())
    {
        // The badge is the view's main sprite; the button keeps its own background.
        engine::Object* badge = UIBuilder::Object("Badge", &mail->GetObject(), {94, 24, 0});
        toolkit::Sprite* dot =
            UIBuilder::Sprite(*badge, "common_dot", 36, 36, toolkit::SpriteType::SIMPLE, UIColors::CORAL);
        dot->SetDepth(4);
        toolkit::Label* count =
            UIBuilder::Label(*UIBuilder::Object("Count", badge), "", 22, 34, 30, UIColors::WHITE);
        count->SetAlignment(toolkit::Alignment::CENTER);
        count->SetDepth(5);
        // The button's caption is handed over along with the badge, so SetText, SetValueText and
        // the main sprite calls all go through the same view.
        UISimpleLabelView::Parts parts;
        parts.label = mail->label();
        parts.mainSprite = dot;
        parts.valueLabel = count;
        mail->SetParts(parts);
    }
    layer->_optionButton = UIBuilder::Button(top, "Option", "", {576, BAR_Y, 0}, 120, 60, UIColors::SEA);
    return layer;
}

// Adds a handler and replaces none, so binding the same view twice would run its click twice. A
// missing view or button is skipped.
void UILayerLobbyMain::_Bind(UISimpleLabelView* view_, void (UILayerLobbyMain::*onClick_)())
{
    if (view_ == nullptr)
        return;
    if (toolkit::Button* button = view_->button())
        button->onClick().Add([this, onClick_] { (this->*onClick_)(); });
}

// Clears the button's whole click list, including handlers that others may have added to it.
void UILayerLobbyMain::_Unbind(UISimpleLabelView* view_)
{
    if (view_ != nullptr)
        if (toolkit::Button* button = view_->button())
            button->onClick().Clear();
}

void UILayerLobbyMain::_Initialize()
{
    _Bind(_optionButton.Get(), &UILayerLobbyMain::OnClickOption);
    _Bind(_backButton.Get(), &UILayerLobbyMain::OnClickBack);
    // The back button starts hidden, until someone calls SetActiveBack(true).
    SetActiveBack(false);
    if (UISimpleLabelView* mail = _mailView.Get())
        mail->Initialize();
    _Bind(_mailView.Get(), &UILayerLobbyMain::OnClickMail);
    _Bind(_goldView.Get(), &UILayerLobbyMain::OnClickGold);
    _Bind(_gemView.Get(), &UILayerLobbyMain::OnClickGem);
    // The local user must exist by now: without one, no callbacks are set here and the bar changes
    // just when it is refreshed. Each delegate is a single slot, so assigning it replaces an
    // earlier handler.
    if (UserLocal* user = UserManager::instance().localUser())
    {
        user->money().delegateChangeGold = [this](int, int)
        {
            _OnChangeMoney();
        };
        user->money().delegateChangeGem = [this](int, int)
        {
            _OnChangeMoney();
        };
        user->mail().delegateRefreshMail = [this]
        {
            RefreshMailCount();
        };
    }
}

void UILayerLobbyMain::_UnInitialize()
{
    for (UISimpleLabelView* view :
         {_optionButton.Get(), _backButton.Get(), _mailView.Get(), _goldView.Get(), _gemView.Get()})
        _Unbind(view);
    if (UISimpleLabelView* mail = _mailView.Get())
        mail->UnInitialize();
    // The user's data may live longer than this layer. A callback left in place would then run on
    // a destroyed object.
    if (UserLocal* user = UserManager::instance().localUser())
    {
        user->money().delegateChangeGold = nullptr;
        user->money().delegateChangeGem = nullptr;
        user->mail().delegateRefreshMail = nullptr;
    }
}

void UILayerLobbyMain::_OnActive()
{
    OnRefresh();
}

void UILayerLobbyMain::_OnRefresh()
{
    // The captions follow the language.
    if (UISimpleLabelView* option = _optionButton.Get())
        option->SetText(StringTable::Get(OPTION_STRING_ID));
    if (UISimpleLabelView* mail = _mailView.Get())
        mail->SetText(StringTable::Get(MAIL_STRING_ID));
    // Without a user the amounts keep their last text, at first the "0" from _MoneyView.
    if (const UserLocal* user = UserManager::instance().localUser())
    {
        const std::string language = StringTable::languageISOCode();
        if (UISimpleLabelView* gold = _goldView.Get())
            gold->SetValueText(StringTable::FormatAmount(user->money().gold(), language));
        if (UISimpleLabelView* gem = _gemView.Get())
            gem->SetValueText(StringTable::FormatAmount(user->money().gem(), language));
    }
    RefreshMailCount();
}

// Hides the dot and the number together at 0, and a missing user counts as 0. Unlike
// _OnChangeMoney it doesn't ask whether the layer is active, so the badge is updated in the
// background too.
void UILayerLobbyMain::RefreshMailCount()
{
    UISimpleLabelView* mail = _mailView.Get();
    if (mail == nullptr)
        return;
    const UserLocal* user = UserManager::instance().localUser();
    const int count = user != nullptr ? user->mail().GetMailCount() : 0;
    if (count <= 0)
    {
        mail->OnDeactiveMainSprite();
        mail->OnDeactiveValueLabel();
        return;
    }
    mail->OnActiveMainSprite();
    mail->OnActiveValueLabel();
    // Emptied first, or the digits would pile up: a count of 3 followed by 4 would read "34".
    _mailCountSBB.Clear();
    _mailCountSBB.Append(count);
    mail->SetValueText(_mailCountSBB.bindedString());
}

// A change while the layer is inactive is dropped here without loss, because _OnActive refreshes
// and reads the current amounts.
void UILayerLobbyMain::_OnChangeMoney()
{
    if (IsActive())
        OnRefresh();
}

// Switches the button's whole object, so the background and caption go with it.
void UILayerLobbyMain::SetActiveBack(bool active_)
{
    if (UISimpleLabelView* view = _backButton.Get())
        view->GetObject().SetActive(active_);
}

void UILayerLobbyMain::SetActiveOption(bool active_)
{
    if (UISimpleLabelView* view = _optionButton.Get())
        view->GetObject().SetActive(active_);
}

// The badge is a child of this object and disappears with the button, whatever the mail count is.
void UILayerLobbyMain::SetActiveMail(bool active_)
{
    if (UISimpleLabelView* view = _mailView.Get())
        view->GetObject().SetActive(active_);
}

void UILayerLobbyMain::OnClickOption()
{
    LobbyManager::instance().ChangeMenu(LobbyMenuType::OPTION);
    SoundManager::instance().PlaySound(CONFIRM_SOUND_ID);
}

void UILayerLobbyMain::OnClickGold()
{
    LobbyManager::instance().ChangeMenu(LobbyMenuType::SHOP);
    SoundManager::instance().PlaySound(CONFIRM_SOUND_ID);
}

void UILayerLobbyMain::OnClickGem()
{
    LobbyManager::instance().ChangeMenu(LobbyMenuType::SHOP);
    SoundManager::instance().PlaySound(CONFIRM_SOUND_ID);
}

void UILayerLobbyMain::OnClickMail()
{
    LobbyManager::instance().ChangeMenu(LobbyMenuType::MAIL);
    SoundManager::instance().PlaySound(CONFIRM_SOUND_ID);
}

void UILayerLobbyMain::OnClickBack()
{
    SoundManager::instance().PlaySound(CONFIRM_SOUND_ID);
    LobbyManager::instance().OnBack();
}

UILayerLobbyFx* UILayerLobbyFx::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("LobbyFxLayer", parent_);
    if (object == nullptr)
        return nullptr;
    object->AddComponent<UIPanelExtension>();
    auto* layer = object->AddComponent<UILayerLobbyFx>();
    // An empty object without a sprite; GetTransform returns it as the place for effects.
    layer->_fxWidget = UIBuilder::Object("FxWidget", object);
    return layer;
}

} // namespace mf
