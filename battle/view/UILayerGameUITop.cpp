/*
 * Provides what lies over the battle: a timed message banner, a popup showing the player's deck,
 * the button back to the lobby, and a separate layer that holds effects. UILayerGameUITop owns the
 * banner and the popup, initializes both and hides them until they are asked for. Messages pass
 * through it to the banner, which then times itself out in Update. The popup reads the deck from
 * the current turn logic when it opens and reports its closing through an optional callback.
 */
#include "battle/view/UILayerGameUITop.h"

#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/TurnLogic.h"
#include "battle/view/CardView.h"
#include "engine/Engine.h"
#include "tables/StringTable.h"
#include "toolkit/ScreenFill.h"
#include "ui/UIBuilder.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UIPanelExtension.h"
#include "ui/UISimpleLabelView.h"

namespace mf
{

namespace
{
// Show and Update both read this clock, so their times can be compared. Without an engine it stays
// at 0, and a banner with a duration of 0 or more then remains until Hide is called.
double GameTime()
{
    return engine::Engine::Exists() ? engine::Engine::Current().GetTime().time() : 0.0;
}
} // namespace

UIGameMessageView* UIGameMessageView::Create(engine::Object* parent_, const engine::Vector3& position_)
{
    engine::Object* object = UIBuilder::Object("GameMessage", parent_, position_);
    if (object == nullptr)
        return nullptr;
    auto* view = object->AddComponent<UIGameMessageView>();
    toolkit::Sprite* bg = UIBuilder::Sprite(*object, "common_banner", 1280, 96);
    // The whole banner takes touches, so a press anywhere on it dismisses the message early. The
    // button sits on the same object as the view that its handler captures.
    bg->SetRaycastTarget(true);
    // The banner runs from edge to edge at any aspect; its text keeps to the design's width.
    object->AddComponent<toolkit::ScreenFill>()->SetMode(toolkit::FillMode::WIDTH);
    object->AddComponent<toolkit::Button>()->onClick().Add([view] { view->Hide(); });
    view->_bgSprite = bg;
    toolkit::Label* label =
        UIBuilder::Label(*UIBuilder::Object("Message", object), "", 40, 1200, 80, UIColors::CREAM);
    label->SetDepth(1);
    view->_messageLabel = label;
    // Player blue, enemy red, white, black; the last entry stands for NONE and is never used.
    view->bgColors = {
        {40, 98, 176, 220}, {186, 56, 56, 220}, {240, 240, 240, 220}, {0, 0, 0, 220}, {0, 0, 0, 220}};
    return view;
}

// Calling this while a message is up replaces its text and colour and starts the time anew;
// messages are not queued.
void UIGameMessageView::Show(const std::string& message_, float durationTime_, BgColorType color_)
{
    if (toolkit::Label* label = _messageLabel.Get())
        label->SetText(message_);
    _durationTime = durationTime_;
    if (toolkit::Sprite* bg = _bgSprite.Get())
        bg->SetColor(GetBgColor(color_));
    OnActive();
    _time = GameTime();
}

void UIGameMessageView::Hide()
{
    OnDeactive();
}

void UIGameMessageView::Update()
{
    // The comparison is strict: a message shown at 10.0 for 1.5 goes away on the first update
    // later than 11.5.
    if (GameTime() > _time + _durationTime)
        Hide();
}

engine::Color UIGameMessageView::GetBgColor(BgColorType type_) const
{
    const auto index = static_cast<std::size_t>(type_);
    // Adding 1 to the index shuts out the last entry. With the five colours set in Create, indexes
    // 0 to 3 return their colour and 4 falls through to opaque black.
    if (!bgColors.empty() && index + 1 < bgColors.size())
        return bgColors[index];
    return {0, 0, 0, 255};
}

UIDeckPopupView* UIDeckPopupView::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("DeckPopup", parent_);
    if (object == nullptr)
        return nullptr;
    auto* view = object->AddComponent<UIDeckPopupView>();
    engine::Object* dim = UIBuilder::Object("Bg", object);
    // Above the layer's own lobby button, so the open popup dims and holds every touch.
    UIBuilder::TouchCatcher(*dim, UIColors::DIM)->SetDepth(POPUP_DEPTH);
    auto* bgButton = dim->AddComponent<toolkit::Button>();
    // A press on the dimmed background closes the popup, so there is no separate close button.
    bgButton->onClick().Add([view] { view->Close(); });
    view->_titleLabel =
        UIBuilder::Label(*UIBuilder::Object("Title", object, {0, 250, 0}), "", 40, 600, 56, UIColors::CREAM);
    view->_titleLabel.Get()->SetAlignment(toolkit::Alignment::CENTER);
    view->_hintLabel =
        UIBuilder::Label(*UIBuilder::Object("Hint", object, {0, -250, 0}), "", 24, 600, 34, UIColors::CREAM);
    view->_hintLabel.Get()->SetAlignment(toolkit::Alignment::CENTER);
    for (toolkit::Label* label : {view->_titleLabel.Get(), view->_hintLabel.Get()})
        label->SetDepth(POPUP_DEPTH + 20);
    // The popup stacks in three steps: the dim at POPUP_DEPTH, the cards 10 above it and the
    // labels 20 above it. New parts have to fit into that order to stay visible.
    view->_cardWidget = UIBuilder::Object("Cards", object);
    for (int i = 0; i < CARD_COUNT; ++i)
    {
        // Five columns run from -280 to 280, with the first five cards in the upper row. Card 7
        // has column 2, so it lands at x 0, y -90. Every index from 5 up uses the lower row, so a
        // CARD_COUNT above ten would put cards on top of each other.
        const engine::Vector3 at{(static_cast<float>(i % 5) - 2) * 140.0f, i < 5 ? 90.0f : -90.0f, 0};
        CardView* card = CardView::Create(view->_cardWidget.Get());
        card->GetObject().SetLocalPosition(at);
        card->SetAddDepth(POPUP_DEPTH + 10);
    }
    return view;
}

