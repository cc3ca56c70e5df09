#pragma once
// One character of the deck screen's card list: the lobby card drawing, scaled down, on a tap
// target that the recycling list reuses for any card.

#include "engine/core/Handle.h"
#include "lobby/UILobbyHomeCardView.h"
#include "ui/UIViewBase.h"

namespace mf
{

class CardData;

class UILobbyCardItemView final : public UIViewBase
{
public:
    static constexpr float SCALE = 0.62f;
    static constexpr float WIDTH = UILobbyHomeCardView::WIDTH * SCALE + 14;
    static constexpr float HEIGHT = UILobbyHomeCardView::HEIGHT * SCALE + 14;

    // The list item template (resource 11001).
    static engine::Object* Build(engine::Object* parent_);

    void Initialize() override;
    void UnInitialize() override;
    void OnRefresh();

    float GetWidth() const override { return WIDTH; }
    float GetHeight() const override { return HEIGHT; }

    UILobbyHomeCardView* cardView() const { return _cardView.Get(); }

    const CardData* cardData = nullptr;
    // The card the screen has chosen; the item with the same card shows the selection mark.
    const CardData* selectCard = nullptr;

private:
    engine::Handle<UILobbyHomeCardView> _cardView;
};

} // namespace mf
