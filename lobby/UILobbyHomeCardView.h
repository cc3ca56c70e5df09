#pragma once
// One character card as the lobby shows it: portrait in its grade frame, level, pieces towards the
// next level, cost, rarity outline, the equipped mark, the selection mark and, for a character not
// owned, the lock.

#include "app/ImageAdjustment.h"
#include "app/StringBuilderBinder.h"
#include "engine/core/Handle.h"
#include "ui/BaseView.h"
#include "ui/UISimpleLabelView.h"

namespace mf
{

class CardData;

class UILobbyHomeCardView final : public BaseView
{
public:
    static constexpr int LEVEL_STRING_ID = 900007;
    static constexpr int EQUIP_STRING_ID = 900015;
    static constexpr float WIDTH = 220;
    static constexpr float HEIGHT = 300;

    static UILobbyHomeCardView* Create(engine::Object* parent_, const engine::Vector3& position_);

    // Stores the card and the screen's selected card, then refreshes.
    void ChangeView(const CardData* card_, const CardData* selectCard_);
    const CardData* cardData() const { return _cardData; }

    UISimpleLabelView* levelView() const { return _levelView.Get(); }
    UISimpleLabelView* cardCountView() const { return _cardCountView.Get(); }
    UISimpleLabelView* costView() const { return _costView.Get(); }
    UISimpleLabelView* equipView() const { return _equipView.Get(); }
    toolkit::Sprite* rareSprite() const { return _rareSprite.Get(); }
    toolkit::Sprite* selectSprite() const { return _selectSprite.Get(); }
    engine::Object* lockObj() const { return _lockObj.Get(); }
    toolkit::TextureWidget* characterTexture() const { return _characterTexture.Get(); }

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnRefresh() override;

private:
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
    const CardData* _cardData = nullptr;
    const CardData* _selectCard = nullptr;
};

} // namespace mf
