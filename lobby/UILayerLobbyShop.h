#pragma once
// The shop menu: the category tabs and their items; tapping an item opens the buy popup.

#include "tables/GameEnums.h"
#include "ui/UILayerAbstract.h"

namespace engine
{
class Assets;
class Object;
} // namespace engine

namespace mf
{

class ShopData;
class UILobbyShopCollectionView;

// The list item templates of the shop and mail menus (resources 11002 and 11004).
void RegisterLobbyShopTemplates(engine::Assets& assets_);

class UILayerLobbyShop final : public UILayerAbstract
{
public:
    static constexpr int TAB_COUNT = static_cast<int>(ShopCategoryType::NONE);

    // Builds the layer under parent_ (the lobby's UI root); the lobby registers it.
    static UILayerLobbyShop* Create(engine::Object* parent_);

    UILayerType GetLayerType() const override { return UILayerType::LOBBY_SHOP; }

    UILobbyShopCollectionView* collectionView() const { return _collectionView; }
    ShopCategoryType currentCategoryType() const { return _currentCategoryType; }
    ShopData* selectShopData() const { return _selectShopData; }

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    void _OnChangeTab(ShopCategoryType type_);
    void _OnSelectShopItem(ShopData* item_);

    UILobbyShopCollectionView* _collectionView = nullptr;
    ShopCategoryType _currentCategoryType = ShopCategoryType::PACKAGE;
    ShopData* _selectShopData = nullptr;
};

} // namespace mf
