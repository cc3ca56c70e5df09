#pragma once
// The buy popup's body: what the item gives (its rewards, or its own picture), its price, and the
// yes and no buttons. Yes runs the purchase and answers with the result message.

#include "app/ImageAdjustment.h"
#include "battle/view/UILayerGameResult.h"
#include "engine/core/Handle.h"
#include "shop/RandomBoxRoll.h"
#include "shop/ShopUtil.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/BaseView.h"
#include "ui/UISimpleLabelView.h"

#include <memory>
#include <vector>

namespace mf
{

class ShopData;

class UILobbyShopPopupMainView final : public BaseView
{
public:
    static constexpr int ITEM_VIEW_COUNT = 4;
    // The odds list of a random box: its caption, and the line for the chance of nothing.
    static constexpr int ODDS_CAPTION_STRING_ID = 900210;
    static constexpr int ODDS_NOTHING_STRING_ID = 900211;

    struct Parts
    {
        toolkit::Label* titleLabel = nullptr;
        toolkit::Label* descriptionLabel = nullptr;
        engine::Object* itemGrid = nullptr;
        UISimpleLabelView* priceView = nullptr;
        UISimpleLabelView* noButton = nullptr;
        UISimpleLabelView* yesButton = nullptr;
        engine::Object* otherItemObject = nullptr;
        toolkit::TextureWidget* otherItemTexture = nullptr;
        toolkit::Label* oddsLabel = nullptr;
    };
    void SetParts(const Parts& parts_);

    void ResetData(ShopData* shopData_);
    void OnClickNo();
    void OnClickYes();
    // What the popup does with a purchase's answer.
    void OnBuyResult(ShopData* shopData_, BuyResultType result_);

    ShopData* shopData() const { return _shopData; }
    bool isBuying() const { return _isBuying; }
    const std::vector<UIItemView*>& itemViews() const { return _itemViews; }
    engine::Object* itemGrid() const { return _itemGrid.Get(); }
    engine::Object* otherItemObject() const { return _otherItemObject.Get(); }
    toolkit::Label* titleLabel() const { return _titleLabel.Get(); }
    toolkit::Label* descriptionLabel() const { return _descriptionLabel.Get(); }
    UISimpleLabelView* priceView() const { return _priceView.Get(); }
    UISimpleLabelView* yesButton() const { return _yesButton.Get(); }
    UISimpleLabelView* noButton() const { return _noButton.Get(); }
    toolkit::Label* oddsLabel() const { return _oddsLabel.Get(); }

    // A random box's odds as the popup lists them: the caption, then one line per thing it can give
    // with its chance, in the draw's own order and numbers, the chance of nothing last.
    static std::string OddsText(const std::vector<RandomBoxRoll::Odds>& odds_);

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnRefresh() override;

private:
    void _LayoutItems(int shownCount_);

    engine::Handle<toolkit::Label> _titleLabel;
    engine::Handle<toolkit::Label> _descriptionLabel;
    engine::Handle<engine::Object> _itemGrid;
    engine::Handle<UISimpleLabelView> _priceView;
    engine::Handle<UISimpleLabelView> _noButton;
    engine::Handle<UISimpleLabelView> _yesButton;
    engine::Handle<engine::Object> _otherItemObject;
    engine::Handle<toolkit::TextureWidget> _otherItemTexture;
    engine::Handle<toolkit::Label> _oddsLabel;
    ShopData* _shopData = nullptr;
    std::vector<UIItemView*> _itemViews;
    std::unique_ptr<ImageAdjustment> _otherItemImageAdjustment;
    // A purchase is under way: a second yes would buy the item again from one confirmation.
    bool _isBuying = false;
};

} // namespace mf
