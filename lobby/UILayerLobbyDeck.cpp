/*
 * Shows the player's character cards beside the details of the selected one, and lets the player
 * equip cards. The two child views never call each other: they report through delegates to this
 * layer, which passes the selected card on and refreshes the other side. _OnActive gathers the
 * cards from the inventory into _characterCardList, whose address the collection view receives, so
 * the list has to live as long as that view uses it. The delegates are set in _Initialize and
 * taken away in _UnInitialize.
 */
#include "lobby/UILayerLobbyDeck.h"

#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "engine/core/Object.h"
#include "lobby/UILayerLobbyDeckPopup.h"
#include "lobby/UILobbyCharacterCardView.h"
#include "lobby/UILobbyDeckCharacterDetailView.h"
#include "lobby/UILobbyDeckCollectionView.h"
#include "tables/CharacterCardTable.h"
#include "tables/StringTable.h"
#include "toolkit/Button.h"
#include "toolkit/ScrollView.h"
#include "ui/UIBuilder.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UIPanelExtension.h"
#include "user/UserLocal.h"
#include "user/UserManager.h"

#include <string>

namespace mf
{

namespace
{

constexpr float BODY_Y = -44;
// The two panels stand side by side on a frame 1250 wide, which reaches from -625 to 625. The
// detail panel covers -613 to -183 and the collection -172 to 608, which leaves a gap of 11
// between them. Changing one width means moving its centre as well.
constexpr float DETAIL_X = -398;
constexpr float DETAIL_WIDTH = 430;
constexpr float DETAIL_HEIGHT = 550;
constexpr float COLLECTION_X = 218;
constexpr float COLLECTION_WIDTH = 780;
constexpr float LIST_WIDTH = 736;
constexpr float LIST_HEIGHT = 448;
constexpr float CARD_SCALE = 0.78f;

// A button with a bright outline behind it: the outline is the view's sub sprite, on while the
// button can be used (or, for a tab, while it is selected).
UISimpleLabelView* OutlinedButton(engine::Object* parent_, const std::string& name_,
                                  const engine::Vector3& position_, float width_, float height_,
                                  engine::Color color_, int fontSize_ = 26)
{
    UISimpleLabelView* view = UIBuilder::Button(parent_, name_, "", position_, width_, height_, color_);
    if (view == nullptr)
        return nullptr;
    view->mainSprite()->SetDepth(4);
    view->label()->SetDepth(5);
    view->label()->SetFontSize(fontSize_);
    // Ten larger in both directions, so 5 show on each side of the button. Depth 3 keeps the
    // outline behind the face at 4 and the label at 5.
    toolkit::Sprite* outline =
        UIBuilder::Sprite(*UIBuilder::Object("Outline", &view->GetObject()), "common_button", width_ + 10,
                          height_ + 10, toolkit::SpriteType::SLICED, UIColors::GOLD);
    outline->SetDepth(3);
    UISimpleLabelView::Parts parts;
    parts.label = view->label();
    parts.mainSprite = view->mainSprite();
    parts.subSprite = outline;
    view->SetParts(parts);
    return view;
}

// Builds the left panel and hands all parts over in one SetParts call at the end, once each of
// them exists. Heights count from the panel's centre: top is 275, so the name row lies at 233 and
// the two action buttons at -213.
UILobbyDeckCharacterDetailView* BuildDetail(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("CharacterDetail", parent_, {DETAIL_X, 0, 0});
    auto* view = object->AddComponent<UILobbyDeckCharacterDetailView>();
    UIBuilder::Sprite(*object, "Panel_Dark", DETAIL_WIDTH, DETAIL_HEIGHT)->SetDepth(1);
    UILobbyDeckCharacterDetailView::Parts parts;

    const float top = DETAIL_HEIGHT / 2;
    toolkit::Sprite* job = UIBuilder::Sprite(*UIBuilder::Object("JobIcon", object, {-180, top - 42, 0}),
                                             "Icon_DeckName_Dealer", 48, 48, toolkit::SpriteType::SIMPLE);
    job->SetDepth(3);
    parts.jobIconSprite = job;
    toolkit::Label* name = UIBuilder::Label(*UIBuilder::Object("Name", object, {30, top - 42, 0}), "", 30,
                                            360, 48, UIColors::CREAM);
    name->SetAlignment(toolkit::Alignment::LEFT);
    name->SetMultiLine(false);
    name->SetDepth(3);
    parts.characterNameLabel = name;

    engine::Object* grid = UIBuilder::Object("GradeTabGrid", object, {108, 184, 0});
    // The tabs stand at x = -56, 0 and 56 within the grid. Each is 46 wide and its outline 56, so
    // neighbouring outlines just touch without overlapping.
    for (int i = 0; i < 3; ++i)
        OutlinedButton(grid, "Grade" + std::to_string(i + 1), {static_cast<float>(i - 1) * 56, 0, 0}, 46, 44,
                       UIColors::SEA, 24);
    parts.gradeTabGrid = grid;

    UILobbyCharacterCardView* card = UILobbyCharacterCardView::Create(object, {-104, 30, 0});
    card->GetObject().SetLocalScale({CARD_SCALE, CARD_SCALE, 1});
    parts.characterCardView = card;
    // The card itself opens the level-up popup.
    toolkit::TextureWidget* cardHit = UIBuilder::Rect(
        *UIBuilder::Object("CardButton", object, {-104, 30, 0}), UILobbyCharacterCardView::WIDTH * CARD_SCALE,
        UILobbyCharacterCardView::HEIGHT * CARD_SCALE, {255, 255, 255, 0});
    cardHit->SetRaycastTarget(true);
    cardHit->SetDepth(20);
    auto* cardButton = cardHit->GetObject().AddComponent<toolkit::Button>();
    cardButton->SetTarget(cardHit);
    parts.characterPopupButton = cardButton;

    // Rows are 54 apart and 46 high, which leaves 8 between them: the first is at y = 118, the
    // second at 64, the third at 10.
    for (int i = 0; i < UILobbyDeckCharacterDetailView::STAT_VIEW_COUNT; ++i)
        parts.statViews[static_cast<std::size_t>(i)] = UICharacterStatView::CreateDeckRow(
            object, {108, 118 - static_cast<float>(i) * 54, 0}, 196, 46, false);

    parts.levelUpView = OutlinedButton(object, "LevelUp", {-104, -top + 62, 0}, 190, 72, UIColors::TEAL);
    parts.equipCardOnOffView = OutlinedButton(object, "Equip", {108, -top + 62, 0}, 190, 72, UIColors::CORAL);
    view->SetParts(parts);
    return view;
}

// Builds the right panel: a tab, the cost plate and the card list. The scrolling parts sit on a
// child of the touch rectangle, and the clip region has the same size as that rectangle, so cards
// are seen just where the list can be touched.
UILobbyDeckCollectionView* BuildCollection(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("Collection", parent_, {COLLECTION_X, 0, 0});
    auto* view = object->AddComponent<UILobbyDeckCollectionView>();
    UIBuilder::Sprite(*object, "Panel_Dark", COLLECTION_WIDTH, DETAIL_HEIGHT)->SetDepth(1);
    UILobbyDeckCollectionView::Parts parts;

    const float top = DETAIL_HEIGHT / 2;
    engine::Object* grid = UIBuilder::Object("TabGrid", object, {-COLLECTION_WIDTH / 2 + 110, top - 40, 0});
    OutlinedButton(grid, "Tab0", {}, 180, 52, UIColors::SEA);
    parts.gradeTabGrid = grid;

    toolkit::Sprite* costPlate =
        UIBuilder::Sprite(*UIBuilder::Object("CostPlate", object, {COLLECTION_WIDTH / 2 - 150, top - 40, 0}),
                          "common_slot", 260, 50, toolkit::SpriteType::SLICED, UIColors::INK);
    costPlate->SetDepth(2);
    toolkit::Label* cost =
        UIBuilder::Label(*UIBuilder::Object("Cost", object, {COLLECTION_WIDTH / 2 - 150, top - 40, 0}), "",
                         26, 240, 44, UIColors::CREAM);
    cost->SetAlignment(toolkit::Alignment::CENTER);
    cost->SetMultiLine(false);
    cost->SetDepth(3);
    parts.costLabel = cost;

    // The list: a clipping panel that scrolls up and down below the cost.
    engine::Object* scrollObject = UIBuilder::Object("CardScroll", object, {0, -30, 0});
    toolkit::TextureWidget* scrollWidget =
        UIBuilder::Rect(*scrollObject, LIST_WIDTH, LIST_HEIGHT, {255, 255, 255, 0});
    scrollWidget->SetRaycastTarget(true);
    engine::Object* listObject = UIBuilder::Object("List", scrollObject);
    auto* panel = listObject->AddComponent<UIPanelExtension>();
    panel->SetClipping(toolkit::Clipping::SOFT_CLIP);
    panel->SetBaseClipRegion({0, 0, LIST_WIDTH, LIST_HEIGHT});
    panel->SetClipSoftness({0, 6});
    auto* scroll = listObject->AddComponent<toolkit::ScrollView>();
    scroll->SetMovement(toolkit::Movement::VERTICAL);
    scroll->SetDisableDragIfFits(true);
    auto* reuse = listObject->AddComponent<UIReuseScrollView>();
    // The padding is what is left of a quarter of the list's width: 736 / 4 = 184 less the item's
    // width. An item and its padding thus take 184 together, and four columns fill the list
    // exactly, whatever ITEM_WIDTH is up to 184.
    reuse->itemPaddingDistance = {LIST_WIDTH / 4 - UILobbyCharacterCardView::ITEM_WIDTH, 20};
    reuse->addColumn = 2;
    parts.cardScrollView = reuse;
    view->SetParts(parts);
    return view;
}

// Looked up anew at each use instead of being kept, and null while there is no local user, so
// callers have to test the result.
UserCardInventory* Inventory()
{
    UserLocal* user = UserManager::instance().localUser();
    return user != nullptr ? user->cardInventory() : nullptr;
}

// Gives the string id that explains a refusal. -1 means there is nothing to tell, and the caller
// then opens no popup.
int MessageOf(EquipCardResultType result_)
{
    switch (result_)
    {
    case EquipCardResultType::IMPOSSIBLE_OVER_CARD_COUNT:
        return 908002;
    case EquipCardResultType::IMPOSSIBLE_OVER_COST:
        return 908003;
    case EquipCardResultType::IMPOSSIBLE_NOT_OWN:
        return 908004;
    case EquipCardResultType::IMPOSSIBLE_EQUIP_CARD_EXCEEDED_BY_JOB:
        return 908051;
    default:
        return -1;
    }
}

} // namespace

// The views are only built and stored here. They start working in _Initialize, which hooks up
// their delegates.
UILayerLobbyDeck* UILayerLobbyDeck::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("LobbyDeckLayer", parent_);
    if (object == nullptr)
        return nullptr;
    object->AddComponent<UIPanelExtension>();
    auto* layer = object->AddComponent<UILayerLobbyDeck>();
    engine::Object* body = UIBuilder::Object("Body", object, {0, BODY_Y, 0});
    UIBuilder::Sprite(*UIBuilder::Object("Frame", body), "common_panel", 1250, 590)->SetDepth(0);
    layer->_characterDetailView = BuildDetail(body);
    layer->_collectionView = BuildCollection(body);
    return layer;
}

