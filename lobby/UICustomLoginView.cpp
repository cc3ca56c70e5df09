/*
 * Builds the account form from code and turns its clicks into server requests. Create hands the
 * built controls to SetParts, and _Initialize then hooks the clicks of the buttons it finds there,
 * so the parts have to be set before it runs. The click hooks last until _UnInitialize, while the
 * text hooks last only from _OnActive to _OnDeactive. Answers arrive through callbacks that hold
 * no pointer to the form: they look up the title layer when they run.
 */
#include "lobby/UICustomLoginView.h"

#include "app/SoundManager.h"
#include "engine/core/Object.h"
#include "lobby/UILayerTitleMain.h"
#include "server/ServerManager.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/UIBuilder.h"
#include "ui/UIManager.h"
#include "ui/UISimpleLabelView.h"

namespace mf
{

namespace
{

constexpr float PANEL_WIDTH = 600;
constexpr float PANEL_HEIGHT = 260;
constexpr float FIELD_WIDTH = 460;
constexpr float FIELD_HEIGHT = 58;

// The frame sprite sits on the same object as the input field and is the raycast target, so a tap
// anywhere on the 460 by 58 frame lands on the field's object. The text is a child one depth
// above, 36 narrower and 14 lower than the frame.
toolkit::InputField* Field(engine::Object& parent_, const char* name_, float y_, const char* hint_,
                           toolkit::InputType type_)
{
    engine::Object* object = UIBuilder::Object(name_, &parent_, {0, y_, 0});
    toolkit::Sprite* frame = UIBuilder::Sprite(*object, "gauge_bg", FIELD_WIDTH, FIELD_HEIGHT);
    frame->SetDepth(2);
    frame->SetRaycastTarget(true);
    engine::Object* textObject = UIBuilder::Object("Text", object);
    toolkit::Label* text = UIBuilder::Label(*textObject, "", 26, FIELD_WIDTH - 36, FIELD_HEIGHT - 14);
    text->SetMultiLine(false);
    text->SetDepth(3);
    auto* input = object->AddComponent<toolkit::InputField>();
    input->SetLabel(text);
    input->SetInputType(type_);
    input->SetCharacterLimit(UICustomLoginView::FIELD_CHARACTER_LIMIT);
    input->SetDefaultText(hint_);
    return input;
}

toolkit::Button* FormButton(engine::Object& parent_, const char* name_, const char* text_, float x_,
                            engine::Color color_)
{
    UISimpleLabelView* view = UIBuilder::Button(&parent_, name_, text_, {x_, -88, 0}, 210, 66, color_);
    if (view == nullptr)
        return nullptr;
    view->mainSprite()->SetDepth(2);
    view->label()->SetDepth(3);
    return view->GetComponent<toolkit::Button>();
}

} // namespace

// Positions count from the panel's centre. With a height of 260 the panel reaches from -130 to
// 130: the id field covers 41 to 99, the password field -33 to 25 and the buttons -121 to -55. A
// taller control or a further row needs a new PANEL_HEIGHT and new offsets.
UICustomLoginView* UICustomLoginView::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("CustomLoginView", parent_, {0, -150, 0});
    if (object == nullptr)
        return nullptr;
    toolkit::Sprite* panel = UIBuilder::Sprite(*object, "common_panel", PANEL_WIDTH, PANEL_HEIGHT);
    panel->SetDepth(1);
    // Taps on the panel between the controls go nowhere else.
    panel->SetRaycastTarget(true);
    auto* view = object->AddComponent<UICustomLoginView>();

    Parts parts;
    parts.id = Field(*object, "Id", 70, ID_HINT_TEXT, toolkit::InputType::STANDARD);
    parts.password = Field(*object, "Password", -4, PASSWORD_HINT_TEXT, toolkit::InputType::PASSWORD);
    parts.join = FormButton(*object, "Join", JOIN_TEXT, -120, UIColors::CORAL);
    parts.login = FormButton(*object, "Login", LOGIN_TEXT, 120, UIColors::TEAL);
    view->SetParts(parts);
    return view;
}

void UICustomLoginView::SetParts(const Parts& parts_)
{
    _id = parts_.id;
    _password = parts_.password;
    _join = parts_.join;
    _login = parts_.login;
}

