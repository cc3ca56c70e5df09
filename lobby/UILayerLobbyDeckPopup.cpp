/*
 * Builds and drives the popup that compares one character's stats at three grades and levels its
 * card group up. Create assembles the objects and hands the widgets to the character view through
 * SetParts, which has to happen before the layer's _Initialize hooks up the buttons. Open passes a
 * card down to the view, whose ResetData fills the stat columns and computes the level-up state.
 * _OnClickLevelUp then moves that state on, and every refresh redraws rows and button from it.
 */
#include "lobby/UILayerLobbyDeckPopup.h"

#include "app/FxManager.h"
#include "app/LogManager.h"
#include "app/SoundManager.h"
#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "engine/core/Object.h"
#include "tables/CharacterCardTable.h"
#include "tables/ResourceTables.h"
#include "ui/UIBuilder.h"
#include "ui/UIManager.h"
#include "ui/UIPanelExtension.h"
#include "user/UserLocal.h"
#include "user/UserManager.h"

#include <string>

namespace mf
{

namespace
{

// Positions are relative to the popup body. The columns stand at x = -110, 140 and 390, and rows
// 230 wide in steps of 250 leave a gap of 20 between them.
constexpr float PANEL_WIDTH = 1060;
constexpr float PANEL_HEIGHT = 560;
constexpr float CARD_X = -370;
constexpr float COLUMN_X = -110;
constexpr float COLUMN_STEP = 250;
constexpr float COLUMN_WIDTH = 230;

// Null while there is no local user, so callers check the result before using it.
UserCardInventory* Inventory()
{
    UserLocal* user = UserManager::instance().localUser();
    return user != nullptr ? user->cardInventory() : nullptr;
}

// Finds the card of the same group at another grade. Only the group of card_ counts, not its own
// grade, so any card of the character will do as the starting point.
CardData* CardOf(const CardData* card_, int grade_)
{
    UserCardInventory* inventory = Inventory();
    if (inventory == nullptr || card_ == nullptr || card_->cardInfo() == nullptr)
        return nullptr;
    return inventory->GetCard(card_->cardInfo()->groupID(), grade_);
}

// The grade as a row of stars over its column.
std::string Stars(int grade_)
{
    std::string stars;
    for (int i = 0; i < grade_; ++i)
        stars += "\u2605";
    return stars;
}

} // namespace

// Has to run before _Initialize, which adds click handlers only to the widgets it finds in these
// handles.
void UILobbyDeckPopupCharacterView::SetParts(const Parts& parts_)
{
    _characterCardView = parts_.characterCardView;
    // The table of pointers lets one loop fill three separate members; index 0 is grade 1.
    StatColumn* columns[GRADE_COUNT] = {&_grade1StatViews, &_grade2StatViews, &_grade3StatViews};
    for (int g = 0; g < GRADE_COUNT; ++g)
        for (int i = 0; i < STAT_VIEW_COUNT; ++i)
            (*columns[g])[static_cast<std::size_t>(i)] =
                parts_.statViews[static_cast<std::size_t>(g)][static_cast<std::size_t>(i)];
    _levelUpView = parts_.levelUpView;
    _closeButton = parts_.closeButton;
}

// Does no range check: any index other than 0 or 1 gives the grade 3 column. Callers keep it
// within 0 to 2.
const UILobbyDeckPopupCharacterView::StatColumn& UILobbyDeckPopupCharacterView::_Column(int gradeIndex_) const
{
    return gradeIndex_ == 0 ? _grade1StatViews : gradeIndex_ == 1 ? _grade2StatViews : _grade3StatViews;
}

UICharacterStatView* UILobbyDeckPopupCharacterView::statView(int grade_, int index_) const
{
    // The grade counts from 1 but the row from 0, so statView(2, 0) reads the first row of
    // _Column(1).
    if (grade_ < 1 || grade_ > GRADE_COUNT || index_ < 0 || index_ >= STAT_VIEW_COUNT)
        return nullptr;
    return _Column(grade_ - 1)[static_cast<std::size_t>(index_)].Get();
}

// Visits the rows grade by grade and skips empty handles, so do_ always gets a live view. The
// grade index passed on counts from 0.
void UILobbyDeckPopupCharacterView::_ForEachStatView(
    const std::function<void(int gradeIndex_, int index_, UICharacterStatView&)>& do_)
{
    for (int g = 0; g < GRADE_COUNT; ++g)
        for (int i = 0; i < STAT_VIEW_COUNT; ++i)
            if (UICharacterStatView* view = _Column(g)[static_cast<std::size_t>(i)].Get())
                do_(g, i, *view);
}

void UILobbyDeckPopupCharacterView::_Initialize()
{
    if (toolkit::Button* close = _closeButton.Get())
        close->onClick().Add([] { UILayerLobbyDeckPopup::Close(); });
    if (UISimpleLabelView* levelUp = _levelUpView.Get())
    {
        levelUp->Initialize();
        if (toolkit::Button* button = levelUp->button())
            button->onClick().Add([this] { _OnClickLevelUp(); });
    }
    if (UILobbyCharacterCardView* card = _characterCardView.Get())
        card->Initialize();
    _ForEachStatView([](int, int, UICharacterStatView& view_) { view_.Initialize(); });
}

void UILobbyDeckPopupCharacterView::_UnInitialize()
{
    // The handlers go away here because _Initialize adds them anew. A second level-up handler
    // would take one tap through both steps and spend the pieces without the confirmation.
    if (toolkit::Button* close = _closeButton.Get())
        close->onClick().Clear();
    if (UISimpleLabelView* levelUp = _levelUpView.Get())
    {
        if (toolkit::Button* button = levelUp->button())
            button->onClick().Clear();
        levelUp->UnInitialize();
    }
    if (UILobbyCharacterCardView* card = _characterCardView.Get())
        card->UnInitialize();
    _ForEachStatView([](int, int, UICharacterStatView& view_) { view_.UnInitialize(); });
    // The card is only borrowed, so the pointer is dropped; with it null, _OnRefresh draws
    // nothing.
    _basicCardData = nullptr;
    _levelUpStateType = LevelUpStateType::NONE;
}

void UILobbyDeckPopupCharacterView::ResetData(CardData* card_)
{
    // A null card leaves the previous card and state untouched.
    if (card_ == nullptr)
    {
        LogManager::LogError("UILobbyDeckPopupCharacterView::ResetData cardData is null.");
        return;
    }
    _basicCardData = card_;
    if (UILobbyCharacterCardView* card = _characterCardView.Get())
        card->ChangeView(CardOf(card_, 1), nullptr);
    _ForEachStatView(
        [card_](int gradeIndex_, int index_, UICharacterStatView& view_)
        {
            // The row index doubles as the stat type, so the rows must keep the order of that
            // enum. At gradeIndex_ 1 and index_ 0, the view gets grade 2, the group's grade 2 card
            // and the first type.
            view_.ResetData(gradeIndex_ + 1, CardOf(card_, gradeIndex_ + 1),
                            static_cast<UICharacterStatView::CharacterStatViewType>(index_));
        });
    // Computed from the new card, which replaces a confirmation left pending by an earlier one. It
    // has to come before OnRefresh, which reads it.
    _levelUpStateType = UILobbyDeckLevelUp::ComputeState(_basicCardData);
    OnRefresh();
}

void UILobbyDeckPopupCharacterView::_OnRefresh()
{
    if (_basicCardData == nullptr)
        return;
    // The rows show the added values only between the first and the second tap.
    const bool isUpgrade = _levelUpStateType == LevelUpStateType::LEVEL_UP_CONFIRM;
    _ForEachStatView(
        [isUpgrade](int, int, UICharacterStatView& view_)
        {
            view_.SetUpgradeAddValue(isUpgrade);
            view_.OnRefresh();
        });
    if (UILobbyCharacterCardView* card = _characterCardView.Get())
        card->OnRefresh();
    UILobbyDeckLevelUp::ApplyButton(_levelUpView.Get(), _levelUpStateType);
}

// Works as a small state machine: possible leads to confirm, and confirm levels up and computes
// the state again. Each tap ends in a refresh, also in states where it changes nothing else.
void UILobbyDeckPopupCharacterView::_OnClickLevelUp()
{
    switch (_levelUpStateType)
    {
    case LevelUpStateType::LEVEL_UP_CONFIRM:
    {
        if (UILobbyCharacterCardView* card = _characterCardView.Get())
            if (UISimpleLabelView* level = card->levelView())
                FxManager::instance().PlayFx(level->GetObject().position(), FxTable::ID::CARD_LEVEL_UP_FX,
                                             true);
        // The level-up is addressed to the group, not to a single grade's card, and all three
        // columns are looked up through that same group.
        const CardGroupData* group = _basicCardData != nullptr ? _basicCardData->cardGroupData() : nullptr;
        if (UserCardInventory* inventory = Inventory(); inventory != nullptr && group != nullptr)
            inventory->LevelUpCard(group->groupID());
        SoundManager::instance().PlaySound(SoundTable::ID::LEVEL_UP);
        // The level-up changes what the state depends on, so it is worked out again; a further
        // level has to be confirmed anew.
        _levelUpStateType = UILobbyDeckLevelUp::ComputeState(_basicCardData);
        break;
    }
    case LevelUpStateType::LEVEL_UP_POSSIBLE:
        // The first tap touches nothing in the inventory; it only arms the second.
        _levelUpStateType = LevelUpStateType::LEVEL_UP_CONFIRM;
        SoundManager::instance().PlaySound(SoundTable::ID::YES);
        break;
    default:
        break;
    }
    OnRefresh();
}

UILayerLobbyDeckPopup* UILayerLobbyDeckPopup::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("LobbyDeckPopupLayer", parent_);
    if (object == nullptr)
        return nullptr;
    object->AddComponent<UIPanelExtension>();
    auto* layer = object->AddComponent<UILayerLobbyDeckPopup>();
    UIBuilder::TouchCatcher(*UIBuilder::Object("Dim", object), UIColors::DIM);

