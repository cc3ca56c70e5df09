/*
 * Builds the buy popup and controls when it is shown, while the main view receives the item and
 * the widgets that present it. Open puts the item into the registered layer and activates it,
 * Close hides it and refreshes the shop menu, and ShowBuyResult reports how a purchase ended.
 * These three are static and find their targets through the managers, so callers need no pointer
 * to the layer.
 */
#include "lobby/UILayerLobbyShopPopup.h"

#include "app/SoundManager.h"
#include "battle/view/UILayerGameResult.h"
#include "engine/core/Object.h"
#include "lobby/UILobbyShopItemView.h"
#include "lobby/UILobbyShopPopupMainView.h"
#include "shop/ShopManager.h"
#include "tables/ResourceTables.h"
#include "ui/UIBuilder.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UIManager.h"
#include "ui/UIPanelExtension.h"
#include "ui/UISimpleLabelView.h"

namespace mf
{

namespace
{

constexpr float PANEL_WIDTH = 760;
constexpr float PANEL_HEIGHT = 580;

// Both buttons share one row whose lower edge is at -265, 25 above the panel's at -290. At x -140
// and 140 with a width of 240 they leave a gap of 40.
UISimpleLabelView* PopupButton(engine::Object* parent_, const char* name_, float x_, engine::Color color_)
{
    UISimpleLabelView* view = UIBuilder::Button(parent_, name_, "", {x_, -225, 0}, 240, 80, color_);
    if (view != nullptr)
    {
        view->mainSprite()->SetDepth(3);
        view->label()->SetDepth(4);
        view->label()->SetColor(UIColors::WHITE);
    }
    return view;
}

} // namespace

UILayerLobbyShopPopup* UILayerLobbyShopPopup::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("LobbyShopPopupLayer", parent_);
    if (object == nullptr)
        return nullptr;
    object->AddComponent<UIPanelExtension>();
    auto* layer = object->AddComponent<UILayerLobbyShopPopup>();
    UIBuilder::TouchCatcher(*UIBuilder::Object("Dim", object), UIColors::DIM);

    engine::Object* body = UIBuilder::Object("MainView", object);
    auto* view = body->AddComponent<UILobbyShopPopupMainView>();
    toolkit::Sprite* frame = UIBuilder::Sprite(*body, "common_panel", PANEL_WIDTH, PANEL_HEIGHT);
    frame->SetDepth(1);
    // The panel takes touches itself, so a tap on it does not fall through to the dimmed catcher
    // behind.
    frame->SetRaycastTarget(true);
    // Sits across the panel's top edge: at y 286 and 76 high it covers 248 to 324, while the panel
    // ends at 290.
    toolkit::Sprite* banner = UIBuilder::Sprite(
        *UIBuilder::Object("Banner", body, {0, PANEL_HEIGHT / 2 - 4, 0}), "Btn_Teal", 440, 76);
    banner->SetDepth(2);
    toolkit::Label* title = UIBuilder::Label(*UIBuilder::Object("Title", body, {0, PANEL_HEIGHT / 2 - 4, 0}),
                                             "", 34, 400, 50, UIColors::WHITE);
    title->SetAlignment(toolkit::Alignment::CENTER);
    title->SetMultiLine(false);
    title->SetDepth(3);

