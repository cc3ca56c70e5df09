/*
 * Declares two views and the two UI layers around them. UILayerGameUITop points at one message
 * view, one deck popup and one lobby button, and callers reach these through its show and hide
 * methods, not by building their own. UILayerGameFx adds no behaviour beyond handing out a parent
 * object through IFxView. Every class here is made by its static Create under a given parent.
 */
#pragma once
// The battle's top layer: the timed banner of turn phases and stage buffs, the deck preview, and the
// button back to the lobby. Also the effects layer, under which the battle's effects are placed.

#include "app/FxManager.h"
#include "engine/core/Handle.h"
#include "engine/platform/Renderer.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/BaseView.h"
#include "ui/UILayerAbstract.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mf
{

class CardView;
class UISimpleLabelView;

// There is one label, one background and one pair of timing fields, so the view has room for a
// single message and keeps no queue.
class UIGameMessageView final : public BaseView
{
public:
    // The values are fixed and run from 0 without gaps, which lets a type serve as an index into
    // bgColors; reordering them would change which colour a caller gets.
    enum class BgColorType : std::int32_t
    {
        BLUE = 0,
        RED = 1,
        WHITE = 2,
        BLACK = 3,
        NONE = 4,
    };

    static UIGameMessageView* Create(engine::Object* parent_, const engine::Vector3& position_);

    void Show(const std::string& message_, float durationTime_, BgColorType color_);
    void Hide();
    void Update() override;
    // The background of a type: its entry of the configured colours, else black.
    engine::Color GetBgColor(BgColorType type_) const;

    // May be shorter than the enum: a type with no entry here falls back to black in GetBgColor.
    std::vector<engine::Color> bgColors;
    toolkit::Label* messageLabel() const { return _messageLabel.Get(); }
    toolkit::Sprite* bgSprite() const { return _bgSprite.Get(); }

private:
    engine::Handle<toolkit::Sprite> _bgSprite;
    engine::Handle<toolkit::Label> _messageLabel;
    double _time = 0;
    float _durationTime = 0;
};

class UIDeckPopupView final : public BaseView
{
public:
    static constexpr int CARD_COUNT = 10;
    static constexpr int TITLE_STRING_ID = 901013;
    static constexpr int CLOSE_HINT_STRING_ID = 901014;
    static constexpr int POPUP_DEPTH = 40;

    static UIDeckPopupView* Create(engine::Object* parent_);
    void Close();
    const std::vector<CardView*>& cardViews() const { return _cardViews; }
    toolkit::Label* titleLabel() const { return _titleLabel.Get(); }
    toolkit::Label* hintLabel() const { return _hintLabel.Get(); }

    // Empty until someone sets it. Calling an empty std::function throws, so test it before the
    // call.
    std::function<void()> delegateShowDeck;

protected:
    void _Initialize() override;
    void _OnActive() override;
    // A refresh redoes the texts alone; the card views are not touched on this path.
    void _OnRefresh() override { _RefreshTexts(); }

private:
    void _RefreshTexts();

    engine::Handle<engine::Object> _cardWidget;
    engine::Handle<toolkit::Label> _titleLabel;
    engine::Handle<toolkit::Label> _hintLabel;
    UISimpleLabelView* _bgButton = nullptr;
    std::vector<CardView*> _cardViews;
};

class UILayerGameUITop final : public UILayerAbstract
{
public:
    static constexpr int GO_TO_LOBBY_STRING_ID = 908032;
    static constexpr int LOBBY_STRING_ID = 901008;
    static constexpr int CONFIRM_SOUND_ID = 1001;

    static UILayerGameUITop* Create(engine::Object* parent_);

    UILayerType GetLayerType() const override { return UILayerType::GAME_UI_TOP; }

    void ShowGameMessage(const std::string& message_, float durationTime_,
                         UIGameMessageView::BgColorType color_);
    void HideGameMessage();
    // The callback is taken by value, so the caller may pass a temporary lambda and the layer can
    // move it on.
    void ShowDeckPopup(std::function<void()> onClose_);
    void OnClickGotoLobby();

    UIGameMessageView* gameMessageView() const { return _gameMessageView; }
    UIDeckPopupView* deckPopupView() const { return _deckPopupView; }
    UISimpleLabelView* gotoLobbyButton() const { return _gotoLobbyButton; }

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnRefresh() override;

private:
    // These three start as null, and the accessors above return them as they are, so a caller that
    // may come early has to test the result.
    UIDeckPopupView* _deckPopupView = nullptr;
    UIGameMessageView* _gameMessageView = nullptr;
    UISimpleLabelView* _gotoLobbyButton = nullptr;
};

// It has two bases because it plays two roles: a layer with a type of its own, and the object that
// effects are parented to.
class UILayerGameFx final : public UILayerAbstract, public IFxView
{
public:
    static UILayerGameFx* Create(engine::Object* parent_);

    UILayerType GetLayerType() const override { return UILayerType::GAME_FX; }
    // Gives null while the handle holds no object.
    engine::Object* GetTransform() override { return _fxWidget.Get(); }

private:
    engine::Handle<engine::Object> _fxWidget;
};

} // namespace mf
