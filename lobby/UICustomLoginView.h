#pragma once
// The custom account form of the title: an id and a password field, and a join and a login button
// that are enabled exactly when both fields hold text. The answers show as notices on the title
// layer; a successful login replaces the form by the touch-to-start prompt.

#include "engine/core/Handle.h"
#include "toolkit/Button.h"
#include "toolkit/InputField.h"
#include "ui/BaseView.h"

#include <string>

namespace mf
{

class UICustomLoginView final : public BaseView
{
public:
    static constexpr int CONFIRM_SOUND_ID = 1001;
    // The answers of the two requests, as the title shows them.
    static constexpr const char* JOIN_SUCCESS_TEXT = "가입 성공";
    static constexpr const char* JOIN_FAILED_TEXT = "가입 실패";
    static constexpr const char* LOGIN_SUCCESS_TEXT = "로그인 성공";
    static constexpr const char* LOGIN_FAILED_TEXT = "로그인 실패";
    // The form's own captions (a developer's form: the string table has no rows for them).
    static constexpr const char* ID_HINT_TEXT = "아이디";
    static constexpr const char* PASSWORD_HINT_TEXT = "비밀번호";
    static constexpr const char* JOIN_TEXT = "가입";
    static constexpr const char* LOGIN_TEXT = "로그인";
    static constexpr int FIELD_CHARACTER_LIMIT = 20;

    // Builds the form below parent_: a panel with the two fields and the two buttons.
    static UICustomLoginView* Create(engine::Object* parent_);

    struct Parts
    {
        toolkit::InputField* id = nullptr;
        toolkit::InputField* password = nullptr;
        toolkit::Button* join = nullptr;
        toolkit::Button* login = nullptr;
    };
    void SetParts(const Parts& parts_);

    toolkit::InputField* idField() const { return _id.Get(); }
    toolkit::InputField* passwordField() const { return _password.Get(); }
    toolkit::Button* joinButton() const { return _join.Get(); }
    toolkit::Button* loginButton() const { return _login.Get(); }

    void OnClickJoin();
    void OnClickLogin();

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnDeactive() override;

private:
    void _OnInputChanged();
    void _UnbindInputs();
    // Shows the answer on the title layer, if the title still has one.
    static void _ShowNotice(const std::string& text_);

    engine::Handle<toolkit::InputField> _id;
    engine::Handle<toolkit::InputField> _password;
    engine::Handle<toolkit::Button> _join;
    engine::Handle<toolkit::Button> _login;
    int _joinClickID = 0;
    int _loginClickID = 0;
    int _idChangeID = 0;
    int _passwordChangeID = 0;
};

} // namespace mf
