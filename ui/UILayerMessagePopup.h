#pragma once
// The one- and two-button message popup every subsystem opens. A button closes the popup first,
// plays its sound and then runs its action, so an action may open the next popup.

#include "engine/core/Handle.h"
#include "ui/UILayerAbstract.h"
#include "ui/UIMessageView.h"

#include <functional>
#include <string>

namespace mf
{

class UILayerMessagePopup : public UILayerAbstract
{
public:
    static constexpr int STRING_OK = 900023;
    static constexpr int STRING_YES = 900021;
    static constexpr int STRING_NO = 900022;

    // Either action may be null; nothing happens while no popup layer is registered.
    static void OpenOneButton(const std::string& message_, std::function<void()> onOK_);
    static void OpenTwoButton(const std::string& message_, std::function<void()> onYes_,
                              std::function<void()> onNo_);

    UILayerType GetLayerType() const override { return UILayerType::MESSAGE_POPUP; }
    bool IsPopup() const override { return true; }

    // What the template wires up.
    void SetViews(UIMessageView* oneButtonView_, UIMessageView* twoButtonView_);
    UIMessageView* oneButtonView() const { return _oneButtonView.Get(); }
    UIMessageView* twoButtonView() const { return _twoButtonView.Get(); }

    void _OnClickOK();
    void _OnClickYes();
    void _OnClickNo();

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;
    void _OnBack() override { OnDeactive(); }

private:
    static UILayerMessagePopup* _Layer();

    engine::Handle<UIMessageView> _oneButtonView;
    engine::Handle<UIMessageView> _twoButtonView;
    std::function<void()> _delegateYes;
    std::function<void()> _delegateNo;
    std::function<void()> _delegateOk;
};

} // namespace mf