    // What the item gives: its rewards in a row, or the item's own picture.
    engine::Object* grid = UIBuilder::Object("ItemGrid", body, {0, 110, 0});
    UIBuilder::Sprite(*grid, "Panel_Dark", PANEL_WIDTH - 80, 190)->SetDepth(2);
    // The views are created once and reach the main view as children of the grid. They start at
    // one and the same spot, so no row spacing is set here.
    for (int i = 0; i < UILobbyShopPopupMainView::ITEM_VIEW_COUNT; ++i)
        UIItemView::Create(grid)->GetObject().SetLocalPosition({0, 14, 0});
    // Shares its centre with the reward grid, so the two would cover each other if both were
    // shown.
    engine::Object* other = UIBuilder::Object("OtherItem", body, {0, 110, 0});
    UIBuilder::Sprite(*other, "common_slot", 200, 190)->SetDepth(2);
    toolkit::TextureWidget* otherTexture =
        UIBuilder::Rect(*UIBuilder::Object("Picture", other), 170, 170, UIColors::WHITE);
    otherTexture->SetDepth(3);
    // A random box's chances, right of its picture.
    toolkit::Label* odds =
        UIBuilder::Label(*UIBuilder::Object("Odds", body, {95, 100, 0}), "", 17, 460, 230, UIColors::INK);
    odds->SetAlignment(toolkit::Alignment::LEFT);
    odds->SetDepth(3);
    odds->GetObject().SetActive(false);

    toolkit::Label* description = UIBuilder::Label(*UIBuilder::Object("Description", body, {0, -42, 0}), "",
                                                   26, PANEL_WIDTH - 100, 96, UIColors::INK);
    description->SetAlignment(toolkit::Alignment::CENTER);
    description->SetDepth(3);
    UISimpleLabelView* price = UILobbyShopItemView::CreatePriceView(body, {0, -130, 0}, 300);

    // Filled by field name, since three of the parts are labels that a positional list could swap
    // unnoticed.
    UILobbyShopPopupMainView::Parts parts;
    parts.titleLabel = title;
    parts.descriptionLabel = description;
    parts.itemGrid = grid;
    parts.priceView = price;
    parts.yesButton = PopupButton(body, "Yes", -140, UIColors::TEAL);
    parts.noButton = PopupButton(body, "No", 140, UIColors::CORAL);
    parts.otherItemObject = other;
    parts.otherItemTexture = otherTexture;
    parts.oddsLabel = odds;
    view->SetParts(parts);
    layer->_mainView = view;
    return layer;
}

void UILayerLobbyShopPopup::Open(ShopData* shopData_)
{
    auto* layer = UIManager::instance().GetLayerAs<UILayerLobbyShopPopup>(UILayerType::LOBBY_SHOP_POPUP);
    if (layer == nullptr)
        return;
    // The item goes in first because activating refreshes the view, which would otherwise show the
    // item of the last opening.
    layer->ResetData(shopData_);
    layer->OnActive();
}

void UILayerLobbyShopPopup::Close()
{
    UIManager& ui = UIManager::instance();
    ui.HideLayer(UILayerType::LOBBY_SHOP_POPUP);
    ui.RefreshUILayer(UILayerType::LOBBY_SHOP);
}

void UILayerLobbyShopPopup::ShowBuyResult(BuyResultType result_)
{
    // Sound and message are independent: a result with an empty text opens no message, yet SUCCESS
    // would still be heard.
    if (result_ == BuyResultType::SUCCESS)
        SoundManager::instance().PlaySound(SoundTable::ID::BUY);
    const std::string message = ShopManager::instance().GetBuyResultMessage(result_);
    if (!message.empty())
        UILayerMessagePopup::OpenOneButton(message, nullptr);
}

void UILayerLobbyShopPopup::ResetData(ShopData* shopData_)
{
    if (_mainView != nullptr)
        _mainView->ResetData(shopData_);
}

void UILayerLobbyShopPopup::_Initialize()
{
    if (_mainView != nullptr)
        _mainView->Initialize();
}

void UILayerLobbyShopPopup::_UnInitialize()
{
    if (_mainView != nullptr)
        _mainView->UnInitialize();
}

void UILayerLobbyShopPopup::_OnActive()
{
    // The main view is made active before the refresh, so OnRefresh works on a view that is
    // already running.
    if (_mainView != nullptr)
        _mainView->OnActive();
    OnRefresh();
}

void UILayerLobbyShopPopup::_OnRefresh()
{
    if (_mainView != nullptr)
        _mainView->OnRefresh();
}

} // namespace mf
