#pragma once
// One item of the shop list: its picture, title, price and, for a once-only item already bought,
// the sold-out cover.

#include "app/ImageAdjustment.h"
#include "engine/core/Handle.h"
#include "engine/core/Math3D.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/UISimpleLabelView.h"
#include "ui/UIViewBase.h"

#include <memory>

namespace mf
{

class ShopData;

class UILobbyShopItemView final : public UIViewBase
{
public:
    // What the template wires up.
    struct Parts
    {
        toolkit::Label* titleLabel = nullptr;
        toolkit::TextureWidget* itemTexture = nullptr;
        UISimpleLabelView* priceView = nullptr;
        toolkit::Widget* soldOutTexture = nullptr;
        toolkit::Widget* mainWidget = nullptr;
    };
    void SetParts(const Parts& parts_);
    // The price plate shared with the buy popup: the price icon, the price name and the price.
    static UISimpleLabelView* CreatePriceView(engine::Object* parent_, const engine::Vector3& position_,
                                              float width_);

    void Initialize() override;
    void UnInitialize() override;
    // Stores a non-null item and refreshes.
    void SetView(ShopData* item_);
    void OnRefresh();

    float GetWidth() const override;
    float GetHeight() const override;

    toolkit::Label* titleLabel() const { return _titleLabel.Get(); }
    toolkit::TextureWidget* itemTexture() const { return _itemTexture.Get(); }
    UISimpleLabelView* priceView() const { return _priceView.Get(); }
    bool IsSoldOutShown() const;

    ShopData* shopData = nullptr;

private:
    engine::Handle<toolkit::Label> _titleLabel;
    engine::Handle<toolkit::TextureWidget> _itemTexture;
    engine::Handle<UISimpleLabelView> _priceView;
    engine::Handle<toolkit::Widget> _soldOutTexture;
    engine::Handle<toolkit::Widget> _mainWidget;
    std::unique_ptr<ImageAdjustment> _itemImageAdjustment;
};

} // namespace mf
