/*
 * Runs the lobby's home screen: four menu buttons, a character display that rotates through the
 * user's cards, an ads progress view and a background picture. Create builds the widgets, and
 * _Initialize binds the buttons and loads the picture. Each activation rebuilds and shuffles the
 * card list and shows its first entry; from then on Update calls ChangeCard whenever the cycle
 * time has passed. The list, the index of the next card and the time of the last change are the
 * state these methods share.
 */
#include "lobby/UILayerLobbyHome.h"

#include "app/CommonUtil.h"
#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "lobby/LobbyManager.h"
#include "tables/ConstTable.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "toolkit/Button.h"
#include "toolkit/ScreenFill.h"
#include "ui/UIBuilder.h"
#include "ui/UIPanelExtension.h"
#include "user/UserManager.h"

namespace mf
{

namespace
{
// The button centres lie 210 apart across and 140 down, which leaves gaps of 14 and 16 at this
// size.
constexpr float MENU_WIDTH = 196;
constexpr float MENU_HEIGHT = 124;
} // namespace

UILayerLobbyHome* UILayerLobbyHome::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("LobbyHomeLayer", parent_);
    if (object == nullptr)
        return nullptr;
    object->AddComponent<UIPanelExtension>();
    auto* layer = object->AddComponent<UILayerLobbyHome>();
    // The sea behind the coast picture, also where the picture is missing.
    UIBuilder::Rect(*UIBuilder::Object("Sea", object), 1280, 720, UIColors::SEA)
        ->GetObject()
        .AddComponent<toolkit::ScreenFill>();
    layer->_background =
        UIBuilder::Rect(*UIBuilder::Object("Background", object), 1280, 720, UIColors::WHITE);
    // The coast covers the whole screen at any aspect, cut at the long sides rather than stretched.
    layer->_background->GetObject().AddComponent<toolkit::ScreenFill>()->SetMode(toolkit::FillMode::COVER);
    // Hidden until _Initialize has a texture for it; otherwise the plain white rectangle would
    // cover the sea.
    layer->_background->GetObject().SetActive(false);

    layer->_characterView = UILobbyHomeCharacterView::Create(object, {-250, -26, 0});

    layer->_battleView =
        UIBuilder::Button(object, "Battle", "", {302, 176, 0}, MENU_WIDTH, MENU_HEIGHT, UIColors::CORAL);
    layer->_rankingView =
        UIBuilder::Button(object, "Ranking", "", {512, 176, 0}, MENU_WIDTH, MENU_HEIGHT, UIColors::SEA);
    layer->_deckView =
        UIBuilder::Button(object, "Deck", "", {302, 36, 0}, MENU_WIDTH, MENU_HEIGHT, UIColors::TEAL);
    layer->_shopView =
        UIBuilder::Button(object, "Shop", "", {512, 36, 0}, MENU_WIDTH, MENU_HEIGHT, UIColors::GOLD);
    for (UISimpleLabelView* view : {layer->_battleView.Get(), layer->_rankingView.Get(),
                                    layer->_deckView.Get(), layer->_shopView.Get()})
        if (view != nullptr && view->label() != nullptr)
            view->label()->SetFontSize(32);
    if (UISimpleLabelView* shop = layer->_shopView.Get())
        shop->SetTextColor(UIColors::INK);

    // x = 407 is halfway between the two button columns at 302 and 512.
    layer->_adsProgressView = UIAdsProgressView::Create(object, {407, -214, 0});
    return layer;
}

// Initializes one menu button and routes its click to the given member function. The handler
// captures this, so _UnInitialize has to clear it before the layer goes away.
void UILayerLobbyHome::_Bind(UISimpleLabelView* view_, void (UILayerLobbyHome::*onClick_)())
{
    if (view_ == nullptr)
        return;
    view_->Initialize();
    if (toolkit::Button* button = view_->button())
        button->onClick().Add([this, onClick_] { (this->*onClick_)(); });
}

void UILayerLobbyHome::_Initialize()
{
    _Bind(_shopView.Get(), &UILayerLobbyHome::OnClickShop);
    _Bind(_deckView.Get(), &UILayerLobbyHome::OnClickDeck);
    _Bind(_battleView.Get(), &UILayerLobbyHome::OnClickBattle);
    _Bind(_rankingView.Get(), &UILayerLobbyHome::OnClickRanking);
    // The list stays empty until _OnActive fills it; a ChangeCard before that only restarts the
    // timer.
    _userCardList.clear();
    _cardViewIndex = 0;
    if (UILobbyHomeCharacterView* character = _characterView.Get())
        character->Initialize();
    if (UIAdsProgressView* ads = _adsProgressView.Get())
        ads->Initialize();
    if (toolkit::TextureWidget* background = _background.Get())
    {
        background->SetTexture(
            ResourceManager::instance().FindAsset<engine::Texture>(BACKGROUND_RESOURCE_ID));
        // Without a picture the object stays inactive and the sea shows instead.
        background->GetObject().SetActive(background->texture() != nullptr);
    }
}