// The delegates capture this layer, so they may not outlive it; _UnInitialize sets them back to
// null.
void UILayerLobbyDeck::_Initialize()
{
    _characterCardList.clear();
    if (_characterDetailView != nullptr)
    {
        _characterDetailView->Initialize();
        _characterDetailView->delegateOpenCharacterPopup = [this](CardData* card_)
        {
            _OnOpenCharacterPopup(card_);
        };
        _characterDetailView->delegateEquipCard = [this](CardData* card_)
        {
            _OnEquipCard(card_);
        };
    }
    if (_collectionView != nullptr)
    {
        _collectionView->Initialize();
        _collectionView->delegateChangeCharacter = [this](CardData* card_)
        {
            _OnChangeCharacter(card_);
        };
        _collectionView->delegateChangeTab = [this](CardData* card_)
        {
            _OnChangeTab(card_);
        };
    }
}

// The delegates are cleared before the views shut down, so nothing the views do while closing can
// call back into this layer. The list and the selection go last, since they hold plain pointers to
// cards that belong to the inventory.
void UILayerLobbyDeck::_UnInitialize()
{
    if (_characterDetailView != nullptr)
    {
        _characterDetailView->delegateOpenCharacterPopup = nullptr;
        _characterDetailView->delegateEquipCard = nullptr;
        _characterDetailView->UnInitialize();
    }
    if (_collectionView != nullptr)
    {
        _collectionView->delegateChangeCharacter = nullptr;
        _collectionView->delegateChangeTab = nullptr;
        _collectionView->UnInitialize();
    }
    _characterCardList.clear();
    _selectCardData = nullptr;
}

