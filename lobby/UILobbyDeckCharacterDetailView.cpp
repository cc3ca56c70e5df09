/*
 * Shows one character at the grade picked by the tabs. ResetData stores the given card, looks up
 * the card of the same group at the selected grade in the local user's inventory, hands it to the
 * card and stat views, and recomputes the level-up state before calling OnRefresh. A tab click
 * changes the index and goes through ResetData again, while popup and equip clicks leave through
 * the delegates. SetParts has to run before _Initialize, which reads the parts to hook up their
 * buttons.
 */
#include "lobby/UILobbyDeckCharacterDetailView.h"

#include "app/LogManager.h"
#include "app/SoundManager.h"
#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "engine/core/Object.h"
#include "tables/AITables.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/ResourceTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "toolkit/Button.h"
#include "user/UserLocal.h"
#include "user/UserManager.h"

#include <string>

namespace mf
{

namespace
{

constexpr int EQUIP_STRING_ID = 900013;
constexpr int UNEQUIP_STRING_ID = 900014;

// Grades count from 1 while tab indices count from 0, so callers pass the tab index plus 1. The
// result is null when there is no local user or no inventory.
CardData* CardOf(int groupID_, int grade_)
{
    UserLocal* user = UserManager::instance().localUser();
    UserCardInventory* inventory = user != nullptr ? user->cardInventory() : nullptr;
    return inventory != nullptr ? inventory->GetCard(groupID_, grade_) : nullptr;
}

// Gives -1 when the card or its table row is null, so callers can pass an unchecked card.
int GroupIDOf(const CardData* card_)
{
    return card_ != nullptr && card_->cardInfo() != nullptr ? card_->cardInfo()->groupID() : -1;
}

// A maximum grade of 3 keeps the tabs and 4 hides them. Without a table the answer is false and
// the tabs stay.
bool IsGradeTabHidden()
{
    const ConstTable* table = TableManager::instance().constTable();
    return table != nullptr && table->maxGrade() > 3;
}

} // namespace

void UILobbyDeckCharacterDetailView::SetParts(const Parts& parts_)
{
    _gradeTabGrid = parts_.gradeTabGrid;
    _characterCardView = parts_.characterCardView;
    // Copied one by one because the source holds raw pointers and the target holds handles.
    for (int i = 0; i < STAT_VIEW_COUNT; ++i)
        _statViews[static_cast<std::size_t>(i)] = parts_.statViews[static_cast<std::size_t>(i)];
    _characterPopupButton = parts_.characterPopupButton;
    _characterNameLabel = parts_.characterNameLabel;
    _jobIconSprite = parts_.jobIconSprite;
    _levelUpView = parts_.levelUpView;
    _equipCardOnOffView = parts_.equipCardOnOffView;
}

void UILobbyDeckCharacterDetailView::_Initialize()
{
    _gradeTabViews.clear();
    _selectGradeTablView = nullptr;
    if (engine::Object* grid = _gradeTabGrid.Get())
        _gradeTabViews = grid->GetComponentsInChildren<UISimpleLabelView>(true);
    for (std::size_t i = 0; i < _gradeTabViews.size(); ++i)
    {
        UISimpleLabelView* tab = _gradeTabViews[i];
        tab->Initialize();
        // The index stays zero-based for lookups while the text counts from 1: the first tab has
        // index 0 and reads "1".
        tab->index = static_cast<int>(i);
        tab->SetText(std::to_string(i + 1));
        if (toolkit::Button* button = tab->button())
            button->onClick().Add([this, tab] { _OnClickGradeTab(tab); });
    }
    for (const auto& stat : _statViews)
        if (UICharacterStatView* view = stat.Get())
            view->Initialize();
    if (UISimpleLabelView* levelUp = _levelUpView.Get())
    {
        levelUp->Initialize();
        if (toolkit::Button* button = levelUp->button())
            button->onClick().Add([this] { _OnClickOpenPopup(); });
    }
    if (toolkit::Button* popup = _characterPopupButton.Get())
        popup->onClick().Add([this] { _OnClickOpenPopup(); });
    if (UISimpleLabelView* equip = _equipCardOnOffView.Get())
    {
        equip->Initialize();
        if (toolkit::Button* button = equip->button())
            button->onClick().Add([this] { _OnClickEquip(); });
    }
    if (UILobbyCharacterCardView* card = _characterCardView.Get())
        card->Initialize();
}

void UILobbyDeckCharacterDetailView::_UnInitialize()
{
    // The click handlers are cleared because _Initialize adds them with Add; left in place, a
    // second _Initialize would make each click run twice. Clear also drops handlers that other
    // code put on the same button.
    for (UISimpleLabelView* tab : _gradeTabViews)
    {
        if (toolkit::Button* button = tab->button())
            button->onClick().Clear();
        tab->UnInitialize();
    }
    _gradeTabViews.clear();
    _selectGradeTablView = nullptr;
    for (const auto& stat : _statViews)
        if (UICharacterStatView* view = stat.Get())
            view->UnInitialize();
    for (UISimpleLabelView* view : {_levelUpView.Get(), _equipCardOnOffView.Get()})
        if (view != nullptr)
        {
            if (toolkit::Button* button = view->button())
                button->onClick().Clear();
            view->UnInitialize();
        }
    if (toolkit::Button* popup = _characterPopupButton.Get())
        popup->onClick().Clear();
    if (UILobbyCharacterCardView* card = _characterCardView.Get())
        card->UnInitialize();
    _basicCardData = nullptr;
    _currentCardData = nullptr;
    _levelUpStateType = LevelUpStateType::NONE;
    _currentTabIndex = 0;
}

// Goes back to the first tab. When the tabs are hidden no tab is marked as selected, but the index
// is still 0, so later lookups use grade 1.
void UILobbyDeckCharacterDetailView::_OnActive()
{
    const bool isHidden = IsGradeTabHidden();
    _selectGradeTablView = nullptr;
    for (std::size_t i = 0; i < _gradeTabViews.size(); ++i)
    {
        UISimpleLabelView* tab = _gradeTabViews[i];
        if (isHidden)
        {
            tab->GetObject().SetActive(false);
            continue;
        }
        tab->SetActiveSubSprite(i == 0);
        if (i == 0)
            _selectGradeTablView = tab;
    }
    _currentTabIndex = 0;
    // Taken from the held card before OnRefresh, because the button is drawn from this state.
    _levelUpStateType = UILobbyDeckLevelUp::ComputeState(_currentCardData);
    OnRefresh();
}

// The card shown can differ from card_: only its group is used, together with the selected tab.
// With tab index 1, a grade 1 card of group 7 leads to a lookup of group 7 at grade 2. A null
// card_ is logged and leaves the panel as it was.
void UILobbyDeckCharacterDetailView::ResetData(CardData* card_)
{
    if (card_ == nullptr)
    {
        LogManager::LogError("UILobbyDeckCharacterDetailView::ResetData cardData is null.");
        return;
    }
    _basicCardData = card_;
    _currentCardData = CardOf(GroupIDOf(card_), _currentTabIndex + 1);
    if (UILobbyCharacterCardView* card = _characterCardView.Get())
        card->ChangeView(_currentCardData, nullptr);
    // The position in the array decides which stat a row shows, so the order in Parts::statViews
    // has to follow CharacterStatViewType.
    for (int i = 0; i < STAT_VIEW_COUNT; ++i)
        if (UICharacterStatView* view = _statViews[static_cast<std::size_t>(i)].Get())
            view->ResetData(_currentTabIndex + 1, _currentCardData,
                            static_cast<UICharacterStatView::CharacterStatViewType>(i));
    _levelUpStateType = UILobbyDeckLevelUp::ComputeState(_currentCardData);
    OnRefresh();
}

void UILobbyDeckCharacterDetailView::_OnRefresh()
{
    const CardData* card = _currentCardData;
    // With no card for the chosen grade, the method returns here and the widgets below keep what
    // they last showed.
    if (card == nullptr || card->cardInfo() == nullptr)
        return;
    for (const auto& stat : _statViews)
        if (UICharacterStatView* view = stat.Get())
        {
            view->SetUpgradeAddValue(_levelUpStateType == LevelUpStateType::LEVEL_UP_CONFIRM);
            view->OnRefresh();
        }
    UILobbyDeckLevelUp::ApplyButton(_levelUpView.Get(), _levelUpStateType);

    const CardGroupData* group = card->cardGroupData();
    if (UISimpleLabelView* equip = _equipCardOnOffView.Get())
    {
        // A missing group counts as not owned. This also guards the isEquip call below, which runs
        // only when isOwned is true. For a card that is not owned the button is disabled and its
        // text is left alone.
        const bool isOwned = group != nullptr && group->isOwned();
        if (toolkit::Button* button = equip->button())
            button->SetIsEnabled(isOwned);
        equip->SetActiveSubSprite(isOwned);
        if (isOwned)
            equip->SetText(StringTable::Get(group->isEquip() ? UNEQUIP_STRING_ID : EQUIP_STRING_ID));
    }
    if (UILobbyCharacterCardView* view = _characterCardView.Get())
        view->OnRefresh();
    if (toolkit::Label* name = _characterNameLabel.Get())
    {
        name->SetText(StringTable::Get(card->cardInfo()->nameID()));
        // Switched off and on so that the label lays itself out for the new text.
        name->GetObject().SetActive(false);
        name->GetObject().SetActive(true);
    }
    if (toolkit::Sprite* job = _jobIconSprite.Get())
    {
        const AIJobType jobType =
            card->aiAtkInfo() != nullptr ? card->aiAtkInfo()->jobType() : AIJobType::NONE;
        const std::string_view sprite = AIJobUtil::GetLobbyIconSpriteName(jobType);
        // Jobs without a lobby icon hide the sprite, so the icon of the character shown before
        // does not linger. A card without attack info is looked up as NONE.
        job->GetObject().SetActive(!sprite.empty());
        if (!sprite.empty())
            job->SetSpriteName(std::string(sprite));
    }
}

// Clicking the tab that is already selected does nothing, not even the sound. The old tab's
// highlight has to go off before _selectGradeTablView is overwritten, as that pointer is the only
// record of which tab was lit.
void UILobbyDeckCharacterDetailView::_OnClickGradeTab(UISimpleLabelView* tab_)
{
    if (tab_ == nullptr || tab_ == _selectGradeTablView)
        return;
    if (_selectGradeTablView != nullptr)
        _selectGradeTablView->SetActiveSubSprite(false);
    tab_->SetActiveSubSprite(true);
    _selectGradeTablView = tab_;
    _currentTabIndex = tab_->index;
    _currentCardData = CardOf(GroupIDOf(_basicCardData), _currentTabIndex + 1);
    // Passing the found card on makes it the new _basicCardData as well, so the popup and equip
    // delegates then receive the card of the clicked grade.
    ResetData(_currentCardData);
    SoundManager::instance().PlaySound(SoundTable::ID::YES);
}

// Hands out the card last stored by ResetData. The level-up button and the popup button both end
// here, and the sound plays even when no delegate is set.
void UILobbyDeckCharacterDetailView::_OnClickOpenPopup()
{
    if (delegateOpenCharacterPopup)
        delegateOpenCharacterPopup(_basicCardData);
    SoundManager::instance().PlaySound(SoundTable::ID::YES);
}

void UILobbyDeckCharacterDetailView::_OnClickEquip()
{
    if (delegateEquipCard)
        delegateEquipCard(_basicCardData);
    SoundManager::instance().PlaySound(SoundTable::ID::YES);
}

} // namespace mf
