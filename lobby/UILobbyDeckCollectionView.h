#pragma once
// The deck screen's collection: the character tab, the recycling list of character cards (equipped
// first, then owned, then the rest) and the deck's cost against its limit.

#include "app/StringBuilderBinder.h"
#include "engine/core/Handle.h"
#include "toolkit/Label.h"
#include "ui/BaseView.h"
#include "ui/UIReuseScrollView.h"
#include "ui/UISimpleLabelView.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace mf
{

class CardData;

class UILobbyDeckCollectionView final : public BaseView
{
public:
    enum class TabType : int32_t
    {
        CHARACTER = 0,
        START = CHARACTER,
        NONE = 1,
    };

    struct Parts
    {
        engine::Object* gradeTabGrid = nullptr;
        UIReuseScrollView* cardScrollView = nullptr;
        toolkit::Label* costLabel = nullptr;
    };
    void SetParts(const Parts& parts_);

    // Stores the screen's list; the view keeps a pointer, not a copy.
    void SetCardList(std::vector<CardData*>* list_) { _characterCardList = list_; }
    // Chooses card_, scrolls the list back to its start and refreshes.
    void ResetData(CardData* card_);
    void SettingSelectCardList();
    TabType GetSelectTabCharacterType() const;

    CardData* currentCardData() const { return _currentCardData; }
    const std::vector<CardData*>& selectCardList() const { return _selectCardList; }
    const std::vector<UISimpleLabelView*>& tabViews() const { return _tabViews; }
    UIReuseScrollView* cardScrollView() const { return _cardScrollView.Get(); }
    toolkit::Label* costLabel() const { return _costLabel.Get(); }
    int currentTabIndex() const { return _currentTabIndex; }

    std::function<void(CardData*)> delegateChangeTab;
    std::function<void(CardData*)> delegateChangeCharacter;

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    void _SetTabTexts();
    void _OnClickTab(UISimpleLabelView* tab_);
    void _OnUpdateItem(int index_, UIViewBase* item_);
    void _OnClickCard(UIViewBase* item_);

    engine::Handle<engine::Object> _gradeTabGrid;
    engine::Handle<UIReuseScrollView> _cardScrollView;
    engine::Handle<toolkit::Label> _costLabel;
    CardData* _currentCardData = nullptr;
    std::vector<UISimpleLabelView*> _tabViews;
    UISimpleLabelView* _selectTablView = nullptr;
    int _currentTabIndex = 0;
    std::vector<CardData*>* _characterCardList = nullptr;
    std::vector<CardData*> _selectCardList;
    StringBuilderBinder _costSBB{64};
};

} // namespace mf
