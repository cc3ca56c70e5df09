/*
 * Declares a view that holds two cards: the one last passed to ResetData and the one found for the
 * selected grade tab. The private click handlers change that state or call the two public
 * delegates, which the owner sets to react to popup and equip requests. The level-up state is kept
 * here too, so that a refresh can draw the button without asking the inventory again.
 */
#pragma once
// The deck screen's detail panel for the chosen character: grade tabs, the card at that grade, its
// stats, name and job, and the level-up and equip buttons.

#include "engine/core/Handle.h"
#include "lobby/UILobbyCharacterCardView.h"
#include "lobby/UILobbyDeckLevelUp.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/BaseView.h"
#include "ui/UICharacterStatView.h"
#include "ui/UISimpleLabelView.h"

#include <array>
#include <functional>
#include <vector>

namespace mf
{

class CardData;

class UILobbyDeckCharacterDetailView final : public BaseView
{
public:
    static constexpr int STAT_VIEW_COUNT = UICharacterStatView::NUMBER_ROW_COUNT;

    // Carries the widgets into SetParts. Parts may stay null, since the .cpp checks each handle
    // before using it.
    struct Parts
    {
        engine::Object* gradeTabGrid = nullptr;
        UILobbyCharacterCardView* characterCardView = nullptr;
        std::array<UICharacterStatView*, STAT_VIEW_COUNT> statViews{};
        toolkit::Button* characterPopupButton = nullptr;
        toolkit::Label* characterNameLabel = nullptr;
        toolkit::Sprite* jobIconSprite = nullptr;
        UISimpleLabelView* levelUpView = nullptr;
        UISimpleLabelView* equipCardOnOffView = nullptr;
    };
    void SetParts(const Parts& parts_);

    void ResetData(CardData* card_);

    CardData* basicCardData() const { return _basicCardData; }
    CardData* currentCardData() const { return _currentCardData; }
    LevelUpStateType levelUpStateType() const { return _levelUpStateType; }
    int currentTabIndex() const { return _currentTabIndex; }
    const std::vector<UISimpleLabelView*>& gradeTabViews() const { return _gradeTabViews; }
    UILobbyCharacterCardView* characterCardView() const { return _characterCardView.Get(); }
    // Throws std::out_of_range for an index outside 0 to STAT_VIEW_COUNT - 1; a negative one turns
    // into a huge unsigned value and throws too.
    UICharacterStatView* statView(int index_) const { return _statViews.at(index_).Get(); }
    toolkit::Button* characterPopupButton() const { return _characterPopupButton.Get(); }
    UISimpleLabelView* levelUpView() const { return _levelUpView.Get(); }
    UISimpleLabelView* equipCardOnOffView() const { return _equipCardOnOffView.Get(); }
    toolkit::Label* characterNameLabel() const { return _characterNameLabel.Get(); }
    toolkit::Sprite* jobIconSprite() const { return _jobIconSprite.Get(); }

    // Both delegates receive _basicCardData, which is null until ResetData has stored a card, and
    // both may be left empty.
    std::function<void(CardData*)> delegateOpenCharacterPopup;
    std::function<void(CardData*)> delegateEquipCard;

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    void _OnClickGradeTab(UISimpleLabelView* tab_);
    void _OnClickOpenPopup();
    void _OnClickEquip();

    engine::Handle<engine::Object> _gradeTabGrid;
    engine::Handle<UILobbyCharacterCardView> _characterCardView;
    std::array<engine::Handle<UICharacterStatView>, STAT_VIEW_COUNT> _statViews;
    engine::Handle<toolkit::Button> _characterPopupButton;
    engine::Handle<toolkit::Label> _characterNameLabel;
    engine::Handle<toolkit::Sprite> _jobIconSprite;
    engine::Handle<UISimpleLabelView> _levelUpView;
    engine::Handle<UISimpleLabelView> _equipCardOnOffView;
    CardData* _basicCardData = nullptr;
    // Found from the group of _basicCardData and the tab index; null when the lookup has no
    // result.
    CardData* _currentCardData = nullptr;
    // Raw pointers to the tabs under the grid, filled by _Initialize and dropped by _UnInitialize.
    std::vector<UISimpleLabelView*> _gradeTabViews;
    // Points into _gradeTabViews, or is null while the tabs are hidden.
    UISimpleLabelView* _selectGradeTablView = nullptr;
    LevelUpStateType _levelUpStateType = LevelUpStateType::NONE;
    // Zero-based, so index 2 means grade 3.
    int _currentTabIndex = 0;
};

} // namespace mf
