/*
 * Fills one cell of the shop list from a ShopData and builds the price plate that the cell and the
 * buy popup use. The order is SetParts, Initialize, then SetView, which stores the item and
 * redraws through OnRefresh. The item is a plain pointer that the cell does not own, and it must
 * outlive the cell's use of it. Each widget is fetched through its handle and tested, so a cell
 * with some parts unset still draws the rest.
 */
#include "lobby/UILobbyShopItemView.h"

#include "app/ResourceManager.h"
#include "engine/core/Object.h"
#include "shop/ShopData.h"
#include "tables/RewardTables.h"
#include "tables/StringTable.h"
#include "ui/UIBuilder.h"
#include "ui/UISimpleLabelView.h"

namespace mf
{

// Returns null when the plate's object cannot be made. The returned view has its parts but is not
// initialised here; the view that receives it does that in its own Initialize.
UISimpleLabelView* UILobbyShopItemView::CreatePriceView(engine::Object* parent_,
                                                        const engine::Vector3& position_, float width_)
{
    engine::Object* object = UIBuilder::Object("PriceView", parent_, position_);
    if (object == nullptr)
        return nullptr;
    toolkit::Sprite* plate =
        UIBuilder::Sprite(*object, "common_slot", width_, 60, toolkit::SpriteType::SLICED, UIColors::INK);
    plate->SetDepth(5);
    // Children are placed by their centres from the plate's middle: at width 200 the icon's centre
    // is -100 + 34 = -66, so it covers -88 to -44.
    toolkit::Sprite* icon = UIBuilder::Sprite(*UIBuilder::Object("Icon", object, {-width_ / 2 + 34, 0, 0}),
                                              "Icon_Menu_Gem", 44, 44, toolkit::SpriteType::SIMPLE);
    icon->SetDepth(6);
    // The name runs to the plate's end: a cash item's "Test purchase" or "Not on sale" stands alone,
    // and a currency's short name leaves the value its room.
    const float nameWidth = width_ - 72;
    // At width 200 the name is 128 wide and centred at 28, so it covers -36 to 92, starting 8
    // after the icon and ending 8 before the plate's edge.
    toolkit::Label* name =
        UIBuilder::Label(*UIBuilder::Object("Name", object, {-width_ / 2 + 64 + nameWidth / 2, 0, 0}), "", 20,
                         nameWidth, 30, UIColors::CREAM);
    name->SetAlignment(toolkit::Alignment::LEFT);
    name->SetMultiLine(false);
    name->SetDepth(6);
    toolkit::Label* value = UIBuilder::Label(
        *UIBuilder::Object("Value", object, {width_ / 2 - 16 - 50, 0, 0}), "", 28, 100, 36, UIColors::GOLD);
    value->SetAlignment(toolkit::Alignment::RIGHT);
    value->SetMultiLine(false);
    value->SetDepth(6);
    auto* view = object->AddComponent<UISimpleLabelView>();
    UISimpleLabelView::Parts parts;
    parts.label = name;
    parts.valueLabel = value;
    parts.mainSprite = icon;
    view->SetParts(parts);
    return view;
}

void UILobbyShopItemView::SetParts(const Parts& parts_)
{
    _titleLabel = parts_.titleLabel;
    _itemTexture = parts_.itemTexture;
    _priceView = parts_.priceView;
    _soldOutTexture = parts_.soldOutTexture;
    _mainWidget = parts_.mainWidget;
}

// Needs SetParts first, because the image adjustment is bound to the texture widget held at this
// moment.
void UILobbyShopItemView::Initialize()
{
    UIViewBase::Initialize();
    if (UISimpleLabelView* price = _priceView.Get())
        price->Initialize();
    _itemImageAdjustment = std::make_unique<ImageAdjustment>();
    _itemImageAdjustment->Initialize(_itemTexture.Get());
}

void UILobbyShopItemView::UnInitialize()
{
    UIViewBase::UnInitialize();
    if (_itemImageAdjustment)
        _itemImageAdjustment->UnInitialize();
    _itemImageAdjustment.reset();
    // With no item, a later OnRefresh returns at once instead of reading an item that may be gone.
    shopData = nullptr;
}

// A null item is ignored, so the cell keeps showing the one it had.
void UILobbyShopItemView::SetView(ShopData* item_)
{
    if (item_ == nullptr)
        return;
    shopData = item_;
    OnRefresh();
}

void UILobbyShopItemView::OnRefresh()
{
    if (shopData == nullptr || shopData->info == nullptr)
        return;
    const ShopTableInfo& row = *shopData->info;
    if (toolkit::TextureWidget* texture = _itemTexture.Get())
    {
        std::shared_ptr<engine::Texture> picture =
            ResourceManager::instance().FindAsset<engine::Texture>(row.resourceID());
        if (_itemImageAdjustment && picture)
        {
            const toolkit::Vector2 size = _itemImageAdjustment->GetResize(picture.get());
            texture->SetSize(size.x, size.y);
        }
        // Must come before the move below, which leaves picture null; tested afterwards, it would
        // hide every picture.
        texture->GetObject().SetActive(picture != nullptr);
        texture->SetTexture(std::move(picture));
    }
    if (UISimpleLabelView* price = _priceView.Get())
    {
        price->SetText(shopData->GetPriceName());
        price->SetValueText(shopData->GetPrice());
        price->SetMainSpriteImageName(shopData->GetPriceSpriteIconName());
    }
    if (toolkit::Label* title = _titleLabel.Get())
        title->SetText(StringTable::Get(row.titleID()));
    // Set on each refresh, both on and off, so a cell that goes from a bought once-only item to
    // another one loses the cover.
    if (toolkit::Widget* soldOut = _soldOutTexture.Get())
        soldOut->GetObject().SetActive(row.buyCountType() == ShopBuyCountType::ONCE && shopData->purchase);
}

bool UILobbyShopItemView::IsSoldOutShown() const
{
    const toolkit::Widget* soldOut = _soldOutTexture.Get();
    return soldOut != nullptr && soldOut->GetObject().activeSelf();
}

float UILobbyShopItemView::GetWidth() const
{
    // Without a main widget the cell reports a size of 0, here and in GetHeight.
    const toolkit::Widget* widget = _mainWidget.Get();
    return widget != nullptr ? widget->width() : 0.0f;
}

float UILobbyShopItemView::GetHeight() const
{
    const toolkit::Widget* widget = _mainWidget.Get();
    return widget != nullptr ? widget->height() : 0.0f;
}

} // namespace mf
