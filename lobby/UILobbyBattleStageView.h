#pragma once
// One stage button of the world map: its number and one of four looks (cleared, open, locked,
// absent) by the player's progress on it. The layer decides which chapter and stage it stands for.

#include "engine/core/Handle.h"
#include "engine/core/Math3D.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/Widget.h"
#include "ui/BaseView.h"
#include "user/UserMission.h"

#include <string>

namespace mf
{

class UILobbyBattleStageView final : public BaseView
{
public:
    static constexpr float BUTTON_SIZE = 84;

    static UILobbyBattleStageView* Create(engine::Object* parent_, const engine::Vector3& position_);

    void ResetStage(int chapter_, int stage_);
    // The touch area: a stage that cannot be played lets taps through.
    void SetActiveCollider(bool active_);
    bool isColliderActive() const;

    // The player's progress on this view's stage; NONE without a local user.
    MissionProgressType GetProgressType() const;

    int chapter() const { return _chapter; }
    int stage() const { return _stage; }
    toolkit::Label* stageLabel() const { return _stageLabel.Get(); }
    toolkit::Widget* openWidget() const { return _openWidget.Get(); }
    toolkit::Sprite* clearSprite() const { return _clearSprite.Get(); }
    toolkit::Widget* lockWidget() const { return _lockWidget.Get(); }
    toolkit::Widget* emptyWidget() const { return _emptyWidget.Get(); }

protected:
    void _OnRefresh() override;

private:
    static void _SetShown(toolkit::Widget* widget_, bool shown_);

    engine::Handle<toolkit::Widget> _collider;
    engine::Handle<toolkit::Label> _stageLabel;
    engine::Handle<toolkit::Widget> _openWidget;
    engine::Handle<toolkit::Sprite> _clearSprite;
    engine::Handle<toolkit::Widget> _lockWidget;
    engine::Handle<toolkit::Widget> _emptyWidget;
    std::string _stageSbb;
    int _chapter = 0;
    int _stage = 0;
};

} // namespace mf
