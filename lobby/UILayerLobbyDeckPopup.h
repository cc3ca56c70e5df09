#pragma once
// The level-up popup over the deck menu: one character at its three grades side by side, levelled
// up in two taps (the first shows the gains, the second spends the pieces).

#include "engine/core/Handle.h"
#include "lobby/UILobbyCharacterCardView.h"
#include "lobby/UILobbyDeckLevelUp.h"
#include "toolkit/Button.h"
#include "ui/BaseView.h"
#include "ui/UICharacterStatView.h"
#include "ui/UILayerAbstract.h"
#include "ui/UISimpleLabelView.h"

#include <array>
#include <functional>

namespace engine
{
class Object;
}

namespace mf
{

class CardData;

class UILobbyDeckPopupCharacterView final : public BaseView
{
public:
    static constexpr int GRADE_COUNT = 3;
    static constexpr int STAT_VIEW_COUNT = UICharacterStatView::NUMBER_ROW_COUNT;
    using StatColumn = std::array<engine::Handle<UICharacterStatView>, STAT_VIEW_COUNT>;

    struct Parts
    {
        UILobbyCharacterCardView* characterCardView = nullptr;
        std::array<std::array<UICharacterStatView*, STAT_VIEW_COUNT>, GRADE_COUNT> statViews{};
        UISimpleLabelView* levelUpView = nullptr;
        toolkit::Button* closeButton = nullptr;
    };
    void SetParts(const Parts& parts_);

    void ResetData(CardData* card_);

    CardData* basicCardData() const { return _basicCardData; }
    LevelUpStateType levelUpStateType() const { return _levelUpStateType; }
    UILobbyCharacterCardView* characterCardView() const { return _characterCardView.Get(); }
    // grade_ is 1 to 3.
    UICharacterStatView* statView(int grade_, int index_) const;
    UISimpleLabelView* levelUpView() const { return _levelUpView.Get(); }
    toolkit::Button* closeButton() const { return _closeButton.Get(); }

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnRefresh() override;

private:
    void _OnClickLevelUp();
    const StatColumn& _Column(int gradeIndex_) const;
    void _ForEachStatView(const std::function<void(int gradeIndex_, int index_, UICharacterStatView&)>& do_);

    engine::Handle<UILobbyCharacterCardView> _characterCardView;
    StatColumn _grade1StatViews;
    StatColumn _grade2StatViews;
    StatColumn _grade3StatViews;
    engine::Handle<UISimpleLabelView> _levelUpView;
    engine::Handle<toolkit::Button> _closeButton;
    CardData* _basicCardData = nullptr;
    LevelUpStateType _levelUpStateType = LevelUpStateType::NONE;
};

class UILayerLobbyDeckPopup final : public UILayerAbstract
{
public:
    // Builds the layer under parent_ (the lobby's UI root); the lobby registers it.
    static UILayerLobbyDeckPopup* Create(engine::Object* parent_);

    // Gives the registered popup the card and shows it; nothing without a popup layer.
    static void Open(CardData* card_);
    // Hides the popup and refreshes the deck menu, so its cards show the new level and pieces.
    static void Close();

    UILayerType GetLayerType() const override { return UILayerType::LOBBY_DECK_POPUP; }
    bool IsPopup() const override { return true; }

    void ResetData(CardData* card_);
    UILobbyDeckPopupCharacterView* characterView() const { return _characterView; }

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnRefresh() override;
    void _OnBack() override { Close(); }

private:
    UILobbyDeckPopupCharacterView* _characterView = nullptr;
};

} // namespace mf
