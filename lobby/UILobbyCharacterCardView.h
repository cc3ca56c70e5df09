#pragma once
// One character card as the lobby shows it: portrait in its grade frame, level, pieces towards the
// next level, cost, rarity outline, the equipped mark, the selection mark and, for a character not
// owned, the lock. The same view is the item of the deck screen's card list.

#include "app/ImageAdjustment.h"
#include "app/StringBuilderBinder.h"
#include "engine/core/Handle.h"
#include "ui/UISimpleLabelView.h"
#include "ui/UIViewBase.h"

namespace mf
{

class CardData;

class UILobbyCharacterCardView final : public UIViewBase
{
public:
    static constexpr int LEVEL_STRING_ID = 900007;
    static constexpr int EQUIP_STRING_ID = 900015;
    static constexpr float WIDTH = 220;
    static constexpr float HEIGHT = 300;
    // The card list's item: the card scaled down, with a margin around it.
    static constexpr float ITEM_SCALE = 0.62f;
    static constexpr float ITEM_WIDTH = WIDTH * ITEM_SCALE + 14;
    static constexpr float ITEM_HEIGHT = HEIGHT * ITEM_SCALE + 14;

    // A card at full size.
    static UILobbyCharacterCardView* Create(engine::Object* parent_, const engine::Vector3& position_);
    // The card list's item template (resource 11001).
    static engine::Object* BuildListItem(engine::Object* parent_);

    void Initialize() override;
    void UnInitialize() override;
    void OnRefresh();
    // Stores the card and the screen's selected card, then refreshes.
    void ChangeView(const CardData* card_, const CardData* selectCard_);

    float GetWidth() const override { return _width; }
    float GetHeight() const override { return _height; }

    UISimpleLabelView* levelView() const { return _levelView.Get(); }
    UISimpleLabelView* cardCountView() const { return _cardCountView.Get(); }
    UISimpleLabelView* costView() const { return _costView.Get(); }
    UISimpleLabelView* equipView() const { return _equipView.Get(); }
    toolkit::Sprite* rareSprite() const { return _rareSprite.Get(); }
    toolkit::Sprite* selectSprite() const { return _selectSprite.Get(); }
    engine::Object* lockObj() const { return _lockObj.Get(); }
    toolkit::TextureWidget* characterTexture() const { return _characterTexture.Get(); }

    // The card shown.
    const CardData* cardData = nullptr;

private:
    // Builds the card's drawing under drawing_, the view's own object or a scaled child of it.
    static void _BuildCard(UILobbyCharacterCardView& view_, engine::Object& drawing_);

    engine::Handle<toolkit::TextureWidget> _characterTexture;
    engine::Handle<toolkit::Sprite> _frameSprite;
    engine::Handle<toolkit::Sprite> _bgSprite;
    engine::Handle<UISimpleLabelView> _levelView;
    engine::Handle<UISimpleLabelView> _cardCountView;
    engine::Handle<toolkit::Sprite> _selectSprite;
    engine::Handle<UISimpleLabelView> _equipView;
    engine::Handle<UISimpleLabelView> _costView;
    engine::Handle<toolkit::Sprite> _rareSprite;
    engine::Handle<engine::Object> _lockObj;
    engine::Handle<toolkit::Label> _testLabel;
    ImageAdjustment _characterImageAdjustment;
    StringBuilderBinder _levelSBB{4};
    StringBuilderBinder _amountSBB{16};
    StringBuilderBinder _costSBB{4};
    // The card the screen has chosen: the item with the same card shows the selection mark.
    const CardData* _selectCard = nullptr;
    float _width = WIDTH;
    float _height = HEIGHT;
};

} // namespace mf