    engine::Object* body = UIBuilder::Object("CharacterView", object);
    auto* view = body->AddComponent<UILobbyDeckPopupCharacterView>();
    toolkit::Sprite* frame = UIBuilder::Sprite(*body, "common_panel", PANEL_WIDTH, PANEL_HEIGHT);
    // Depths in this method rise from the frame at 1 and the shelf at 2, through badges and
    // outline at 3, to the close button at 6 and 7.
    frame->SetDepth(1);
    frame->SetRaycastTarget(true);
    // Centred on the middle column at x = 140. Its width of 760 spans three steps of 250 with 10
    // to spare.
    UIBuilder::Sprite(*UIBuilder::Object("Shelf", body, {COLUMN_X + COLUMN_STEP, 20, 0}), "Panel_Dark",
                      COLUMN_STEP * 3 + 10, 330)
        ->SetDepth(2);

    UILobbyDeckPopupCharacterView::Parts parts;
    UILobbyCharacterCardView* card = UILobbyCharacterCardView::Create(body, {CARD_X, 20, 0});
    card->GetObject().SetLocalScale({0.95f, 0.95f, 1});
    parts.characterCardView = card;

    for (int g = 0; g < UILobbyDeckPopupCharacterView::GRADE_COUNT; ++g)
    {
        const float x = COLUMN_X + static_cast<float>(g) * COLUMN_STEP;
        engine::Object* column = UIBuilder::Object("Grade" + std::to_string(g + 1), body, {x, 0, 0});
        toolkit::Sprite* badge =
            UIBuilder::Sprite(*UIBuilder::Object("Badge", column, {0, 152, 0}), "common_slot", 130, 46,
                              toolkit::SpriteType::SLICED, UIColors::SEA);
        badge->SetDepth(3);
        toolkit::Label* grade = UIBuilder::Label(*UIBuilder::Object("Grade", column, {0, 152, 0}),
                                                 Stars(g + 1), 30, 110, 40, UIColors::GOLD);
        grade->SetAlignment(toolkit::Alignment::CENTER);
        grade->SetDepth(4);
        // Rows start at y = 88 and go down by 60, so the second is at 28; a height of 50 leaves 10
        // between them.
        for (int i = 0; i < UILobbyDeckPopupCharacterView::STAT_VIEW_COUNT; ++i)
            parts.statViews[static_cast<std::size_t>(g)][static_cast<std::size_t>(i)] =
                UICharacterStatView::CreateDeckRow(column, {0, 88 - static_cast<float>(i) * 60, 0},
                                                   COLUMN_WIDTH, 50, false);
    }

