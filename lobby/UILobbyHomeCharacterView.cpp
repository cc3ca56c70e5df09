/*
 * Lays out the showcase panel and passes one card on to its child views. Create builds the
 * nameplate, the card picture and a column of stat rows; Initialize and UnInitialize are forwarded
 * to the card and the rows. ResetData is the way in for a new card: it hands the card to the
 * children first and then refreshes, which also fills the nameplate's name and job icon.
 */
#include "lobby/UILobbyHomeCharacterView.h"

#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "engine/core/Object.h"
#include "tables/AITables.h"
#include "tables/CharacterCardTable.h"
#include "tables/StringTable.h"
#include "ui/UIBuilder.h"

namespace mf
{

UILobbyHomeCharacterView* UILobbyHomeCharacterView::Create(engine::Object* parent_,
                                                           const engine::Vector3& position_)
{
    engine::Object* object = UIBuilder::Object("CharacterView", parent_, position_);
    if (object == nullptr)
        return nullptr;
    auto* view = object->AddComponent<UILobbyHomeCharacterView>();
    UIBuilder::Sprite(*object, "common_panel", 720, 500, toolkit::SpriteType::SLICED, {255, 244, 214, 235});

    // Wide enough for the longest names ("Sanadora de Conchas") at nearly their full size.
    engine::Object* nameplate = UIBuilder::Object("NamePlate", object, {-186, 206, 0});
    UIBuilder::Sprite(*nameplate, "common_banner", 320, 56, toolkit::SpriteType::SLICED, UIColors::SEA)
        ->SetDepth(1);
    view->_jobIconSprite = UIBuilder::Sprite(*UIBuilder::Object("JobIcon", nameplate, {-132, 0, 0}),
                                             "Icon_DeckName_Dealer", 44, 44, toolkit::SpriteType::SIMPLE);
    view->_jobIconSprite->SetDepth(2);
    view->_characterNameLabel =
        UIBuilder::Label(*UIBuilder::Object("Name", nameplate, {20, 0, 0}), "", 28, 250, 44, UIColors::CREAM);
    view->_characterNameLabel->SetDepth(2);

    view->_characterCardView = UILobbyCharacterCardView::Create(object, {-200, -30, 0});

    // Four number rows, then the move and attack patterns in taller rows, all inside the panel's
    // 500 units with room for its border.
    const float x = 150;
    // y runs down the column as the top edge of the next row, and each row is placed by its
    // centre. The first row, 54 high, is centred at 159 and the next one starts at 126, after a
    // gap of 6. The last row, 88 high, is centred at -192 and ends at -236, 14 units above the
    // panel's lower edge.
    float y = 186;
    for (int i = 0; i < STAT_VIEW_COUNT; ++i)
    {
        // The row's index is also the stat type it gets in ResetData, so the tall rows must stay
        // at the indices of the two pattern stats.
        const bool isPattern = i >= 4;
        const float height = isPattern ? 88 : 54;
        y -= height / 2;
        view->_statViews[i] = UICharacterStatView::CreateHomeRow(object, {x, y, 0}, height);
        y -= height / 2 + 6;
    }
    return view;
}

void UILobbyHomeCharacterView::_Initialize()
{
    if (UILobbyCharacterCardView* card = _characterCardView.Get())
        card->Initialize();
    for (const auto& stat : _statViews)
        if (UICharacterStatView* view = stat.Get())
            view->Initialize();
}

void UILobbyHomeCharacterView::_UnInitialize()
{
    if (UILobbyCharacterCardView* card = _characterCardView.Get())
        card->UnInitialize();
    for (const auto& stat : _statViews)
        if (UICharacterStatView* view = stat.Get())
            view->UnInitialize();
    // With the card dropped, a later refresh returns early and does not touch a card that may be
    // gone.
    _cardData = nullptr;
}

void UILobbyHomeCharacterView::ResetData(const CardData* card_)
{
    _cardData = card_;
    for (int i = 0; i < STAT_VIEW_COUNT; ++i)
        if (UICharacterStatView* view = _statViews[i].Get())
            view->ResetData(1, card_, static_cast<UICharacterStatView::CharacterStatViewType>(i));
    // The null second argument is the selected card: the showcase marks none.
    if (UILobbyCharacterCardView* card = _characterCardView.Get())
        card->ChangeView(card_, nullptr);
    OnRefresh();
}

void UILobbyHomeCharacterView::_OnRefresh()
{
    const CardData* card = _cardData;
    // Without a card or its table row nothing is redrawn, so the previous character's name and
    // icon stay on screen.
    if (card == nullptr || card->cardInfo() == nullptr)
        return;
    for (const auto& stat : _statViews)
        if (UICharacterStatView* view = stat.Get())
            view->OnRefresh();
    if (UILobbyCharacterCardView* view = _characterCardView.Get())
        view->OnRefresh();
    if (toolkit::Label* name = _characterNameLabel.Get())
        name->SetText(StringTable::Get(card->cardInfo()->nameID()));
    if (toolkit::Sprite* job = _jobIconSprite.Get())
    {
        const CardGroupData* group = card->cardGroupData();
        // The group's job type comes first, then the one in the card's attack table row; with
        // neither it is NONE.
        const AIJobType jobType = group != nullptr               ? group->GetJobType()
                                  : card->aiAtkInfo() != nullptr ? card->aiAtkInfo()->jobType()
                                                                 : AIJobType::NONE;
        const std::string_view sprite = AIJobUtil::GetLobbyIconSpriteName(jobType);
        // A job type without a lobby icon yields an empty name, and the icon is hidden rather than
        // left showing the last job.
        job->GetObject().SetActive(!sprite.empty());
        if (!sprite.empty())
            job->SetSpriteName(std::string(sprite));
    }
}

} // namespace mf
