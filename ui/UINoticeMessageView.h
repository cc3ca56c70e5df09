#pragma once
// A notice that shows fully, stays for its duration and then fades out over the same time. Every
// show starts it over.

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "toolkit/Label.h"
#include "toolkit/Tweens.h"
#include "toolkit/Widget.h"
#include "ui/BaseView.h"

#include <string>

namespace mf
{

class UINoticeMessageView : public BaseView
{
public:
    void SetParts(toolkit::Widget* messageWidget_, toolkit::Label* messageLabel_, float durationTime_);
    void SetMessage(const std::string& text_);
    float durationTime() const { return _durationTime; }
    toolkit::TweenAlpha* tween() const { return _tween.Get(); }

protected:
    void _OnActive() override;

private:
    engine::Routine _Notice();

    engine::Handle<toolkit::Widget> _messageWidget;
    engine::Handle<toolkit::Label> _messageLabel;
    float _durationTime = 2;
    engine::Handle<toolkit::TweenAlpha> _tween;
    engine::RoutineHandle _routine;
};

} // namespace mf
