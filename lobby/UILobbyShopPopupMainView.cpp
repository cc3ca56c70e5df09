/*
 * Shows one shop item for confirmation and runs its purchase. ResetData stores the item, chooses
 * between reward cells and a single picture, and then refreshes the texts, the price and the odds.
 * OnClickYes hands the item to ShopManager, whose answer comes back through OnBuyResult, or goes
 * straight to the result message if this view is gone by then. SetParts has to run before
 * _Initialize, which reads the handles to bind the buttons and collect the cells. The item and the
 * cells are plain pointers that this view does not own.
 */
#include "lobby/UILobbyShopPopupMainView.h"

#include "app/LogManager.h"
#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "battle/GameReward.h"
#include "battle/view/UILayerGameResult.h"
#include "engine/core/Object.h"
#include "lobby/UILayerLobbyShopPopup.h"
#include "shop/ShopData.h"
#include "shop/ShopManager.h"
#include "tables/ResourceTables.h"
#include "tables/RewardTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UISimpleLabelView.h"

namespace mf
{

namespace
{

// Distance between the centres of neighbouring reward cells, used by _LayoutItems.
constexpr float ITEM_CELL_WIDTH = 124;
// Where the single picture stands when the odds list takes the right of the popup.
constexpr float ODDS_PICTURE_X = -255;
// Applied to width and height alike, so the picture keeps its proportions.
constexpr float ODDS_PICTURE_SCALE = 0.8f;
// The description moves down a little under the taller odds list.
constexpr float DESCRIPTION_Y = -42;
constexpr float ODDS_DESCRIPTION_Y = -60;

} // namespace

void UILobbyShopPopupMainView::SetParts(const Parts& parts_)
{
    _titleLabel = parts_.titleLabel;
    _descriptionLabel = parts_.descriptionLabel;
    _itemGrid = parts_.itemGrid;
    _priceView = parts_.priceView;
    _noButton = parts_.noButton;
    _yesButton = parts_.yesButton;
    _otherItemObject = parts_.otherItemObject;
    _otherItemTexture = parts_.otherItemTexture;
    _oddsLabel = parts_.oddsLabel;
}

// Builds one string with a line break before each entry, so the caption stands alone on the first
// line and an empty list gives just the caption. The entries keep the order they are given in.
std::string UILobbyShopPopupMainView::OddsText(const std::vector<RandomBoxRoll::Odds>& odds_)
{
    const RewardTable* rewards = TableManager::instance().rewardTable();
    std::string text = StringTable::Get(ODDS_CAPTION_STRING_ID);
    for (const RandomBoxRoll::Odds& odds : odds_)
    {
        std::string name;
        // NOTHING is tested before the lookup because it marks an empty draw and is not a reward
        // to search for in the table.
        const RewardTableInfo* reward = odds.rewardID != RandomBoxRoll::NOTHING && rewards != nullptr
                                            ? rewards->GetInfo(odds.rewardID)
                                            : nullptr;
        if (reward != nullptr)
        {
            // The reward's own description code makes the name, through a temporary
            // GameReward::Data that is dropped after each line.
            GameReward::Data data;
            data.SetData(reward);
            name = data.GetItemDescription();
        }
        else
            name = StringTable::Get(ODDS_NOTHING_STRING_ID);
        text += "\n" + name + "  " + std::to_string(odds.percent) + "%";
    }
    return text;
}

void UILobbyShopPopupMainView::_Initialize()
{
    _otherItemImageAdjustment = std::make_unique<ImageAdjustment>();
    _otherItemImageAdjustment->Initialize(_otherItemTexture.Get());
    for (UISimpleLabelView* view : {_priceView.Get(), _noButton.Get(), _yesButton.Get()})
        if (view != nullptr)
            view->Initialize();
    // The button is tested as well as its view, since a label view may come without one. The
    // handler captures this view directly, unlike the purchase answer, which goes through a
    // handle.
    if (UISimpleLabelView* no = _noButton.Get(); no != nullptr && no->button() != nullptr)
        no->button()->onClick().Add([this] { OnClickNo(); });
    if (UISimpleLabelView* yes = _yesButton.Get(); yes != nullptr && yes->button() != nullptr)
        yes->button()->onClick().Add([this] { OnClickYes(); });
    // The cells are found under the grid, not passed in Parts, and their order in this list
    // decides which reward each one shows.
    _itemViews.clear();
    if (engine::Object* grid = _itemGrid.Get())
        _itemViews = grid->GetComponentsInChildren<UIItemView>(true);
    for (UIItemView* item : _itemViews)
        item->Initialize();
    _shopData = nullptr;
    _isBuying = false;
}

// Undoes _Initialize: the cells are released before their list is cleared, since the list is the
// only way to reach them here. The image adjustment is tested first because it exists only after
// _Initialize.
void UILobbyShopPopupMainView::_UnInitialize()
{
    for (UISimpleLabelView* view : {_priceView.Get(), _noButton.Get(), _yesButton.Get()})
        if (view != nullptr)
            view->UnInitialize();
    for (UIItemView* item : _itemViews)
        item->UnInitialize();
    _itemViews.clear();
    if (_otherItemImageAdjustment)
        _otherItemImageAdjustment->UnInitialize();
    _otherItemImageAdjustment.reset();
    _shopData = nullptr;
}

// A null item is logged and changes nothing, so the popup keeps its previous item. Any other call
// replaces the item and makes the yes button usable again.
void UILobbyShopPopupMainView::ResetData(ShopData* shopData_)
{
    if (shopData_ == nullptr)
    {
        LogManager::LogError("UILobbyShopPopupMainView::ResetData shopData is null.");
        return;
    }
    _shopData = shopData_;
    _isBuying = false;
    const ShopTableInfo* row = shopData_->info;
    // The first reward slot decides the layout: -1 there means the item has no reward to list, so
    // its own picture is shown. A missing table row takes this path too, with an empty picture.
    if (row == nullptr || row->GetRewardID(0) == -1)
    {
        if (toolkit::TextureWidget* texture = _otherItemTexture.Get())
        {
            std::shared_ptr<engine::Texture> picture =
                row != nullptr ? ResourceManager::instance().FindAsset<engine::Texture>(row->resourceID())
                               : nullptr;
            // The size is worked out while picture still holds the texture, since the move below
            // empties it. Without a picture the widget keeps its old size.
            if (_otherItemImageAdjustment && picture)
            {
                const toolkit::Vector2 size = _otherItemImageAdjustment->GetResize(picture.get());
                texture->SetSize(size.x, size.y);
            }
            texture->SetTexture(std::move(picture));
        }
        if (engine::Object* grid = _itemGrid.Get())
            grid->SetActive(false);
        if (engine::Object* other = _otherItemObject.Get())
            other->SetActive(true);
    }
    else
    {
        const RewardTable* rewards = TableManager::instance().rewardTable();
        int shown = 0;
        for (std::size_t i = 0; i < _itemViews.size(); ++i)
        {
            UIItemView* item = _itemViews[i];
            // Cell i shows reward slot i, so slots past the number of cells are not drawn. A slot
            // of -1, or one with no table row, switches its cell off.
            const int rewardID = row->GetRewardID(static_cast<int>(i));
            const RewardTableInfo* reward =
                rewardID != -1 && rewards != nullptr ? rewards->GetInfo(rewardID) : nullptr;
            if (reward != nullptr)
            {
                item->OnActive();
                item->ResetData(reward);
                ++shown;
            }
            else
                item->OnDeactive();
        }
        // Runs after the loop because it needs the final count and the cells' active state.
        _LayoutItems(shown);
        if (engine::Object* grid = _itemGrid.Get())
            grid->SetActive(true);
        if (engine::Object* other = _otherItemObject.Get())
            other->SetActive(false);
    }
    OnRefresh();
}

// The shown rewards side by side, centred, in reward order.
void UILobbyShopPopupMainView::_LayoutItems(int shownCount_)
{
    // Counts shown cells only, so a switched-off cell leaves no gap. With slots 0 and 2 filled,
    // the count is 2 and the cells stand at -62 and 62.
    int slot = 0;
    for (UIItemView* item : _itemViews)
    {
        if (!item->IsActive())
            continue;
        // Three shown cells give (0 - 1) * 124 = -124, then 0, then 124; a single cell stands at
        // 0.
        const float x =
            (static_cast<float>(slot) - static_cast<float>(shownCount_ - 1) * 0.5f) * ITEM_CELL_WIDTH;
        item->GetObject().SetLocalPosition({x, 0, 0});
        ++slot;
    }
}

// Without an item or its table row nothing is touched, so the earlier texts stay.
void UILobbyShopPopupMainView::_OnRefresh()
{
    if (_shopData == nullptr || _shopData->info == nullptr)
        return;
    if (UISimpleLabelView* price = _priceView.Get())
    {
        price->SetText(_shopData->GetPriceName());
        price->SetValueText(_shopData->GetPrice());
        price->SetMainSpriteImageName(_shopData->GetPriceSpriteIconName());
    }
    if (toolkit::Label* title = _titleLabel.Get())
        title->SetText(StringTable::Get(_shopData->info->titleID()));
    if (toolkit::Label* description = _descriptionLabel.Get())
        description->SetText(StringTable::Get(_shopData->info->descriptionID()));
    if (UISimpleLabelView* yes = _yesButton.Get())
        yes->SetText(StringTable::Get(StringTable::ID::YES));
    if (UISimpleLabelView* no = _noButton.Get())
        no->SetText(StringTable::Get(StringTable::ID::NO));
    // A random box lists what it can give with its chances, its picture moved aside for them.
    const std::vector<RandomBoxRoll::Odds> odds = _shopData->GetRandomBoxOdds();
    // An empty odds list means the item is no random box; the label is then hidden and emptied, so
    // no odds from an earlier item remain.
    if (toolkit::Label* label = _oddsLabel.Get())
    {
        label->GetObject().SetActive(!odds.empty());
        label->SetText(odds.empty() ? std::string() : OddsText(odds));
    }
    // Both branches write position and scale, because the same popup shows other items later and
    // would otherwise keep the random box layout. Only x is replaced; y and z stay as placed.
    if (engine::Object* other = _otherItemObject.Get())
    {
        engine::Vector3 position = other->localPosition();
        position.x = odds.empty() ? 0.0f : ODDS_PICTURE_X;
        other->SetLocalPosition(position);
        const float scale = odds.empty() ? 1.0f : ODDS_PICTURE_SCALE;
        other->SetLocalScale({scale, scale, 1});
    }
    if (toolkit::Label* description = _descriptionLabel.Get())
    {
        engine::Vector3 position = description->GetObject().localPosition();
        position.y = odds.empty() ? DESCRIPTION_Y : ODDS_DESCRIPTION_Y;
        description->GetObject().SetLocalPosition(position);
    }
}

void UILobbyShopPopupMainView::OnClickNo()
{
    UILayerLobbyShopPopup::Close();
    SoundManager::instance().PlaySound(SoundTable::ID::NO);
}

void UILobbyShopPopupMainView::OnClickYes()
{
    if (_shopData == nullptr || _isBuying)
        return;
    // Set before the call, not after it: if the answer arrived during BuyItemProcess, setting it
    // afterwards would leave the popup marked as buying.
    _isBuying = true;
    // The answer may come after the popup is destroyed, so the callback holds a handle and not a
    // raw pointer.
    engine::Handle<UILobbyShopPopupMainView> self(this);
    ShopManager::instance().BuyItemProcess(_shopData,
                                           [self](ShopData* shopData_, BuyResultType result_)
                                           {
                                               // A living view closes its popup before the message;
                                               // with the view gone there is nothing to close, but
                                               // the player still learns the result.
                                               if (UILobbyShopPopupMainView* view = self.Get())
                                                   view->OnBuyResult(shopData_, result_);
                                               else
                                                   UILayerLobbyShopPopup::ShowBuyResult(result_);
                                           });
}

// Closes the popup whatever the result was, so another try starts from a newly opened one.
void UILobbyShopPopupMainView::OnBuyResult(ShopData* shopData_, BuyResultType result_)
{
    (void)shopData_;
    _isBuying = false;
    UILayerLobbyShopPopup::Close();
    UILayerLobbyShopPopup::ShowBuyResult(result_);
}

} // namespace mf
