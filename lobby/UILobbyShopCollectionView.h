/*
 * Declares a tab and the view that holds such tabs together with a scroll list. Both classes take
 * their engine objects through SetParts and keep them in handles, while the tab views, the
 * selected tab and the shop items are plain pointers that nothing here frees. The open category is
 * stored state that can be set ahead of a show.
 */
#pragma once
// The shop menu's body: one tab per shop category and the list of the open category's items.

#include "engine/core/Handle.h"
#include "tables/GameEnums.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/BaseView.h"
#include "ui/UIReuseScrollView.h"

#include <functional>
#include <vector>

namespace mf
{

class ShopData;

class UILobbyShopTabView final : public BaseView
{
public:
    struct Parts
    {
        toolkit::Sprite* bgSprite = nullptr;
        toolkit::Sprite* selectSprite = nullptr;
        toolkit::Sprite* iconSprite = nullptr;
        toolkit::Label* nameLabel = nullptr;
    };
    void SetParts(const Parts& parts_);

    // Stores the category and leaves the sprites and the label as they are, as SetSelect does with
    // its flag; the look is a refresh's work.
    void ResetData(ShopCategoryType categoryType_) { _categoryType = categoryType_; }
    void SetSelect(bool isSelect_) { _isSelect = isSelect_; }
    ShopCategoryType categoryType() const { return _categoryType; }
    bool isSelect() const { return _isSelect; }
    toolkit::Label* nameLabel() const { return _nameLabel.Get(); }
    toolkit::Sprite* selectSprite() const { return _selectSprite.Get(); }

protected:
    void _OnRefresh() override;

private:
    engine::Handle<toolkit::Sprite> _bgSprite;
    engine::Handle<toolkit::Sprite> _selectSprite;
    engine::Handle<toolkit::Sprite> _iconSprite;
    engine::Handle<toolkit::Label> _nameLabel;
    ShopCategoryType _categoryType = ShopCategoryType::NONE;
    bool _isSelect = false;
};

class UILobbyShopCollectionView final : public BaseView
{
public:
    struct Parts
    {
        engine::Object* tabGrid = nullptr;
        UIReuseScrollView* shopScrollView = nullptr;
        toolkit::Widget* scrollWidget = nullptr;
    };
    void SetParts(const Parts& parts_);

    // The tab to open on the next show.
    void SetCategoryType(ShopCategoryType type_) { _currentCategoryType = type_; }
    void ResetData();

    ShopCategoryType currentCategoryType() const { return _currentCategoryType; }
    // Hands out the live list, not a copy, so later changes show through the reference and can
    // invalidate iterators taken from it.
    const std::vector<ShopData*>& shopDataList() const { return _shopDataList; }
    const std::vector<UILobbyShopTabView*>& tabViews() const { return _tabViews; }
    UIReuseScrollView* shopScrollView() const { return _shopScrollView.Get(); }
    toolkit::Widget* scrollWidget() const { return _scrollWidget.Get(); }

    // Both callbacks start empty, and calling an empty std::function throws
    // std::bad_function_call, so test them before a call.
    std::function<void(ShopCategoryType)> delegateChangeTab;
    std::function<void(ShopData*)> delegateSelectShopItem;

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    void _OnClickTab(UILobbyShopTabView* tab_);
    void _OnUpdateItem(int index_, UIViewBase* item_);
    void _OnClickItem(UIViewBase* item_);

    engine::Handle<engine::Object> _tabGrid;
    engine::Handle<UIReuseScrollView> _shopScrollView;
    engine::Handle<toolkit::Widget> _scrollWidget;
    std::vector<UILobbyShopTabView*> _tabViews;
    UILobbyShopTabView* _selectTablView = nullptr;
    // The start value, which stands when SetCategoryType was not called first.
    ShopCategoryType _currentCategoryType = ShopCategoryType::PACKAGE;
    std::vector<ShopData*> _shopDataList;
};

} // namespace mf
