/*
 * Builds the sorted card list for the selected tab and feeds it to a recycling scroll view.
 * Choosing a tab refills _selectCardList, reports its first card through delegateChangeTab and
 * refreshes; choosing a card stores it and reports it through delegateChangeCharacter. The scroll
 * view reads _selectCardList through callbacks, so the list can change without a new Init.
 * SetCardList has to come before activation, because _OnActive selects the first tab and fills the
 * list from that pointer.
 */
#include "lobby/UILobbyDeckCollectionView.h"

#include "app/ResourceManager.h"
#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "engine/core/Object.h"
#include "lobby/UILobbyCharacterCardView.h"
#include "tables/ConstTable.h"
#include "tables/ResourceTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "toolkit/Button.h"
#include "user/UserLocal.h"
#include "user/UserManager.h"

#include <algorithm>

namespace mf
{

namespace
{

constexpr int CHARACTER_TAB_STRING_ID = 900012;

UserCardInventory* Inventory()
{
    UserLocal* user = UserManager::instance().localUser();
    return user != nullptr ? user->cardInventory() : nullptr;
}

// Takes a getter of ConstTable so that one null check serves each constant read here. Without a
// table the result is 0, which keeps the tabs from being hidden and shows a limit of 0.
int ConstOf(int (ConstTable::*get_)() const)
{
    const ConstTable* table = TableManager::instance().constTable();
    return table != nullptr ? (table->*get_)() : 0;
}

} // namespace

void UILobbyDeckCollectionView::SetParts(const Parts& parts_)
{
    _gradeTabGrid = parts_.gradeTabGrid;
    _cardScrollView = parts_.cardScrollView;
    _costLabel = parts_.costLabel;
}

void UILobbyDeckCollectionView::_Initialize()
{
    _selectCardList.clear();
    _tabViews.clear();
    _selectTablView = nullptr;
    _currentCardData = nullptr;
    if (engine::Object* grid = _gradeTabGrid.Get())
    {
        _tabViews = grid->GetComponentsInChildren<UISimpleLabelView>(true);
        for (std::size_t i = 0; i < _tabViews.size(); ++i)
        {
            UISimpleLabelView* tab = _tabViews[i];
            tab->Initialize();
            tab->index = static_cast<int>(i);
            if (toolkit::Button* button = tab->button())
                button->onClick().Add([this, tab] { _OnClickTab(tab); });
        }
        _SetTabTexts();
        // One kind of card only: the tab chooses the list but is not shown.
        grid->SetActive(false);
    }

    UIReuseScrollView* list = _cardScrollView.Get();
    if (list == nullptr)
        return;
    // The three callbacks create an item, count the cards and fill an item. The count is read from
    // _selectCardList on each call, so a refilled list is seen at the next refresh.
    list->Init([](engine::Object* parent_)
               { return ResourceManager::instance().Instantiate(ResourceTable::ID::LOBBY_CARD, parent_); },
               [this] { return static_cast<int>(_selectCardList.size()); },
               [this](int index_, UIViewBase* item_) { _OnUpdateItem(index_, item_); });
    int slot = 0;
    for (UIViewinfo* info : list->GetViewInfoArray())
    {
        if (auto* item = dynamic_cast<UILobbyCharacterCardView*>(info->viewBase))
        {
            item->Initialize();
            // A first value only; _OnUpdateItem replaces it with the card's index. The slot
            // counter also moves past views of other types, so it stays equal to the position in
            // the array.
            item->dataIndex = slot;
            // The handler gets the view, not a card, since a recycled item shows different cards
            // over time. _OnClickCard then reads the index the item has at the moment of the
            // click.
            item->OnClickView = [this](UIViewBase* view_)
            {
                _OnClickCard(view_);
            };
        }
        ++slot;
    }
}

void UILobbyDeckCollectionView::_UnInitialize()
{
    for (UISimpleLabelView* tab : _tabViews)
        tab->UnInitialize();
    _tabViews.clear();
    _selectTablView = nullptr;
    // The list is shut down before its cards are cleared, because its callbacks read
    // _selectCardList.
    if (UIReuseScrollView* list = _cardScrollView.Get())
        list->UnInit();
    _selectCardList.clear();
    _currentCardData = nullptr;
    // SetCardList has to be called again before the next activation, or the tab will have no cards
    // to show.
    _characterCardList = nullptr;
}

void UILobbyDeckCollectionView::_OnActive()
{
    // Forgetting the selected tab lets _OnClickTab run for the first tab again; otherwise it would
    // return early on a second activation and the list would not be rebuilt.
    _selectTablView = nullptr;
    const bool hideTabs = ConstOf(&ConstTable::maxGrade) > 3;
    for (UISimpleLabelView* tab : _tabViews)
    {
        if (hideTabs)
            tab->GetObject().SetActive(false);
        else
            tab->SetActiveSubSprite(false);
    }
    // Done even when the tabs are hidden, since selecting a tab is what fills the list.
    if (!_tabViews.empty())
        _OnClickTab(_tabViews.front());
}

void UILobbyDeckCollectionView::_SetTabTexts()
{
    for (std::size_t i = 0; i < _tabViews.size(); ++i)
        _tabViews[i]->SetText(StringTable::Get(i == 0 ? CHARACTER_TAB_STRING_ID : -1));
}

// The selected tab shows its sub sprite and the others their main sprite. The list is rebuilt
// before the delegate runs, so the delegate gets the first card in sorted order, or null when
// there are no cards.
void UILobbyDeckCollectionView::_OnClickTab(UISimpleLabelView* tab_)
{
    if (tab_ == nullptr || tab_ == _selectTablView)
        return;
    if (_selectTablView != nullptr)
    {
        _selectTablView->SetActiveMainSprite(true);
        _selectTablView->SetActiveSubSprite(false);
    }
    tab_->SetActiveMainSprite(false);
    tab_->SetActiveSubSprite(true);
    _selectTablView = tab_;
    _currentTabIndex = tab_->index;
    SettingSelectCardList();
    if (delegateChangeTab)
        delegateChangeTab(_selectCardList.empty() ? nullptr : _selectCardList.front());
    OnRefresh();
}

// Any selected tab counts as CHARACTER; its index is not looked at. With NONE,
// SettingSelectCardList leaves the list empty.
UILobbyDeckCollectionView::TabType UILobbyDeckCollectionView::GetSelectTabCharacterType() const
{
    return _selectTablView != nullptr ? TabType::CHARACTER : TabType::NONE;
}

// Sorts a copy of the pointers, so the order of the screen's own list does not change.
void UILobbyDeckCollectionView::SettingSelectCardList()
{
    _selectCardList.clear();
    if (GetSelectTabCharacterType() == TabType::CHARACTER && _characterCardList != nullptr)
        _selectCardList.assign(_characterCardList->begin(), _characterCardList->end());
    // Equipped before not equipped, then owned before not owned.
    const auto rank = [](const CardData* card_)
    {
        const CardGroupData* group = card_ != nullptr ? card_->cardGroupData() : nullptr;
        if (group == nullptr)
            return 3;
        // Equipped and owned gives 0, equipped only 1, owned only 2 and neither 3, the same as a
        // card without a group. std::sort is not stable, so cards of equal rank may come out in
        // any order.
        return (group->isEquip() ? 0 : 2) + (group->isOwned() ? 0 : 1);
    };
    std::sort(_selectCardList.begin(), _selectCardList.end(),
              [&rank](const CardData* a_, const CardData* b_) { return rank(a_) < rank(b_); });
}

void UILobbyDeckCollectionView::ResetData(CardData* card_)
{
    // Stored before the list is reset, because _OnUpdateItem passes the chosen card to each item
    // it fills.
    _currentCardData = card_;
    if (UIReuseScrollView* list = _cardScrollView.Get())
        list->Reset();
    OnRefresh();
}

void UILobbyDeckCollectionView::_OnRefresh()
{
    // Until a card is chosen neither the items nor the cost label are updated.
    if (_currentCardData == nullptr)
        return;
    _SetTabTexts();
    if (UIReuseScrollView* list = _cardScrollView.Get())
        list->Refresh();
    if (toolkit::Label* cost = _costLabel.Get())
    {
        UserCardInventory* inventory = Inventory();
        _costSBB.Clear();
        // The markup closes before the slash, so it colours the cost but not the limit: a cost of
        // 12 with a limit of 20 reads 12/20 with only the 12 coloured.
        _costSBB.Append("COST  :  [c][FFB700]")
            .Append(inventory != nullptr ? inventory->GetEquipCost() : 0)
            .Append("[-][/c]/")
            .Append(ConstOf(&ConstTable::maxEquipCost));
        cost->SetText(_costSBB.bindedString());
    }
}

// Keeps dataIndex and the displayed card in step, which _OnClickCard relies on. An index outside
// the list leaves the item unchanged.
void UILobbyDeckCollectionView::_OnUpdateItem(int index_, UIViewBase* item_)
{
    if (index_ < 0 || index_ >= static_cast<int>(_selectCardList.size()))
        return;
    auto* view = dynamic_cast<UILobbyCharacterCardView*>(item_);
    if (view == nullptr)
        return;
    view->dataIndex = index_;
    view->ChangeView(_selectCardList[static_cast<std::size_t>(index_)], _currentCardData);
}

void UILobbyDeckCollectionView::_OnClickCard(UIViewBase* item_)
{
    if (_selectCardList.empty() || item_ == nullptr)
        return;
    // An item's index can be left over from a longer list, so it is checked against the present
    // size.
    if (item_->dataIndex < 0 || item_->dataIndex >= static_cast<int>(_selectCardList.size()))
        return;
    CardData* card = _selectCardList[static_cast<std::size_t>(item_->dataIndex)];
    if (card == nullptr)
        return;
    _currentCardData = card;
    if (delegateChangeCharacter)
        delegateChangeCharacter(card);
    OnRefresh();
}

} // namespace mf
