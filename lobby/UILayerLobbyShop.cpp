/*
 * Builds the shop menu and passes events between the collection view, which holds the tabs and the
 * item list, and the buy popup. The collection view reports a tab change or a picked item through
 * two delegates that are set in _Initialize and cleared in _UnInitialize. The layer records what
 * was reported, has the collection updated and, for an item, opens the popup.
 */
#include "lobby/UILayerLobbyShop.h"

#include "app/SoundManager.h"
#include "engine/core/Object.h"
#include "lobby/UILayerLobbyShopPopup.h"
#include "lobby/UILobbyShopCollectionView.h"
#include "tables/ResourceTables.h"
#include "toolkit/Button.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollView.h"
#include "ui/UIBuilder.h"
#include "ui/UIPanelExtension.h"

namespace mf
{

namespace
{

constexpr float BODY_Y = -44;
constexpr float TAB_X = -480;
constexpr float TAB_WIDTH = 230;
constexpr float TAB_HEIGHT = 92;
constexpr float LIST_X = 130;
constexpr float LIST_WIDTH = 940;
constexpr float LIST_HEIGHT = 440;

// Stacks one tab by depth: frame at 1, button at 2, icon at 3, name at 4. The tabs reach the
// collection view as children of the grid, so the caller need not keep the returned view.
UILobbyShopTabView* BuildTab(engine::Object* grid_, int index_)
{
    engine::Object* object = UIBuilder::Object("Tab" + std::to_string(index_), grid_);
    toolkit::Sprite* bg = UIBuilder::Sprite(*object, "common_button", TAB_WIDTH, TAB_HEIGHT - 12,
                                            toolkit::SpriteType::SLICED, UIColors::SEA);
    bg->SetRaycastTarget(true);
    bg->SetDepth(2);
    auto* button = object->AddComponent<toolkit::Button>();
    button->SetTarget(bg);
    button->SetStateColor(toolkit::ButtonState::NORMAL, UIColors::SEA);
    button->SetStateColor(toolkit::ButtonState::HOVER, {49, 99, 142, 255});
    button->SetStateColor(toolkit::ButtonState::PRESSED, {20, 60, 96, 255});
    // The selected tab: a bright frame around the button, and the button stays lit.
    toolkit::Sprite* select =
        UIBuilder::Sprite(*UIBuilder::Object("Select", object), "common_button", TAB_WIDTH + 12, TAB_HEIGHT,
                          toolkit::SpriteType::SLICED, UIColors::GOLD);
    // Lies below the button and is 242 by 92 against 230 by 80, so only a rim of 6 shows on each
    // side.
    select->SetDepth(1);
    toolkit::Sprite* icon = UIBuilder::Sprite(*UIBuilder::Object("Icon", object, {-TAB_WIDTH / 2 + 44, 0, 0}),
                                              "Icon_ShopTab_Pakage", 56, 56, toolkit::SpriteType::SIMPLE);
    icon->SetDepth(3);
    toolkit::Label* name =
        UIBuilder::Label(*UIBuilder::Object("Name", object, {30, 0, 0}), "", 28, 140, 44, UIColors::CREAM);
    name->SetAlignment(toolkit::Alignment::LEFT);
    name->SetMultiLine(false);
    name->SetDepth(4);
    auto* view = object->AddComponent<UILobbyShopTabView>();
    view->SetParts({bg, select, icon, name});
    return view;
}

} // namespace

UILayerLobbyShop* UILayerLobbyShop::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("LobbyShopLayer", parent_);
    if (object == nullptr)
        return nullptr;
    object->AddComponent<UIPanelExtension>();
    auto* layer = object->AddComponent<UILayerLobbyShop>();

    engine::Object* body = UIBuilder::Object("Collection", object, {0, BODY_Y, 0});
    auto* collection = body->AddComponent<UILobbyShopCollectionView>();
    UIBuilder::Sprite(*UIBuilder::Object("Frame", body), "common_panel", 1240, 580)->SetDepth(0);
    toolkit::Sprite* shelf = UIBuilder::Sprite(*UIBuilder::Object("Shelf", body, {LIST_X, 0, 0}),
                                               "Panel_Dark", LIST_WIDTH + 30, LIST_HEIGHT + 90);
    shelf->SetDepth(1);

