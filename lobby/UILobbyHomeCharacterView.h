/*
 * Holds the showcase's child views as handles and the shown card as a plain pointer. Create must
 * come first, since it fills the handles, and ResetData then supplies the card; until that happens
 * a refresh does nothing.
 */
#pragma once
// The home screen's showcase: one character's card, name, job icon and its six stat rows.

#include "engine/core/Handle.h"
#include "lobby/UILobbyCharacterCardView.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/BaseView.h"
#include "ui/UICharacterStatView.h"

#include <array>

namespace mf
{

class CardData;

class UILobbyHomeCharacterView final : public BaseView
{
public:
    // Sizes the row array and bounds the loops that build and fill it; the index is cast to the
    // stat type, so the count has to match the stats shown.
    static constexpr int STAT_VIEW_COUNT = 6;

    static UILobbyHomeCharacterView* Create(engine::Object* parent_, const engine::Vector3& position_);

    // Shows card_ (grade 1 stats, nothing selected) and refreshes.
    void ResetData(const CardData* card_);
    const CardData* cardData() const { return _cardData; }

    UILobbyCharacterCardView* characterCardView() const { return _characterCardView.Get(); }
    // at() throws std::out_of_range for an index outside 0 to 5.
    UICharacterStatView* statView(int index_) const { return _statViews.at(index_).Get(); }
    toolkit::Label* characterNameLabel() const { return _characterNameLabel.Get(); }
    toolkit::Sprite* jobIconSprite() const { return _jobIconSprite.Get(); }

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnRefresh() override;

private:
    engine::Handle<UILobbyCharacterCardView> _characterCardView;
    std::array<engine::Handle<UICharacterStatView>, STAT_VIEW_COUNT> _statViews;
    engine::Handle<toolkit::Label> _characterNameLabel;
    engine::Handle<toolkit::Sprite> _jobIconSprite;
    // Not owned: the card has to outlive its use here, until another ResetData or _UnInitialize
    // replaces the pointer.
    const CardData* _cardData = nullptr;
};

} // namespace mf