    UISimpleLabelView* levelUp = UIBuilder::Button(
        body, "LevelUp", "", {COLUMN_X + COLUMN_STEP, -PANEL_HEIGHT / 2 + 70, 0}, 300, 80, UIColors::TEAL);
    levelUp->mainSprite()->SetDepth(4);
    levelUp->label()->SetDepth(5);
    // At 312 by 92 the outline is 6 larger than the button on each side, and its lower depth
    // leaves just that rim visible.
    toolkit::Sprite* outline =
        UIBuilder::Sprite(*UIBuilder::Object("Outline", &levelUp->GetObject()), "common_button", 312, 92,
                          toolkit::SpriteType::SLICED, UIColors::GOLD);
    outline->SetDepth(3);
    // The existing label and main sprite are handed over again together with the outline, so that
    // the view keeps them.
    UISimpleLabelView::Parts levelUpParts;
    levelUpParts.label = levelUp->label();
    levelUpParts.mainSprite = levelUp->mainSprite();
    levelUpParts.subSprite = outline;
    levelUp->SetParts(levelUpParts);
    parts.levelUpView = levelUp;

    // Sits at (510, 260), 20 in from the panel's corner on both axes, so the 72 wide button
    // overlaps the edge.
    UISimpleLabelView* close = UIBuilder::Button(
        body, "Close", "X", {PANEL_WIDTH / 2 - 20, PANEL_HEIGHT / 2 - 20, 0}, 72, 72, UIColors::CORAL);
    close->mainSprite()->SetDepth(6);
    close->label()->SetDepth(7);
    close->label()->SetFontSize(34);
    parts.closeButton = close->button();
    view->SetParts(parts);
    layer->_characterView = view;
    return layer;
}