// The list is built anew on each show, so cards gained since the last one appear. Only cards of
// type CHARACTER and grade 1 enter; a grade 2 card of the same character is left out. The entries
// are plain pointers taken from the inventory and do not keep the cards alive.
void UILayerLobbyDeck::_OnActive()
{
    _characterCardList.clear();
    if (UserCardInventory* inventory = Inventory())
        for (const auto& [id, card] : inventory->GetCardEnumerator())
        {
            const CharacterCardTableInfo* info = card != nullptr ? card->cardInfo() : nullptr;
            if (info != nullptr && info->grade() == 1 && info->type() == CharacterCardType::CHARACTER)
                _characterCardList.push_back(card.get());
        }
    if (_characterDetailView != nullptr)
        _characterDetailView->OnActive();
    if (_collectionView != nullptr)
    {
        // The list has to be filled and handed over before the collection view becomes active, so
        // that it starts with the current cards.
        _collectionView->SetCardList(&_characterCardList);
        _collectionView->OnActive();
    }
    if (IsActive())
        OnRefresh();
}

void UILayerLobbyDeck::_OnRefresh()
{
    if (_characterDetailView != nullptr)
        _characterDetailView->OnRefresh();
    if (_collectionView != nullptr)
        _collectionView->OnRefresh();
}

