#pragma once
// One numeric stat row of the deck screens: icon, name and value at a grade and the group's level;
// while a level-up waits for confirmation it also shows the gain of the next level.

#include "app/StringBuilderBinder.h"
#include "engine/core/Handle.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/BaseView.h"

#include <cstdint>

namespace mf
{

class CardData;

class UILobbyDeckStatView final : public BaseView
{
public:
    enum class CharacterStatViewType : int32_t
    {
        HP = 0,
        ATTACK = 1,
        CRITICAL = 2,
        AVOID = 3,
        NONE = 4,
    };
    static constexpr int STAT_COUNT = static_cast<int>(CharacterStatViewType::NONE);

    static UILobbyDeckStatView* Create(engine::Object* parent_, const engine::Vector3& position_,
                                       float width_, float height_, bool hasName_);

    // Stores the row and refreshes; type_ is the row's index in its column.
    void ResetData(int grade_, const CardData* card_, int type_);
    void SetUpgradeAddValue(bool isUpgrade_) { isUpgradeAddValue = isUpgrade_; }

    CharacterStatViewType statViewType() const { return _statViewType; }
    toolkit::Label* valueLabel() const { return _valueLabel.Get(); }

    bool isUpgradeAddValue = false;

protected:
    void _OnRefresh() override;

private:
    engine::Handle<toolkit::Sprite> _iconBgSprite;
    engine::Handle<toolkit::Sprite> _iconSprite;
    engine::Handle<toolkit::Label> _nameLabel;
    engine::Handle<toolkit::Label> _valueLabel;
    StringBuilderBinder _valueSBB{48};
    CharacterStatViewType _statViewType = CharacterStatViewType::NONE;
    const CardData* _cardData = nullptr;
    int _grade = 1;
};

} // namespace mf
