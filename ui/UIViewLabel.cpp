/*
 * Writes and shows or hides the item's label, skipping calls that would change nothing and doing
 * nothing without a label.
 */
#include "ui/UIViewLabel.h"

#include "engine/core/Object.h"
#include "toolkit/Label.h"

namespace mf
{

void UIViewLabel::Initialize()
{
    UIViewBase::Initialize();
    // Clears the previous text, so a reused item does not show it.
    SetText({});
}

void UIViewLabel::SetText(const std::string& text_)
{
    if (toolkit::Label* label = _label.Get(); label && label->text() != text_)
        label->SetText(text_);
}

void UIViewLabel::OnActiveLabel()
{
    if (toolkit::Label* label = _label.Get(); label && !label->GetObject().activeSelf())
        label->GetObject().SetActive(true);
}

void UIViewLabel::OnDeactiveLabel()
{
    if (toolkit::Label* label = _label.Get(); label && label->GetObject().activeSelf())
        label->GetObject().SetActive(false);
}

} // namespace mf