void UICustomLoginView::_Initialize()
{
    if (toolkit::Button* join = _join.Get())
        _joinClickID = join->onClick().Add([this] { OnClickJoin(); });
    if (toolkit::Button* login = _login.Get())
        _loginClickID = login->onClick().Add([this] { OnClickLogin(); });
}

// Each control is looked up through its handle again, since it may be gone by now. The ids go back
// to 0, so none from an earlier binding is left behind.
void UICustomLoginView::_UnInitialize()
{
    _UnbindInputs();
    if (toolkit::Button* join = _join.Get())
        join->onClick().Remove(_joinClickID);
    if (toolkit::Button* login = _login.Get())
        login->onClick().Remove(_loginClickID);
    _joinClickID = _loginClickID = 0;
}

void UICustomLoginView::_OnActive()
{
    // Bound once per show: a second show must not call the handler twice per change.
    _UnbindInputs();
    if (toolkit::InputField* id = _id.Get())
        _idChangeID = id->onChange().Add([this](const std::string&) { _OnInputChanged(); });
    if (toolkit::InputField* password = _password.Get())
        _passwordChangeID = password->onChange().Add([this](const std::string&) { _OnInputChanged(); });
    // The buttons must match the fields from the first frame of a show, before any change event
    // has come.
    _OnInputChanged();
}

void UICustomLoginView::_OnDeactive()
{
    _UnbindInputs();
}

// Also runs before the first binding, when both ids are still 0.
void UICustomLoginView::_UnbindInputs()
{
    if (toolkit::InputField* id = _id.Get())
        id->onChange().Remove(_idChangeID);
    if (toolkit::InputField* password = _password.Get())
        password->onChange().Remove(_passwordChangeID);
    _idChangeID = _passwordChangeID = 0;
}

// With "abc" as id and an empty password, filled is false and both buttons go off. Only emptiness
// counts: a single space passes as text. A missing field counts as empty.
void UICustomLoginView::_OnInputChanged()
{
    const toolkit::InputField* id = _id.Get();
    const toolkit::InputField* password = _password.Get();
    const bool filled =
        id != nullptr && password != nullptr && !id->value().empty() && !password->value().empty();
    if (toolkit::Button* join = _join.Get())
        join->SetIsEnabled(filled);
    if (toolkit::Button* login = _login.Get())
        login->SetIsEnabled(filled);
}

void UICustomLoginView::_ShowNotice(const std::string& text_)
{
    if (auto* layer = UIManager::instance().GetLayerAs<UILayerTitleMain>(UILayerType::TITLE_MAIN))
        layer->ShowNoticeMessage(text_);
}

// Joining does not sign the player in: the form stays and only a notice tells the result. The
// sound plays only when a request really goes out.
void UICustomLoginView::OnClickJoin()
{
    ServerManager* server = ServerManager::Instance();
    const toolkit::InputField* id = _id.Get();
    const toolkit::InputField* password = _password.Get();
    if (server == nullptr || id == nullptr || password == nullptr)
        return;
    SoundManager::instance().PlaySound(CONFIRM_SOUND_ID);
    server->RequestSignUp(id->value(), password->value(),
                          [](bool success_)
                          { _ShowNotice(success_ ? JOIN_SUCCESS_TEXT : JOIN_FAILED_TEXT); });
}

void UICustomLoginView::OnClickLogin()
{
    ServerManager* server = ServerManager::Instance();
    const toolkit::InputField* id = _id.Get();
    const toolkit::InputField* password = _password.Get();
    if (server == nullptr || id == nullptr || password == nullptr)
        return;
    SoundManager::instance().PlaySound(CONFIRM_SOUND_ID);
    server->RequestLogin(LoginType::Custom, id->value(), password->value(),
                         [](bool success_)
                         {
                             // The layer is looked up when the answer comes, because the title may
                             // have been left while the request ran.
                             auto* layer =
                                 UIManager::instance().GetLayerAs<UILayerTitleMain>(UILayerType::TITLE_MAIN);
                             if (layer == nullptr)
                                 return;
                             // After a failure the form stays up, so the player can correct the
                             // fields and try again.
                             if (success_)
                             {
                                 layer->HideCustomLogin();
                                 layer->ShowTouchToStart();
                             }
                             layer->ShowNoticeMessage(success_ ? LOGIN_SUCCESS_TEXT : LOGIN_FAILED_TEXT);
                         });
}

} // namespace mf