    // Raises the grid by half its full height so that the column is centred: four tabs, for
    // instance, give 4 * 102 / 2 = 204, and their centres end up at 153, 51, -51 and -153.
    engine::Object* tabGrid =
        UIBuilder::Object("TabGrid", body, {TAB_X, TAB_COUNT * (TAB_HEIGHT + 10) / 2, 0});
    auto* grid = tabGrid->AddComponent<toolkit::Grid>();
    grid->SetArrangement(toolkit::Arrangement::VERTICAL);
    grid->SetCellSize({TAB_WIDTH + 12, TAB_HEIGHT + 10});
    grid->SetMaxPerLine(TAB_COUNT);
    grid->SetPivot(toolkit::Pivot::TOP);
    for (int i = 0; i < TAB_COUNT; ++i)
        BuildTab(tabGrid, i);
    // Laid out now as well, so the tabs are in place before the grid's first start.
    for (int i = 0; i < TAB_COUNT; ++i)
        tabGrid->GetChild(static_cast<std::size_t>(i))
            ->SetLocalPosition({0, -(static_cast<float>(i) + 0.5f) * (TAB_HEIGHT + 10), 0});

    // The list: a clipping panel that scrolls sideways inside the shelf.
    engine::Object* scrollObject = UIBuilder::Object("ShopScroll", body, {LIST_X, 0, 0});
    // Fully transparent, but a raycast target: touches in the gaps between items still land on the
    // list area.
    toolkit::TextureWidget* scrollWidget =
        UIBuilder::Rect(*scrollObject, LIST_WIDTH, LIST_HEIGHT, {255, 255, 255, 0});
    scrollWidget->SetRaycastTarget(true);
    engine::Object* listObject = UIBuilder::Object("List", scrollObject);
    auto* panel = listObject->AddComponent<UIPanelExtension>();
    panel->SetClipping(toolkit::Clipping::SOFT_CLIP);
    panel->SetBaseClipRegion({0, 0, LIST_WIDTH, LIST_HEIGHT});
    // Softened at the left and right only, the ends towards which the list scrolls.
    panel->SetClipSoftness({6, 0});
    auto* scroll = listObject->AddComponent<toolkit::ScrollView>();
    scroll->SetMovement(toolkit::Movement::HORIZONTAL);
    scroll->SetDisableDragIfFits(true);
    auto* reuse = listObject->AddComponent<UIReuseScrollView>();
    reuse->itemPaddingDistance = {24, 0};
    reuse->addColumn = 2;

    collection->SetParts({tabGrid, reuse, scrollWidget});
    layer->_collectionView = collection;
    return layer;
}

void UILayerLobbyShop::_Initialize()
{
    if (_collectionView == nullptr)
        return;
    // The collection is initialised before the delegates are set, so nothing it reports during its
    // own setup reaches the layer.
    _collectionView->Initialize();
    _collectionView->delegateSelectShopItem = [this](ShopData* item_)
    {
        _OnSelectShopItem(item_);
    };
    _collectionView->delegateChangeTab = [this](ShopCategoryType type_)
    {
        _OnChangeTab(type_);
    };
}

void UILayerLobbyShop::_UnInitialize()
{
    if (_collectionView == nullptr)
        return;
    // Both delegates hold this, so they go before the collection is torn down and cannot call into
    // a layer that is closing.
    _collectionView->delegateSelectShopItem = nullptr;
    _collectionView->delegateChangeTab = nullptr;
    _collectionView->UnInitialize();
    _selectShopData = nullptr;
}

void UILayerLobbyShop::_OnActive()
{
    // Each opening starts on the package tab, whatever was chosen last. The type is set before
    // OnActive so that the collection starts up with it.
    _currentCategoryType = ShopCategoryType::PACKAGE;
    if (_collectionView != nullptr)
    {
        _collectionView->SetCategoryType(_currentCategoryType);
        _collectionView->OnActive();
    }
    OnRefresh();
}

void UILayerLobbyShop::_OnRefresh()
{
    if (_collectionView != nullptr)
        _collectionView->OnRefresh();
}

void UILayerLobbyShop::_OnChangeTab(ShopCategoryType type_)
{
    // The collection view raised this change itself, so the type is only recorded here and not
    // sent back. ResetData follows instead of a mere refresh, because the list now shows another
    // category.
    _currentCategoryType = type_;
    if (_collectionView != nullptr)
        _collectionView->ResetData();
}

void UILayerLobbyShop::_OnSelectShopItem(ShopData* item_)
{
    // The selection is stored before the refresh, and the popup opens last, over a menu that is
    // already up to date. The pointer is kept, not owned.
    _selectShopData = item_;
    OnRefresh();
    SoundManager::instance().PlaySound(SoundTable::ID::OPEN_PACKAGE);
    UILayerLobbyShopPopup::Open(item_);
}

} // namespace mf