void UIDeckPopupView::_Initialize()
{
    // The list is emptied first so that it holds no old pointers if the card holder no longer
    // exists.
    _cardViews.clear();
    if (engine::Object* cards = _cardWidget.Get())
        _cardViews = cards->GetComponentsInChildren<CardView>(true);
    for (CardView* card : _cardViews)
    {
        card->Initialize();
        // These cards are only for looking at, so both drag settings are turned off, unlike cards
        // that can be played from the hand.
        card->SetActiveDragAndDrop(false);
        card->SetDragAndDrop(false);
    }
}

void UIDeckPopupView::_OnActive()
{
    const GameLogicAbstract* logic = GameManager::instance().gameLogic();
    const TurnLogic* turns = logic != nullptr ? logic->turnLogic() : nullptr;
    for (std::size_t i = 0; i < _cardViews.size(); ++i)
    {
        // Card views beyond the deck's length are hidden: a deck of 7 leaves the views from index
        // 7 on inactive. Without a turn logic all of them are hidden, and deck entries beyond the
        // number of views are not shown.
        const bool has = turns != nullptr && i < turns->playerCardDeckList().size();
        _cardViews[i]->GetObject().SetActive(has);
        if (has)
            _cardViews[i]->ResetData(turns->playerCardDeckList()[i]);
    }
    _RefreshTexts();
}

void UIDeckPopupView::_RefreshTexts()
{
    if (toolkit::Label* label = _titleLabel.Get())
        label->SetText(StringTable::Get(TITLE_STRING_ID));
    if (toolkit::Label* label = _hintLabel.Get())
        label->SetText(StringTable::Get(CLOSE_HINT_STRING_ID));
}

void UIDeckPopupView::Close()
{
    // The popup is hidden before the callback runs, so the callback finds it already closed. The
    // callback stays stored until the next ShowDeckPopup replaces it.
    OnDeactive();
    if (delegateShowDeck)
        delegateShowDeck();
}

