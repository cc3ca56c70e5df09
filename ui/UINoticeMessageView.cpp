/*
 * Runs each notice as a routine that holds the message at full alpha, waits, and then starts a
 * fade to zero. The routine and tween handles are kept between shows so that a new show can cut
 * the previous one short.
 */
#include "ui/UINoticeMessageView.h"

#include "engine/core/Object.h"
#include "engine/routine/Waits.h"
#include "toolkit/Label.h"
#include "toolkit/Tweens.h"
#include "toolkit/Widget.h"

namespace mf
{

void UINoticeMessageView::SetParts(toolkit::Widget* messageWidget_, toolkit::Label* messageLabel_,
                                   float durationTime_)
{
    _messageWidget = messageWidget_;
    _messageLabel = messageLabel_;
    _durationTime = durationTime_;
}

void UINoticeMessageView::SetMessage(const std::string& text_)
{
    if (toolkit::Label* label = _messageLabel.Get(); label && label->text() != text_)
        label->SetText(text_);
}

void UINoticeMessageView::_OnActive()
{
    // Without stopping the earlier routine, its wait would end during the new notice and start the
    // fade too soon.
    StopRoutine(_routine);
    _routine = StartRoutine(_Notice());
}

engine::Routine UINoticeMessageView::_Notice()
{
    // A fade left from the last show would go on lowering the alpha that is set to full just
    // below.
    if (toolkit::TweenAlpha* previous = _tween.Get())
        previous->SetEnabled(false);
    if (toolkit::Widget* widget = _messageWidget.Get())
        widget->SetAlpha(1);
    // With the default duration of 2, the notice is fully visible for two seconds and gone after
    // four.
    co_await engine::RealSeconds(_durationTime);
    if (toolkit::TweenAlpha* previous = _tween.Get())
        previous->SetEnabled(true);
    if (toolkit::Widget* widget = _messageWidget.Get())
        _tween = toolkit::TweenAlpha::Begin(widget->GetObject(), _durationTime, 0);
}

} // namespace mf