void UILayerLobbyHome::_UnInitialize()
{
    for (UISimpleLabelView* view : {_shopView.Get(), _deckView.Get(), _battleView.Get(), _rankingView.Get()})
        if (view != nullptr)
        {
            // Cleared because _Bind adds a handler on each _Initialize; a leftover one would make
            // a single click change the menu twice.
            if (toolkit::Button* button = view->button())
                button->onClick().Clear();
            view->UnInitialize();
        }
    if (UILobbyHomeCharacterView* character = _characterView.Get())
        character->UnInitialize();
    if (UIAdsProgressView* ads = _adsProgressView.Get())
        ads->UnInitialize();
    if (toolkit::TextureWidget* background = _background.Get())
        background->SetTexture(nullptr);
    // These pointers belong to the inventory's groups, so none are kept past this point.
    _userCardList.clear();
}

// The list has to be ready before ChangeCard reads it. Index 0 of a freshly shuffled list makes
// the first character a random one.
void UILayerLobbyHome::_OnActive()
{
    _ResetUserCardList();
    _cardViewIndex = 0;
    ChangeCard();
}

void UILayerLobbyHome::_ResetUserCardList()
{
    // From scratch each time, so that no character is listed twice.
    _userCardList.clear();
    const UserLocal* user = UserManager::instance().localUser();
    const UserCardInventory* inventory = user != nullptr ? user->cardInventory() : nullptr;
    if (inventory == nullptr)
        return;
    // Each group contributes its grade 1 card at most, so a character appears once whatever other
    // grades the user holds. Groups without that card are left out.
    for (const auto& [groupID, group] : inventory->GetCardGroupEnumerator())
        if (group != nullptr)
            if (const CardData* card = group->GetCard(1))
                _userCardList.push_back(card);
    CommonUtil::Shufle(_userCardList);
}

void UILayerLobbyHome::ChangeCard()
{
    // Stamped even when the list is empty, so that Update waits a full cycle before the next try.
    _cardChangeTime = _Now();
    if (_userCardList.empty())
        return;
    if (_cardViewIndex < 0 || _cardViewIndex >= static_cast<int>(_userCardList.size()))
        _cardViewIndex = 0;
    if (UILobbyHomeCharacterView* character = _characterView.Get())
        character->ResetData(_userCardList[static_cast<size_t>(_cardViewIndex)]);
    // The index names the card to show next, not the one on screen. With three cards it runs 0, 1,
    // 2 and back to 0.
    ++_cardViewIndex;
    if (_cardViewIndex >= static_cast<int>(_userCardList.size()))
        _cardViewIndex = 0;
    OnRefresh();
}

double UILayerLobbyHome::_Now()
{
    // Without an engine the clock stands at 0, and Update's strict comparison then never triggers
    // a change.
    return engine::Engine::Exists() ? engine::Engine::Current().GetTime().time() : 0.0;
}

void UILayerLobbyHome::Update()
{
    const ConstTable* constants = TableManager::instance().constTable();
    // With a cycle of 5 and a change at 12, the next comes on the first update after 17. Without
    // the table the cycle is 0, so the card changes as soon as the clock has moved on.
    const double cycle = constants != nullptr ? constants->homeCardChangeCycleTime() : 0.0;
    if (_Now() > _cardChangeTime + cycle)
        ChangeCard();
}

// The buttons are created with empty labels and get their texts here. ChangeCard ends in a refresh
// too, so the texts are read again with every change of character.
void UILayerLobbyHome::_OnRefresh()
{
    if (UILobbyHomeCharacterView* character = _characterView.Get())
        character->OnRefresh();
    if (UIAdsProgressView* ads = _adsProgressView.Get())
        ads->OnRefresh();
    if (UISimpleLabelView* view = _shopView.Get())
        view->SetText(StringTable::Get(SHOP_STRING_ID));
    if (UISimpleLabelView* view = _deckView.Get())
        view->SetText(StringTable::Get(DECK_STRING_ID));
    if (UISimpleLabelView* view = _battleView.Get())
        view->SetText(StringTable::Get(BATTLE_STRING_ID));
    if (UISimpleLabelView* view = _rankingView.Get())
        view->SetText(StringTable::Get(RANKING_STRING_ID));
}

// The four click handlers differ only in the menu they ask LobbyManager for; this one opens
// BATTLE, while the ranking button uses the separate RANKING_BATTLE.
void UILayerLobbyHome::OnClickBattle()
{
    LobbyManager::instance().ChangeMenu(LobbyMenuType::BATTLE);
    SoundManager::instance().PlaySound(CONFIRM_SOUND_ID);
}

void UILayerLobbyHome::OnClickRanking()
{
    LobbyManager::instance().ChangeMenu(LobbyMenuType::RANKING_BATTLE);
    SoundManager::instance().PlaySound(CONFIRM_SOUND_ID);
}

void UILayerLobbyHome::OnClickDeck()
{
    LobbyManager::instance().ChangeMenu(LobbyMenuType::DECK);
    SoundManager::instance().PlaySound(CONFIRM_SOUND_ID);
}

void UILayerLobbyHome::OnClickShop()
{
    LobbyManager::instance().ChangeMenu(LobbyMenuType::SHOP);
    SoundManager::instance().PlaySound(CONFIRM_SOUND_ID);
}

} // namespace mf