UILayerGameUITop* UILayerGameUITop::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("GameUITopLayer", parent_);
    if (object == nullptr)
        return nullptr;
    object->AddComponent<UIPanelExtension>();
    auto* layer = object->AddComponent<UILayerGameUITop>();
    // Inside the left edge at every screen shape; the design's edge is the narrowest one.
    layer->_gotoLobbyButton =
        UIBuilder::Button(object, "GotoLobby", "", {-575, 322, 0}, 120, 50, UIColors::SEA);
    if (toolkit::Label* label = layer->_gotoLobbyButton->label())
    {
        label->SetMultiLine(false);
        label->SetOverflow(toolkit::Overflow::SHRINK_CONTENT);
    }
    // The banner stands over the hand, which takes no touches while it shows, not over the board.
    layer->_gameMessageView = UIGameMessageView::Create(object, {0, -262, 0});
    layer->_deckPopupView = UIDeckPopupView::Create(object);
    return layer;
}

void UILayerGameUITop::_Initialize()
{
    if (_deckPopupView != nullptr)
    {
        // Both views are built visible, so each is hidden right after its setup. OnDeactive is
        // used for the popup instead of Close, which would also run the callback.
        _deckPopupView->Initialize();
        _deckPopupView->OnDeactive();
    }
    if (_gameMessageView != nullptr)
    {
        _gameMessageView->Initialize();
        _gameMessageView->OnDeactive();
    }
    if (_gotoLobbyButton != nullptr)
    {
        _gotoLobbyButton->GetObject().SetActive(true);
        _gotoLobbyButton->SetText(StringTable::Get(LOBBY_STRING_ID));
        if (toolkit::Button* button = _gotoLobbyButton->button())
            button->onClick().Add([this] { OnClickGotoLobby(); });
    }
}

// The lobby button's handler captures this layer and _Initialize adds it anew each time, so the
// click list is emptied here.
void UILayerGameUITop::_UnInitialize()
{
    if (_deckPopupView != nullptr)
        _deckPopupView->UnInitialize();
    if (_gameMessageView != nullptr)
        _gameMessageView->UnInitialize();
    if (_gotoLobbyButton != nullptr)
        if (toolkit::Button* button = _gotoLobbyButton->button())
            button->onClick().Clear();
}

void UILayerGameUITop::_OnRefresh()
{
    // The caption is fetched again on every refresh, so a change in the string table shows without
    // building the button again.
    if (_gotoLobbyButton != nullptr)
        _gotoLobbyButton->SetText(StringTable::Get(LOBBY_STRING_ID));
    if (_deckPopupView != nullptr)
        _deckPopupView->OnRefresh();
    if (_gameMessageView != nullptr)
        _gameMessageView->OnRefresh();
}

void UILayerGameUITop::ShowGameMessage(const std::string& message_, float durationTime_,
                                       UIGameMessageView::BgColorType color_)
{
    if (_gameMessageView != nullptr)
        _gameMessageView->Show(message_, durationTime_, color_);
}

void UILayerGameUITop::HideGameMessage()
{
    if (_gameMessageView != nullptr)
        _gameMessageView->Hide();
}

void UILayerGameUITop::ShowDeckPopup(std::function<void()> onClose_)
{
    if (_deckPopupView == nullptr)
        return;
    // The callback is set before the popup opens and replaces any earlier one. An empty function
    // is allowed, because Close tests it before calling.
    _deckPopupView->delegateShowDeck = std::move(onClose_);
    _deckPopupView->OnActive();
}

void UILayerGameUITop::OnClickGotoLobby()
{
    SoundManager::instance().PlaySound(CONFIRM_SOUND_ID);
    // The scene changes only from the first button's action; the second has none. The lambda
    // captures nothing, so it does not depend on this layer still existing when the player
    // answers.
    UILayerMessagePopup::OpenTwoButton(
        StringTable::Get(GO_TO_LOBBY_STRING_ID), [] { SceneManager::instance().LoadScene(SceneType::LOBBY); },
        nullptr);
}

// Supplies only a panel with an empty FxWidget object to serve as a parent for effects.
UILayerGameFx* UILayerGameFx::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("GameFxLayer", parent_);
    if (object == nullptr)
        return nullptr;
    object->AddComponent<UIPanelExtension>();
    auto* layer = object->AddComponent<UILayerGameFx>();
    layer->_fxWidget = UIBuilder::Object("FxWidget", object);
    return layer;
}

} // namespace mf
