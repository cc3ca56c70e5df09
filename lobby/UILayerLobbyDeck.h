#pragma once
// The deck menu: every character card in a scrolling collection, the chosen character's detail
// panel, equipping and unequipping under the inventory's rules, and the way into the level-up popup.

#include "ui/UILayerAbstract.h"

#include <vector>

namespace engine
{
class Assets;
class Object;
} // namespace engine

namespace mf
{

class CardData;
class UILobbyDeckCharacterDetailView;
class UILobbyDeckCollectionView;

// The deck menu's list item template (resource 11001 "Prefabs/Lobby/LobbyCard").
void RegisterLobbyDeckTemplates(engine::Assets& assets_);

class UILayerLobbyDeck final : public UILayerAbstract
{
public:
    // Builds the layer under parent_ (the lobby's UI root); the lobby registers it.
    static UILayerLobbyDeck* Create(engine::Object* parent_);

    UILayerType GetLayerType() const override { return UILayerType::LOBBY_DECK; }

    UILobbyDeckCharacterDetailView* characterDetailView() const { return _characterDetailView; }
    UILobbyDeckCollectionView* collectionView() const { return _collectionView; }
    const std::vector<CardData*>& characterCardList() const { return _characterCardList; }
    CardData* selectCardData() const { return _selectCardData; }

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    void _OnChangeCharacter(CardData* card_);
    void _OnChangeTab(CardData* card_);
    void _OnOpenCharacterPopup(CardData* card_);
    void _OnEquipCard(CardData* card_);

    UILobbyDeckCharacterDetailView* _characterDetailView = nullptr;
    UILobbyDeckCollectionView* _collectionView = nullptr;
    std::vector<CardData*> _characterCardList;
    CardData* _selectCardData = nullptr;
};

} // namespace mf
