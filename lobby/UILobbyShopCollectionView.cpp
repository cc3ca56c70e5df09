/*
 * Shows the goods of one shop category at a time, with tabs to pick the category and a scroll list
 * that reuses its item views. Choosing a tab copies that category's goods into _shopDataList, and
 * the list's count, its item updates and the item clicks all index into that vector. SetParts has
 * to come before initialisation, which collects the tabs and sets up the list; activation then
 * selects a tab. Tab changes and item clicks are reported through the two delegates.
 */
#include "lobby/UILobbyShopCollectionView.h"

#include "app/ResourceManager.h"
#include "engine/core/Object.h"
#include "lobby/UILobbyShopItemView.h"
#include "shop/ShopManager.h"
#include "shop/ShopUtil.h"
#include "tables/ResourceTables.h"
#include "tables/StringTable.h"

namespace mf
{

void UILobbyShopTabView::SetParts(const Parts& parts_)
{
    _bgSprite = parts_.bgSprite;
    _selectSprite = parts_.selectSprite;
    _iconSprite = parts_.iconSprite;
    _nameLabel = parts_.nameLabel;
}

void UILobbyShopTabView::_OnRefresh()
{
    if (toolkit::Label* name = _nameLabel.Get())
        name->SetText(StringTable::Get(ShopCategoryUtil::GetNameID(_categoryType)));
    if (toolkit::Sprite* select = _selectSprite.Get())
        select->GetObject().SetActive(_isSelect);
    if (toolkit::Sprite* icon = _iconSprite.Get())
        icon->SetSpriteName(ShopCategoryUtil::GetIconSpriteName(_categoryType));
}

void UILobbyShopCollectionView::SetParts(const Parts& parts_)
{
    _tabGrid = parts_.tabGrid;
    _shopScrollView = parts_.shopScrollView;
    _scrollWidget = parts_.scrollWidget;
}

void UILobbyShopCollectionView::_Initialize()
{
    _shopDataList.clear();
    _tabViews.clear();
    _selectTablView = nullptr;
    if (engine::Object* grid = _tabGrid.Get())
        _tabViews = grid->GetComponentsInChildren<UILobbyShopTabView>(true);
    // A tab's place in the grid is its category number: the third tab gets index 2 and the
    // category with value 2. The order of tabs in the layout must therefore match
    // ShopCategoryType.
    for (std::size_t i = 0; i < _tabViews.size(); ++i)
    {
        UILobbyShopTabView* tab = _tabViews[i];
        tab->Initialize();
        tab->index = static_cast<int>(i);
        tab->ResetData(static_cast<ShopCategoryType>(i));
        if (toolkit::Button* button = tab->button())
            button->onClick().Add([this, tab] { _OnClickTab(tab); });
    }

    UIReuseScrollView* list = _shopScrollView.Get();
    if (list == nullptr)
        return;
    // The list gets three callbacks: make an item, count the goods, fill an item. The count is
    // read from _shopDataList on each call, so a tab change needs no new Init.
    list->Init(
        [](engine::Object* parent_)
        { return ResourceManager::instance().Instantiate(ResourceTable::ID::LOBBY_SHOP_ITEM, parent_); },
        [this] { return static_cast<int>(_shopDataList.size()); },
        [this](int index_, UIViewBase* item_) { _OnUpdateItem(index_, item_); });
    // Counts every entry, even one whose view is not a shop item, so that dataIndex agrees with
    // the position in the array. It is a first value, which _OnUpdateItem replaces when the view
    // is given a good.
    int slot = 0;
    for (UIViewinfo* info : list->GetViewInfoArray())
    {
        if (auto* item = dynamic_cast<UILobbyShopItemView*>(info->viewBase))
        {
            item->Initialize();
            item->dataIndex = slot;
            item->OnClickView = [this](UIViewBase* view_)
            {
                _OnClickItem(view_);
            };
        }
        ++slot;
    }
}

void UILobbyShopCollectionView::_UnInitialize()
{
    for (UILobbyShopTabView* tab : _tabViews)
        tab->UnInitialize();
    _tabViews.clear();
    _selectTablView = nullptr;
    if (UIReuseScrollView* list = _shopScrollView.Get())
        list->UnInit();
    _shopDataList.clear();
}

// Forgetting the selected tab first is what makes _OnClickTab run in full; otherwise it would
// return early for the same tab and the goods would not be reloaded. The category itself is kept,
// so the view reopens on the one last chosen.
void UILobbyShopCollectionView::_OnActive()
{
    _selectTablView = nullptr;
    const int tabIndex = static_cast<int>(_currentCategoryType);
    if (tabIndex >= 0 && tabIndex < static_cast<int>(_tabViews.size()))
        _OnClickTab(_tabViews[static_cast<std::size_t>(tabIndex)]);
}

void UILobbyShopCollectionView::_OnClickTab(UILobbyShopTabView* tab_)
{
    if (tab_ == nullptr || tab_ == _selectTablView)
        return;
    for (UILobbyShopTabView* tab : _tabViews)
        tab->SetSelect(false);
    tab_->SetSelect(true);
    _selectTablView = tab_;
    // Emptied before the lookup, so a category without data or without a list shows nothing
    // instead of the previous tab's goods.
    _shopDataList.clear();
    _currentCategoryType = static_cast<ShopCategoryType>(tab_->index);
    if (const ShopCategoryData* category = ShopManager::instance().GetCategoryData(_currentCategoryType))
        if (category->shopList)
            _shopDataList.assign(category->shopList->begin(), category->shopList->end());
    // Called when the new goods are already in place, so a listener that calls ResetData works on
    // the new category.
    if (delegateChangeTab)
        delegateChangeTab(_currentCategoryType);
    OnRefresh();
}

// Resets the scroll list as well as redrawing it, which a tab change alone does not do, and hides
// the scroll widget when there are no goods.
void UILobbyShopCollectionView::ResetData()
{
    if (UIReuseScrollView* list = _shopScrollView.Get())
        list->Reset();
    if (toolkit::Widget* widget = _scrollWidget.Get())
        widget->GetObject().SetActive(!_shopDataList.empty());
    OnRefresh();
}

void UILobbyShopCollectionView::_OnRefresh()
{
    for (UILobbyShopTabView* tab : _tabViews)
        tab->OnRefresh();
    if (UIReuseScrollView* list = _shopScrollView.Get())
        list->Refresh();
}

void UILobbyShopCollectionView::_OnUpdateItem(int index_, UIViewBase* item_)
{
    if (index_ < 0 || index_ >= static_cast<int>(_shopDataList.size()))
        return;
    auto* view = dynamic_cast<UILobbyShopItemView*>(item_);
    if (view == nullptr)
        return;
    // Views are reused for different goods, so the index is stored anew on each update;
    // _OnClickItem uses it to find the good.
    view->dataIndex = index_;
    if (ShopData* data = _shopDataList[static_cast<std::size_t>(index_)])
    {
        view->shopData = data;
        view->OnRefresh();
    }
}

void UILobbyShopCollectionView::_OnClickItem(UIViewBase* item_)
{
    if (_shopDataList.empty() || item_ == nullptr)
        return;
    // A view may still hold an index beyond the goods: with eight views and three goods, those
    // numbered 3 to 7 at initialisation match nothing, and their clicks are dropped.
    if (item_->dataIndex < 0 || item_->dataIndex >= static_cast<int>(_shopDataList.size()))
        return;
    if (delegateSelectShopItem)
        delegateSelectShopItem(_shopDataList[static_cast<std::size_t>(item_->dataIndex)]);
}

} // namespace mf
