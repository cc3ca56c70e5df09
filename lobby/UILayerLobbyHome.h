/*
 * Declares a menu layer that hooks into the shared layer life cycle through four protected
 * overrides and has an Update of its own. Its showcase state is a list of card pointers, a
 * position in that list and a time value. Widgets are held through handles, and the accessors pass
 * on whatever Get() yields at that moment, so test the pointer before using it.
 */
#pragma once
// The lobby's first menu: four big buttons into the other menus, a showcase that cycles through the
// player's characters with their stats, and the rewarded-ad button.

#include "engine/core/Handle.h"
#include "lobby/UILobbyHomeAdsProgressView.h"
#include "lobby/UILobbyHomeCharacterView.h"
#include "ui/UILayerAbstract.h"
#include "ui/UISimpleLabelView.h"

#include <vector>

namespace mf
{

// A forward declaration is enough, since this header stores and returns nothing but pointers to
// cards.
class CardData;

class UILayerLobbyHome final : public UILayerAbstract
{
public:
    static constexpr int CONFIRM_SOUND_ID = 1001;
    static constexpr int SHOP_STRING_ID = 900101;
    static constexpr int DECK_STRING_ID = 900102;
    static constexpr int BATTLE_STRING_ID = 900103;
    static constexpr int RANKING_STRING_ID = 900104;
    static constexpr int BACKGROUND_RESOURCE_ID = 730010;

    static UILayerLobbyHome* Create(engine::Object* parent_);

    UILayerType GetLayerType() const override { return UILayerType::LOBBY_HOME; }

    void Update() override;
    // Shows the card at the next showcase position and moves the position on.
    void ChangeCard();

    void OnClickShop();
    void OnClickDeck();
    void OnClickBattle();
    void OnClickRanking();

    // Returned by reference to the layer's own list: don't keep iterators into it across a change
    // of the list.
    const std::vector<const CardData*>& userCardList() const { return _userCardList; }
    int cardViewIndex() const { return _cardViewIndex; }
    UILobbyHomeCharacterView* characterView() const { return _characterView.Get(); }
    UIAdsProgressView* adsProgressView() const { return _adsProgressView.Get(); }
    UISimpleLabelView* shopView() const { return _shopView.Get(); }
    UISimpleLabelView* deckView() const { return _deckView.Get(); }
    UISimpleLabelView* battleView() const { return _battleView.Get(); }
    UISimpleLabelView* rankingView() const { return _rankingView.Get(); }

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    static double _Now();
    void _ResetUserCardList();
    // Takes a pointer to member, so one helper fits the four OnClick methods, which share this
    // signature.
    void _Bind(UISimpleLabelView* view_, void (UILayerLobbyHome::*onClick_)());

    engine::Handle<toolkit::TextureWidget> _background;
    engine::Handle<UISimpleLabelView> _shopView;
    engine::Handle<UISimpleLabelView> _deckView;
    engine::Handle<UISimpleLabelView> _battleView;
    engine::Handle<UISimpleLabelView> _rankingView;
    engine::Handle<UILobbyHomeCharacterView> _characterView;
    engine::Handle<UIAdsProgressView> _adsProgressView;
    // These pointers don't own the cards, so the cards must outlive their entries here.
    std::vector<const CardData*> _userCardList;
    // An index into _userCardList: with an empty list even the initial 0 points at nothing.
    int _cardViewIndex = 0;
    double _cardChangeTime = 0;
};

} // namespace mf
