#pragma once
// The six rows of the options screen: account, sound, language, tutorial, coupon and challenge. Each
// row is a view with a caption; the settings live in the option manager, the rows only show them and
// call it.

#include "battle/replay/ChallengeCode.h"
#include "engine/core/Handle.h"
#include "toolkit/InputField.h"
#include "toolkit/Label.h"
#include "ui/BaseView.h"
#include "ui/UISimpleLabelView.h"

#include <functional>
#include <string>
#include <string_view>

namespace mf
{

// What every row shares: the caption on its left.
class UILobbyOptionRow : public BaseView
{
public:
    toolkit::Label* nameLabel() const { return _nameLabel.Get(); }
    void SetNameLabel(toolkit::Label* label_) { _nameLabel = label_; }

protected:
    void _SetCaption(int stringID_);
    static void _Show(engine::Component* part_, bool active_);

    engine::Handle<toolkit::Label> _nameLabel;
};

class UILobbyOptionAccount : public UILobbyOptionRow
{
public:
    static constexpr int STRING_CAPTION = 900702;

    static UILobbyOptionAccount* Create(engine::Object* parent_, float y_);
    toolkit::Label* valueLabel() const { return _valueLabel.Get(); }

protected:
    void _OnActive() override;
    void _OnRefresh() override;

private:
    engine::Handle<toolkit::Label> _valueLabel;
};

class UILobbyOptionSound : public UILobbyOptionRow
{
public:
    static constexpr int STRING_CAPTION = 900703;

    static UILobbyOptionSound* Create(engine::Object* parent_, float y_);
    UISimpleLabelView* onView() const { return _onView.Get(); }
    UISimpleLabelView* offView() const { return _offView.Get(); }

    void OnClickOn() { _OnClick(true); }
    void OnClickOff() { _OnClick(false); }

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    void _OnClick(bool isOn_);

    engine::Handle<UISimpleLabelView> _onView;
    engine::Handle<UISimpleLabelView> _offView;
    int _onClickID = 0;
    int _offClickID = 0;
};

class UILobbyOptionLanguage : public UILobbyOptionRow
{
public:
    static constexpr int STRING_CAPTION = 900704;

    static UILobbyOptionLanguage* Create(engine::Object* parent_, float y_);
    UISimpleLabelView* korView() const { return _korView.Get(); }
    UISimpleLabelView* engView() const { return _engView.Get(); }
    UISimpleLabelView* jpnView() const { return _jpnView.Get(); }
    UISimpleLabelView* espView() const { return _espView.Get(); }

    void OnClickKor();
    void OnClickEng();
    void OnClickJpn();
    void OnClickEsp();

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    void _OnClick(std::string_view languageISOCode_);

    engine::Handle<UISimpleLabelView> _korView;
    engine::Handle<UISimpleLabelView> _engView;
    engine::Handle<UISimpleLabelView> _jpnView;
    engine::Handle<UISimpleLabelView> _espView;
    int _korClickID = 0;
    int _engClickID = 0;
    int _jpnClickID = 0;
    int _espClickID = 0;
};

class UILobbyOptionTutorial : public UILobbyOptionRow
{
public:
    static constexpr int STRING_CAPTION = 900705;
    static constexpr int STRING_SHOW = 900711;

    static UILobbyOptionTutorial* Create(engine::Object* parent_, float y_);
    UISimpleLabelView* showView() const { return _showView.Get(); }

    void OnClickShow();

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    engine::Handle<UISimpleLabelView> _showView;
    int _showClickID = 0;
};

class UILobbyOptionCoupon : public UILobbyOptionRow
{
public:
    static constexpr int STRING_CAPTION = 900706;
    static constexpr int STRING_CHECK = 900712;
    static constexpr int STRING_EMPTY_CODE = 908033;

    static UILobbyOptionCoupon* Create(engine::Object* parent_, float y_);
    toolkit::InputField* valueLabel() const { return _valueLabel.Get(); }
    UISimpleLabelView* checkView() const { return _checkView.Get(); }

    // Where a typed code goes and what a visit refreshes; the coupon options unless replaced.
    std::function<void(const std::string&)> useCoupon;
    std::function<void()> resetCoupon;

    void OnClickCheck();

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    engine::Handle<toolkit::InputField> _valueLabel;
    engine::Handle<UISimpleLabelView> _checkView;
    int _checkClickID = 0;
};

// A friend's challenge code: the very battle it names, with the deck it names lent for it.
class UILobbyOptionChallenge : public UILobbyOptionRow
{
public:
    static constexpr int STRING_CAPTION = 900707;
    static constexpr int STRING_PLAY = 900713;
    static constexpr int STRING_BAD_CODE = 908046;

    static UILobbyOptionChallenge* Create(engine::Object* parent_, float y_);
    toolkit::InputField* valueLabel() const { return _valueLabel.Get(); }
    UISimpleLabelView* playView() const { return _playView.Get(); }

    // Where a code that reads well goes; the challenge battle unless replaced. False: it cannot be
    // played here (the refusal is shown).
    std::function<bool(const Challenge&)> playChallenge;

    void OnClickPlay();

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    engine::Handle<toolkit::InputField> _valueLabel;
    engine::Handle<UISimpleLabelView> _playView;
    int _playClickID = 0;
};

} // namespace mf
