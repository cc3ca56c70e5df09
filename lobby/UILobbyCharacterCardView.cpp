/*
 * Draws one character card, either at full size or scaled down as a list item, and fills it from a
 * CardData. Create and BuildListItem differ in the outer object but share _BuildCard, which makes
 * the sprites, plates and lock once. ChangeView stores the card and the selection, then OnRefresh
 * reads the table info for portrait, cost and rarity, and the card group for level, pieces,
 * equipped mark and lock. Initialize and UnInitialize bracket each use and pass the call on to the
 * four plates.
 */
#include "lobby/UILobbyCharacterCardView.h"

#include "app/ResourceManager.h"
#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "engine/core/Object.h"
#include "tables/CharacterCardTable.h"
#include "tables/StringTable.h"
#include "ui/UIBuilder.h"
#include "ui/UIData.h"
#include "user/UserManager.h"

namespace mf
{

namespace
{

// How much smaller than the frame the pieces under its rounded corners are.
constexpr float FRAME_INSET = 14;
// A caption on a small plate: the caption is the view's label, the number its value label.
UISimpleLabelView* Plate(engine::Object* parent_, const std::string& name_, const engine::Vector3& position_,
                         float width_, engine::Color color_, bool hasCaption_)
{
    engine::Object* object = UIBuilder::Object(name_, parent_, position_);
    toolkit::Sprite* plate =
        UIBuilder::Sprite(*object, "common_slot", width_, 36, toolkit::SpriteType::SLICED, color_);
    plate->SetDepth(4);
    UISimpleLabelView::Parts parts;
    parts.mainSprite = plate;
    // With a caption the plate is split in half. The 130 wide level plate gives a 57 wide caption
    // centred at -28.5 and a 57 wide value centred at 32.5. Without one the value is centred on
    // the plate and takes its width less 8, such as 36 of the cost plate's 44.
    const float captionWidth = hasCaption_ ? width_ * 0.5f : 0;
    if (hasCaption_)
    {
        parts.label = UIBuilder::Label(*UIBuilder::Object("Caption", object, {-width_ * 0.25f + 4, 0, 0}), "",
                                       18, captionWidth - 8, 28, UIColors::CREAM);
        parts.label->SetDepth(5);
    }
    parts.valueLabel = UIBuilder::Label(*UIBuilder::Object("Value", object, {captionWidth * 0.5f, 0, 0}), "",
                                        22, width_ - captionWidth - 8, 30, UIColors::WHITE);
    parts.valueLabel->SetAlignment(toolkit::Alignment::CENTER);
    parts.valueLabel->SetDepth(5);
    auto* view = object->AddComponent<UISimpleLabelView>();
    view->SetParts(parts);
    return view;
}
} // namespace

UILobbyCharacterCardView* UILobbyCharacterCardView::Create(engine::Object* parent_,
                                                           const engine::Vector3& position_)
{
    engine::Object* object = UIBuilder::Object("CharacterCardView", parent_, position_);
    if (object == nullptr)
        return nullptr;
    auto* view = object->AddComponent<UILobbyCharacterCardView>();
    _BuildCard(*view, *object);
    return view;
}

engine::Object* UILobbyCharacterCardView::BuildListItem(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("LobbyCard", parent_);
    if (object == nullptr)
        return nullptr;
    // An invisible tap target over the whole card, so a tap anywhere on it chooses it.
    toolkit::TextureWidget* hit = UIBuilder::Rect(*object, ITEM_WIDTH, ITEM_HEIGHT, {255, 255, 255, 0});
    hit->SetRaycastTarget(true);
    hit->SetDepth(20);
    auto* view = object->AddComponent<UILobbyCharacterCardView>();
    // The list item reports its scaled size with the margin, 220 * 0.62 + 14 = 150.4 by 300 * 0.62
    // + 14 = 200; a card from Create keeps the full size defaults.
    view->_width = ITEM_WIDTH;
    view->_height = ITEM_HEIGHT;
    // The scale sits on this child, so the outer object and its tap target stay at scale 1 and
    // match the size reported above.
    engine::Object* drawing = UIBuilder::Object("CharacterCardView", object);
    drawing->SetLocalScale({ITEM_SCALE, ITEM_SCALE, 1});
    _BuildCard(*view, *drawing);
    return object;
}

void UILobbyCharacterCardView::_BuildCard(UILobbyCharacterCardView& view_, engine::Object& drawing_)
{
    engine::Object* object = &drawing_;
    UILobbyCharacterCardView* view = &view_;
    // The background and the lock's dim keep inside the frame's rounded corners.
    view->_bgSprite = UIBuilder::Sprite(*object, "Card_Bronz_BG", WIDTH - FRAME_INSET, HEIGHT - FRAME_INSET);
    view->_characterTexture = UIBuilder::Rect(*UIBuilder::Object("Character", object, {0, 10, 0}), WIDTH - 36,
                                              HEIGHT - 90, UIColors::WHITE);
    view->_characterTexture->SetDepth(1);
    view->_frameSprite =
        UIBuilder::Sprite(*UIBuilder::Object("Frame", object), "Card_Bronz_Edge", WIDTH, HEIGHT);
    view->_frameSprite->SetDepth(2);
    view->_rareSprite =
        UIBuilder::Sprite(*UIBuilder::Object("Rare", object),
                          std::string(UIData::CHARACTER_UNIQUE_SPRITE_NAME), WIDTH + 16, HEIGHT + 16);
    view->_rareSprite->SetDepth(3);
    // 12 units larger than the frame on each side and at depth 0, so the card covers its middle
    // and a gold rim remains. The rarity outline sticks out by only 8, which leaves the rim
    // visible around it.
    view->_selectSprite = UIBuilder::Sprite(*UIBuilder::Object("Select", object), "common_slot", WIDTH + 24,
                                            HEIGHT + 24, toolkit::SpriteType::SLICED, UIColors::GOLD);
    view->_selectSprite->SetDepth(0);

    // Level and cost share the top row at y 124: level spans x -101 to 29 and cost 58 to 102,
    // inside the card's half width of 110. Widening either one means checking that gap.
    view->_levelView = Plate(object, "Level", {-36, HEIGHT / 2 - 26, 0}, 130, UIColors::SEA, true);
    view->_costView = Plate(object, "Cost", {WIDTH / 2 - 30, HEIGHT / 2 - 26, 0}, 44, UIColors::CORAL, false);
    view->_cardCountView = Plate(object, "Count", {0, -HEIGHT / 2 + 28, 0}, WIDTH - 40, UIColors::INK, false);
    view->_equipView = Plate(object, "Equip", {0, -HEIGHT / 2 + 70, 0}, 140, UIColors::TEAL, true);
    // Plate made the caption for the left half. This plate never gets a value text, so the caption
    // can take 132 of its 140 units.
    if (toolkit::Label* caption = view->_equipView->label())
    {
        // The equipped mark is one caption across the plate.
        caption->SetSize(132, 28);
        caption->GetObject().SetLocalPosition({0, 0, 0});
        caption->SetAlignment(toolkit::Alignment::CENTER);
    }

    engine::Object* lock = UIBuilder::Object("Lock", object);
    // Depth 6 puts the dim over the plates and their texts at 4 and 5, and the question mark at 7
    // stays readable on top.
    UIBuilder::Sprite(*lock, "common_slot", WIDTH - FRAME_INSET, HEIGHT - FRAME_INSET,
                      toolkit::SpriteType::SLICED, UIColors::DIM)
        ->SetDepth(6);
    UIBuilder::Label(*UIBuilder::Object("Mark", lock), "?", 96, 120, 120, UIColors::CREAM)->SetDepth(7);
    view->_lockObj = lock;
    view->_testLabel = UIBuilder::Label(*UIBuilder::Object("Test", object, {0, 0, 0}), "", 16, WIDTH, 20);
}

void UILobbyCharacterCardView::Initialize()
{
    UIViewBase::Initialize();
    // Bind the portrait widget first, since OnRefresh asks this helper for the picture's size.
    _characterImageAdjustment.Initialize(_characterTexture.Get());
    if (toolkit::Label* test = _testLabel.Get())
        test->SetText("");
    for (UISimpleLabelView* view :
         {_levelView.Get(), _cardCountView.Get(), _costView.Get(), _equipView.Get()})
        if (view != nullptr)
            view->Initialize();
}

void UILobbyCharacterCardView::UnInitialize()
{
    _characterImageAdjustment.UnInitialize();
    // Take the portrait off, so a reused item doesn't carry the last character's picture into its
    // next use.
    if (toolkit::TextureWidget* texture = _characterTexture.Get())
        texture->SetTexture(nullptr);
    for (UISimpleLabelView* view :
         {_levelView.Get(), _cardCountView.Get(), _costView.Get(), _equipView.Get()})
        if (view != nullptr)
            view->UnInitialize();
    cardData = nullptr;
    _selectCard = nullptr;
    UIViewBase::UnInitialize();
}

void UILobbyCharacterCardView::ChangeView(const CardData* card_, const CardData* selectCard_)
{
    // Both pointers are set before the refresh, because the selection mark depends on comparing
    // them.
    cardData = card_;
    _selectCard = selectCard_;
    OnRefresh();
}

void UILobbyCharacterCardView::OnRefresh()
{
    const CardData* card = cardData;
    const CharacterCardTableInfo* info = card != nullptr ? card->cardInfo() : nullptr;
    // Without a card or its table info there is nothing to draw, and the widgets keep what they
    // showed before.
    if (info == nullptr)
        return;
    // The group may be null. The card then counts as level 1 with "0 / 0" pieces, not equipped,
    // and locked.
    const CardGroupData* group = card->cardGroupData();

    if (toolkit::TextureWidget* texture = _characterTexture.Get())
    {
        std::shared_ptr<engine::Texture> picture =
            ResourceManager::instance().FindAsset<engine::Texture>(info->resourceID());
        texture->SetTexture(picture);
        const toolkit::Vector2 size = _characterImageAdjustment.GetResize(picture.get());
        // A size with a zero or negative side is ignored, and the widget keeps the size it had.
        if (size.x > 0 && size.y > 0)
            texture->SetSize(size.x, size.y);
    }
    // An empty name keeps the current sprite, which on a newly built card is the bronze one from
    // _BuildCard. The frame below follows the same rule.
    if (toolkit::Sprite* bg = _bgSprite.Get(); bg != nullptr && !card->GetCardBgSpriteName().empty())
        bg->SetSpriteName(std::string(card->GetCardBgSpriteName()));
    if (toolkit::Sprite* frame = _frameSprite.Get();
        frame != nullptr && !card->GetCardGradeSpriteName().empty())
        frame->SetSpriteName(std::string(card->GetCardGradeSpriteName()));

    if (UISimpleLabelView* level = _levelView.Get())
    {
        level->SetText(StringTable::Get(LEVEL_STRING_ID));
        // The builder is a member reused by each refresh: without the clear, level 3 after level
        // 12 would read "123". The amount and cost builders need it for the same reason.
        _levelSBB.Clear();
        _levelSBB.Append(group != nullptr ? group->level() : 1);
        level->SetValueText(_levelSBB.bindedString());
    }
    if (UISimpleLabelView* count = _cardCountView.Get())
    {
        _amountSBB.Clear();
        // Owned pieces against those needed for the next level: 7 of 20 reads "7 / 20".
        _amountSBB.Append(group != nullptr ? group->pieceAmount() : 0)
            .Append(" / ")
            .Append(group != nullptr ? group->GetLevelUpAmount() : 0);
        count->SetValueText(_amountSBB.bindedString());
    }
    if (toolkit::Sprite* select = _selectSprite.Get())
        select->GetObject().SetActive(_selectCard != nullptr && _selectCard == card);
    if (UISimpleLabelView* equip = _equipView.Get())
    {
        equip->GetObject().SetActive(group != nullptr && group->isEquip());
        equip->SetText(StringTable::Get(EQUIP_STRING_ID));
    }
    if (UISimpleLabelView* cost = _costView.Get())
    {
        _costSBB.Clear();
        // The cost comes from the table info, not the group, so a card without a group shows it as
        // well.
        _costSBB.Append(info->cost());
        cost->SetValueText(_costSBB.bindedString());
    }
    if (toolkit::Sprite* rare = _rareSprite.Get())
    {
        // Level 1 has no outline. Levels 2 and 3 activate the sprite again before naming it,
        // because an earlier card in this view may have switched it off.
        switch (info->rareLevel())
        {
        case 1:
            rare->GetObject().SetActive(false);
            break;
        case 2:
            rare->GetObject().SetActive(true);
            rare->SetSpriteName(std::string(UIData::CHARACTER_UNIQUE_SPRITE_NAME));
            break;
        case 3:
            rare->GetObject().SetActive(true);
            rare->SetSpriteName(std::string(UIData::CHARACTER_RARE_SPRITE_NAME));
            break;
        default:
            break;
        }
    }
    // A group alone is not enough to unlock the card: it can exist for a character that isn't
    // owned yet.
    if (engine::Object* lock = _lockObj.Get())
        lock->SetActive(group == nullptr || !group->isOwned());
}

} // namespace mf
