#pragma once
// The buy popup over the shop menu: one item, what it gives and its price, and the purchase.

#include "shop/ShopUtil.h"
#include "ui/UILayerAbstract.h"

namespace engine
{
class Object;
}

namespace mf
{

class ShopData;
class UILobbyShopPopupMainView;

class UILayerLobbyShopPopup final : public UILayerAbstract
{
public:
    // Builds the layer under parent_ (the lobby's UI root); the lobby registers it.
    static UILayerLobbyShopPopup* Create(engine::Object* parent_);

    // Gives the registered popup the item and shows it; nothing without a popup layer.
    static void Open(ShopData* shopData_);
    // Hides the popup and refreshes the shop menu, so a once-only item just bought shows as sold out.
    static void Close();
    // The purchase's answer to the player: a one-button message (none for NONE), the buy sound on
    // success. The text is the shop's, read while its reward still holds what was bought.
    static void ShowBuyResult(BuyResultType result_);

    UILayerType GetLayerType() const override { return UILayerType::LOBBY_SHOP_POPUP; }
    bool IsPopup() const override { return true; }

    void ResetData(ShopData* shopData_);
    UILobbyShopPopupMainView* mainView() const { return _mainView; }

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;
    void _OnBack() override { Close(); }

private:
    UILobbyShopPopupMainView* _mainView = nullptr;
};

} // namespace mf
