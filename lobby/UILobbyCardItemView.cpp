/*
 * Wraps a home card drawing as a reusable list item: Build assembles it once, the owner writes
 * cardData and selectCard, and OnRefresh passes both on to the inner card.
 */
#include "lobby/UILobbyCardItemView.h"

#include "engine/core/Object.h"
#include "ui/UIBuilder.h"

namespace mf
{

engine::Object* UILobbyCardItemView::Build(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("LobbyCard", parent_);
    if (object == nullptr)
        return nullptr;
    // An invisible tap target over the whole card, so a tap anywhere on it chooses it.
    toolkit::TextureWidget* hit = UIBuilder::Rect(*object, WIDTH, HEIGHT, {255, 255, 255, 0});
    hit->SetRaycastTarget(true);
    hit->SetDepth(20);
    auto* view = object->AddComponent<UILobbyCardItemView>();
    UILobbyHomeCardView* card = UILobbyHomeCardView::Create(object, {0, 0, 0});
    // Scale the drawing alone: WIDTH and HEIGHT already include SCALE, so scaling the outer object
    // too would shrink the tap target twice.
    if (card != nullptr)
        card->GetObject().SetLocalScale({SCALE, SCALE, 1});
    view->_cardView = card;
    return object;
}

void UILobbyCardItemView::Initialize()
{
    UIViewBase::Initialize();
    if (UILobbyHomeCardView* card = _cardView.Get())
        card->Initialize();
}

void UILobbyCardItemView::UnInitialize()
{
    if (UILobbyHomeCardView* card = _cardView.Get())
        card->UnInitialize();
    // Forget both cards without deleting them, so a recycled item holds no pointer from its last
    // use.
    cardData = nullptr;
    selectCard = nullptr;
    UIViewBase::UnInitialize();
}

void UILobbyCardItemView::OnRefresh()
{
    if (UILobbyHomeCardView* card = _cardView.Get())
        card->ChangeView(cardData, selectCard);
}

} // namespace mf