// A new selection within the same tab: the details load the card, while the collection is only
// refreshed and not given the card again.
void UILayerLobbyDeck::_OnChangeCharacter(CardData* card_)
{
    _selectCardData = card_;
    if (_characterDetailView != nullptr)
        _characterDetailView->ResetData(card_);
    if (_collectionView != nullptr)
        _collectionView->OnRefresh();
}

// Unlike a change of character, a change of tab also resets the collection view to the given card.
void UILayerLobbyDeck::_OnChangeTab(CardData* card_)
{
    _selectCardData = card_;
    if (_characterDetailView != nullptr)
        _characterDetailView->ResetData(card_);
    if (_collectionView != nullptr)
        _collectionView->ResetData(card_);
}

void UILayerLobbyDeck::_OnOpenCharacterPopup(CardData* card_)
{
    UILayerLobbyDeckPopup::Open(card_);
}

// Switches the card's whole group on or off. Taking off needs no check; putting on first asks the
// inventory, and a refusal leaves the group as it was. A card without a group, or a missing
// inventory, ends the call at once.
void UILayerLobbyDeck::_OnEquipCard(CardData* card_)
{
    CardGroupData* group = card_ != nullptr ? card_->cardGroupData() : nullptr;
    UserCardInventory* inventory = Inventory();
    if (group == nullptr || inventory == nullptr)
        return;
    if (group->isEquip())
        group->ChangeEquip(false);
    else
    {
        const EquipCardResultType result = inventory->CanEquipCard(card_);
        if (result != EquipCardResultType::POSSIBLE)
        {
            const int messageID = MessageOf(result);
            if (messageID != -1)
                UILayerMessagePopup::OpenOneButton(StringTable::Get(messageID), nullptr);
            // Nothing has changed after a refusal, so the list and the views need no refresh.
            return;
        }
        group->ChangeEquip(true);
    }
    // The collection has to renew its selected cards after the group has changed and before the
    // refresh draws them.
    if (_collectionView != nullptr)
        _collectionView->SettingSelectCardList();
    if (IsActive())
        OnRefresh();
}

} // namespace mf
