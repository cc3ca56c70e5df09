/*
 * Declares two nested views: a view for one battle side, holding a side label and three item
 * views, and the item view for a single buff type. Each is made by a static Create() that takes
 * its parent and position, and told what to present through SetData(). The side's
 * ShowAddBuffView() takes a buff type as well as a value, while an item's takes the value alone,
 * since each item stores its own type. Toolkit widgets are held through handles and the child
 * views as raw pointers.
 */
#pragma once
// The buff summary of one side in battle: for attack, critical and avoid, the sum of the side's
// buffs and the sum of its debuffs, and a small "+" that pops when a kill adds a buff.

#include "engine/core/Handle.h"
#include "engine/core/Math3D.h"
#include "tables/GameEnums.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/BaseView.h"

#include <string>
#include <vector>

namespace mf
{

class BuffData;
class UISimpleLabelView;

class UIGameBuffItemView final : public BaseView
{
public:
    // Delay plus time gives the same end for both tracks: 0.3 + 0.4 for the alpha and 0.2 + 0.5
    // for the move, 0.7 each. Changing one value alone makes the two end apart.
    static constexpr float POP_ALPHA_DELAY = 0.3f;
    static constexpr float POP_ALPHA_TIME = 0.4f;
    static constexpr float POP_MOVE_DELAY = 0.2f;
    static constexpr float POP_MOVE_TIME = 0.5f;
    static constexpr float POP_RISE = 30;

    static UIGameBuffItemView* Create(engine::Object* parent_, const engine::Vector3& position_);

    void SetData(BuffType buffType_, bool isPlayer_);
    void ShowAddBuffView(int value_);

    int upValue() const { return _upValue; }
    int downValue() const { return _downValue; }
    toolkit::Label* upBuffValueLabel() const { return _upBuffValueLabel.Get(); }
    toolkit::Label* downBuffValueLabel() const { return _downBuffValueLabel.Get(); }
    UISimpleLabelView* addBuffLabelView() const { return _addBuffLabelView; }

protected:
    void _Initialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    engine::Handle<toolkit::Sprite> _buffIconSprite;
    engine::Handle<toolkit::Label> _upBuffLabel;
    engine::Handle<toolkit::Label> _upBuffValueLabel;
    engine::Handle<toolkit::Label> _downBuffLabel;
    engine::Handle<toolkit::Label> _downBuffValueLabel;
    // Null until assigned, and handed out by its accessor without a test.
    UISimpleLabelView* _addBuffLabelView = nullptr;
    BuffType _buffType = BuffType::NONE;
    bool _isPlayer = true;
    std::vector<BuffData*> _buffList;
    std::string _upBuffValueSBB;
    std::string _downBuffValueSBB;
    int _upValue = 0;
    int _downValue = 0;
    engine::Vector3 _addBuffDefaultPos;
};

class UIGameBuffView final : public BaseView
{
public:
    static constexpr int PLAYER_SIDE_STRING_ID = 901010;
    static constexpr int MONSTER_SIDE_STRING_ID = 901011;
    static constexpr float SIDE_TAG_X = 275;

    static UIGameBuffView* Create(engine::Object* parent_, const engine::Vector3& position_, bool isPlayer_);

    void SetData(bool isPlayer_);
    void ShowAddBuffView(BuffType type_, int value_);
    UIGameBuffItemView* attackBuffItemView() const { return _attackBuffItemView; }
    toolkit::Label* sideLabel() const { return _sideLabel.Get(); }

protected:
    void _Initialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    // All three start as null, and attackBuffItemView() returns its pointer as it stands, so a
    // caller that could run before they are assigned has to test it.
    UIGameBuffItemView* _avoidBuffItemView = nullptr;
    UIGameBuffItemView* _criticalBuffItemView = nullptr;
    UIGameBuffItemView* _attackBuffItemView = nullptr;
    bool _isPlayer = true;
    engine::Handle<toolkit::Label> _sideLabel;
};

} // namespace mf
