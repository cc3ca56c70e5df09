/*
 * Connects two label buttons to replaceable callbacks and fills their texts by string id. SetParts
 * has to come before initialisation, since the click listeners are attached to the parts present
 * at that moment. A missing part is tolerated throughout, so a box with one button works too.
 */
#include "ui/UIMessageView.h"

#include "engine/core/Object.h"
#include "tables/StringTable.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "ui/UISimpleLabelView.h"

namespace mf
{

void UIMessageView::SetParts(UISimpleLabelView* yesView_, UISimpleLabelView* noView_,
                             toolkit::Label* messageLabel_)
{
    _yesView = yesView_;
    _noView = noView_;
    _messageLabel = messageLabel_;
}

void UIMessageView::_Initialize()
{
    if (UISimpleLabelView* yes = _yesView.Get())
    {
        yes->Initialize();
        if (toolkit::Button* button = yes->button())
            button->onClick().Add(
                [this]()
                {
                    if (delegateYes)
                        delegateYes();
                });
    }
    if (UISimpleLabelView* no = _noView.Get())
    {
        no->Initialize();
        if (toolkit::Button* button = no->button())
            button->onClick().Add(
                [this]()
                {
                    if (delegateNo)
                        delegateNo();
                });
    }
}

void UIMessageView::_UnInitialize()
{
    if (UISimpleLabelView* yes = _yesView.Get())
        yes->UnInitialize();
    if (UISimpleLabelView* no = _noView.Get())
        no->UnInitialize();
    // Dropping the callbacks also releases whatever they captured, and a click arriving later
    // finds nothing to call.
    delegateYes = nullptr;
    delegateNo = nullptr;
}

void UIMessageView::_OnRefresh()
{
    // Setting a string id changes nothing on screen by itself; the text is looked up here, on the
    // next refresh.
    if (UISimpleLabelView* yes = _yesView.Get())
        yes->SetText(StringTable::Get(_yesStringID));
    if (UISimpleLabelView* no = _noView.Get())
        no->SetText(StringTable::Get(_noStringID));
}

void UIMessageView::SetActiveYes(bool active_)
{
    if (UISimpleLabelView* yes = _yesView.Get())
        yes->GetObject().SetActive(active_);
}

void UIMessageView::SetActiveNo(bool active_)
{
    if (UISimpleLabelView* no = _noView.Get())
        no->GetObject().SetActive(active_);
}

void UIMessageView::SetMessage(const std::string& text_)
{
    // Text equal to what the label already shows is not set again.
    if (toolkit::Label* label = _messageLabel.Get(); label && label->text() != text_)
        label->SetText(text_);
}

} // namespace mf
