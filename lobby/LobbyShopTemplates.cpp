// The list items of the shop and mail menus, built in code and registered under their resource
// paths.

#include "battle/view/UILayerGameResult.h"
#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "lobby/UILayerLobbyShop.h"
#include "lobby/UILobbyMailItemView.h"
#include "lobby/UILobbyShopItemView.h"
#include "ui/UIBuilder.h"
#include "ui/UISimpleLabelView.h"

namespace mf
{

namespace
{

// Positions and most widths below are derived from these sizes. The slot, the picture, the
// description and the receive button have fixed sizes and do not follow a change here.
constexpr float SHOP_ITEM_WIDTH = 250;
constexpr float SHOP_ITEM_HEIGHT = 420;
constexpr float MAIL_ITEM_WIDTH = 940;
constexpr float MAIL_ITEM_HEIGHT = 128;

// Builds one shop card around its centre, with depths from 1 for the card up to 9 for the sold-out
// ribbon. Returns null when the root object cannot be created.
engine::Object* BuildShopItem(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("ShopItem", parent_);
    if (object == nullptr)
        return nullptr;
    toolkit::Sprite* card = UIBuilder::Sprite(*object, "common_panel", SHOP_ITEM_WIDTH, SHOP_ITEM_HEIGHT);
    card->SetRaycastTarget(true);
    card->SetDepth(1);
    // Half the height is 210, so the header sits at y 166 and covers 136 to 196, which leaves 14
    // to the card's upper edge. The title shares that centre, one depth higher.
    toolkit::Sprite* header =
        UIBuilder::Sprite(*UIBuilder::Object("Header", object, {0, SHOP_ITEM_HEIGHT / 2 - 44, 0}), "Btn_Teal",
                          SHOP_ITEM_WIDTH - 24, 60);
    header->SetDepth(2);
    toolkit::Label* title =
        UIBuilder::Label(*UIBuilder::Object("Title", object, {0, SHOP_ITEM_HEIGHT / 2 - 44, 0}), "", 24,
                         SHOP_ITEM_WIDTH - 40, 40, UIColors::WHITE);
    title->SetAlignment(toolkit::Alignment::CENTER);
    title->SetMultiLine(false);
    // A long title is shrunk to fit its 210 by 40 box on a single line, rather than running past
    // the header.
    title->SetOverflow(toolkit::Overflow::SHRINK_CONTENT);
    title->SetDepth(3);

    // The 210 square centred on y 20 reaches from -85 to 125, which leaves 11 under the header.
    // The picture inside is 190, so a border of 10 shows all round.
    engine::Object* slot = UIBuilder::Object("Slot", object, {0, 20, 0});
    UIBuilder::Sprite(*slot, "common_slot", 210, 210, toolkit::SpriteType::SLICED, UIColors::CREAM)
        ->SetDepth(2);
    toolkit::TextureWidget* picture =
        UIBuilder::Rect(*UIBuilder::Object("Picture", slot), 190, 190, UIColors::WHITE);
    picture->SetDepth(3);

    // The price is centred at y -154, 56 above the lower edge, and is 220 wide.
    UISimpleLabelView* price = UILobbyShopItemView::CreatePriceView(
        object, {0, -SHOP_ITEM_HEIGHT / 2 + 56, 0}, SHOP_ITEM_WIDTH - 30);

    // Sold out: the card greyed over, with a ribbon across it.
    engine::Object* soldOut = UIBuilder::Object("SoldOut", object);
    // Leaves 4 of the card free on each side, and at alpha 170 of 255 the item still shows
    // through. Depth 8 puts it over the header, title, slot and picture.
    toolkit::TextureWidget* cover =
        UIBuilder::Rect(*soldOut, SHOP_ITEM_WIDTH - 8, SHOP_ITEM_HEIGHT - 8, {43, 33, 64, 170});
    cover->SetDepth(8);
    // A child of the cover's object, so switching that one object shows or hides both. It starts
    // hidden.
    engine::Object* ribbon = UIBuilder::Object("Ribbon", soldOut, {0, 20, 0});
    UIBuilder::Sprite(*ribbon, "Btn_Coral", SHOP_ITEM_WIDTH - 10, 48)->SetDepth(9);
    soldOut->SetActive(false);

    auto* view = object->AddComponent<UILobbyShopItemView>();
    UILobbyShopItemView::Parts parts;
    parts.titleLabel = title;
    parts.itemTexture = picture;
    parts.priceView = price;
    parts.soldOutTexture = cover;
    parts.mainWidget = card;
    view->SetParts(parts);
    return object;
}

// Lays out one mail row from left to right: the item, the text and the receive button. Returns
// null when the root object cannot be created.
engine::Object* BuildMailItem(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("MailItem", parent_);
    if (object == nullptr)
        return nullptr;
    toolkit::Sprite* row = UIBuilder::Sprite(*object, "common_panel", MAIL_ITEM_WIDTH, MAIL_ITEM_HEIGHT);
    row->SetDepth(1);
    UIItemView* item = UIItemView::Create(object);
    // A little smaller than in the result screen, so its amount stays inside the row.
    item->GetObject().SetLocalPosition({-MAIL_ITEM_WIDTH / 2 + 84, 14, 0});
    item->GetObject().SetLocalScale({0.85f, 0.85f, 1});
    // 540 wide around x -40, the text covers -310 to 230 and ends 10 short of the receive button.
    toolkit::Label* description = UIBuilder::Label(*UIBuilder::Object("Description", object, {-40, 0, 0}), "",
                                                   28, 540, 90, UIColors::INK);
    description->SetAlignment(toolkit::Alignment::LEFT);
    description->SetDepth(3);
    // Centred at x 340 and 200 wide, the button covers 240 to 440 and leaves 30 to the row's right
    // edge.
    UISimpleLabelView* receive =
        UIBuilder::Button(object, "Receive", "", {MAIL_ITEM_WIDTH / 2 - 130, 0, 0}, 200, 76, UIColors::TEAL);
    receive->mainSprite()->SetDepth(3);
    receive->label()->SetDepth(4);
    receive->label()->SetColor(UIColors::WHITE);

    auto* view = object->AddComponent<UILobbyMailItemView>();
    // Filled by position, so this order has to match the order in which the view's parts are
    // declared.
    view->SetParts({item, description, receive, row});
    return object;
}

} // namespace

void RegisterLobbyShopTemplates(engine::Assets& assets_)
{
    assets_.RegisterTemplate("Prefabs/Lobby/ShopItem", &BuildShopItem);
    assets_.RegisterTemplate("Prefabs/Lobby/MailItem", &BuildMailItem);
}

} // namespace mf