void UILayerLobbyDeckPopup::Open(CardData* card_)
{
    auto* layer = UIManager::instance().GetLayerAs<UILayerLobbyDeckPopup>(UILayerType::LOBBY_DECK_POPUP);
    if (layer == nullptr)
        return;
    // The card goes in before the layer is activated, so the popup comes up with the new
    // character.
    layer->ResetData(card_);
    layer->OnActive();
}

// Both the close button and _OnBack end here, so the deck menu is refreshed either way.
void UILayerLobbyDeckPopup::Close()
{
    UIManager& ui = UIManager::instance();
    ui.HideLayer(UILayerType::LOBBY_DECK_POPUP);
    ui.RefreshUILayer(UILayerType::LOBBY_DECK);
}

void UILayerLobbyDeckPopup::ResetData(CardData* card_)
{
    if (_characterView != nullptr)
        _characterView->ResetData(card_);
}

void UILayerLobbyDeckPopup::_Initialize()
{
    if (_characterView != nullptr)
        _characterView->Initialize();
}

void UILayerLobbyDeckPopup::_UnInitialize()
{
    if (_characterView != nullptr)
        _characterView->UnInitialize();
}

void UILayerLobbyDeckPopup::_OnRefresh()
{
    if (_characterView != nullptr)
        _characterView->OnRefresh();
}

} // namespace mf
