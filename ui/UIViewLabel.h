#pragma once
// A list item that shows one line of text.

#include "engine/core/Handle.h"
#include "toolkit/Label.h"
#include "ui/UIViewBase.h"

#include <string>

namespace mf
{

class UIViewLabel : public UIViewBase
{
public:
    void SetLabel(toolkit::Label* label_) { _label = label_; }
    toolkit::Label* label() const { return _label.Get(); }

    void Initialize() override;
    void SetText(const std::string& text_);
    void OnActiveLabel();
    void OnDeactiveLabel();

private:
    engine::Handle<toolkit::Label> _label;
};

} // namespace mf
