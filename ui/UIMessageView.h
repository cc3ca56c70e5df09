#pragma once
// A message box: a message and a yes and a no button whose labels come from the string table, so a
// language change shows on the next refresh.

#include "engine/core/Handle.h"
#include "toolkit/Label.h"
#include "ui/BaseView.h"
#include "ui/UISimpleLabelView.h"

#include <functional>
#include <string>

namespace mf
{

class UIMessageView : public BaseView
{
public:
    std::function<void()> delegateYes;
    std::function<void()> delegateNo;

    // What the template wires up.
    void SetParts(UISimpleLabelView* yesView_, UISimpleLabelView* noView_, toolkit::Label* messageLabel_);

    void SetYesStringID(int id_) { _yesStringID = id_; }
    void SetNoStringID(int id_) { _noStringID = id_; }
    void SetActiveYes(bool active_);
    void SetActiveNo(bool active_);
    void SetMessage(const std::string& text_);

    UISimpleLabelView* yesView() const { return _yesView.Get(); }
    UISimpleLabelView* noView() const { return _noView.Get(); }
    toolkit::Label* messageLabel() const { return _messageLabel.Get(); }

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnRefresh() override;

private:
    engine::Handle<UISimpleLabelView> _yesView;
    engine::Handle<UISimpleLabelView> _noView;
    engine::Handle<toolkit::Label> _messageLabel;
    int _yesStringID = -1;
    int _noStringID = -1;
};

} // namespace mf
