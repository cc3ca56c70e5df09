/*
 * Shows a question or notice in one shared layer that owns two message views, one with a single
 * button and one with two. The static open functions find the registered layer, store the caller's
 * action, fill one view, hide the other and activate the layer. The button callbacks bound in
 * _Initialize() read the stored action at click time, so opening again replaces what a button does
 * without binding it anew.
 */
#include "ui/UILayerMessagePopup.h"

#include "app/SoundManager.h"
#include "engine/core/Object.h"
#include "tables/ResourceTables.h"
#include "ui/UIManager.h"

namespace mf
{

// Has to run before _Initialize(), which binds the buttons through these handles and skips a null
// view, leaving it without callbacks.
void UILayerMessagePopup::SetViews(UIMessageView* oneButtonView_, UIMessageView* twoButtonView_)
{
    _oneButtonView = oneButtonView_;
    _twoButtonView = twoButtonView_;
}

UILayerMessagePopup* UILayerMessagePopup::_Layer()
{
    return UIManager::instance().GetLayerAs<UILayerMessagePopup>(UILayerType::MESSAGE_POPUP);
}

void UILayerMessagePopup::OpenOneButton(const std::string& message_, std::function<void()> onOK_)
{
    UILayerMessagePopup* layer = _Layer();
    if (!layer)
        return;
    layer->_delegateOk = std::move(onOK_);
    if (UIMessageView* one = layer->_oneButtonView.Get())
    {
        one->SetMessage(message_);
        one->OnActive();
    }
    if (UIMessageView* two = layer->_twoButtonView.Get())
        two->OnDeactive();
    // Comes last because activation refreshes both views, which by now hold the new text and
    // visibility.
    layer->OnActive();
}

void UILayerMessagePopup::OpenTwoButton(const std::string& message_, std::function<void()> onYes_,
                                        std::function<void()> onNo_)
{
    UILayerMessagePopup* layer = _Layer();
    if (!layer)
        return;
    layer->_delegateYes = std::move(onYes_);
    layer->_delegateNo = std::move(onNo_);
    if (UIMessageView* two = layer->_twoButtonView.Get())
    {
        two->SetMessage(message_);
        two->OnActive();
    }
    if (UIMessageView* one = layer->_oneButtonView.Get())
        one->OnDeactive();
    layer->OnActive();
}

void UILayerMessagePopup::_Initialize()
{
    if (UIMessageView* one = _oneButtonView.Get())
    {
        one->Initialize();
        one->SetYesStringID(STRING_OK);
        one->SetActiveYes(true);
        one->SetActiveNo(false);
        // Captures the layer, not an action: the binding is made once, and each opening only swaps
        // the stored function.
        one->delegateYes = [this]()
        {
            _OnClickOK();
        };
        // Both views start hidden, and an open call activates the one it needs.
        one->OnDeactive();
    }
    if (UIMessageView* two = _twoButtonView.Get())
    {
        two->Initialize();
        two->SetYesStringID(STRING_YES);
        two->SetNoStringID(STRING_NO);
        two->SetActiveYes(true);
        two->SetActiveNo(true);
        two->delegateYes = [this]()
        {
            _OnClickYes();
        };
        two->delegateNo = [this]()
        {
            _OnClickNo();
        };
        two->OnDeactive();
    }
}

void UILayerMessagePopup::_UnInitialize()
{
    if (UIMessageView* one = _oneButtonView.Get())
        one->UnInitialize();
    if (UIMessageView* two = _twoButtonView.Get())
        two->UnInitialize();
    // Emptying the functions also releases whatever the callers' lambdas captured.
    _delegateYes = nullptr;
    _delegateNo = nullptr;
    _delegateOk = nullptr;
}

void UILayerMessagePopup::_OnActive()
{
    // The base runs this hook even if the layer was already up, so a second opening refreshes the
    // views too.
    if (IsActive())
        _OnRefresh();
}

void UILayerMessagePopup::_OnRefresh()
{
    if (UIMessageView* one = _oneButtonView.Get())
        one->OnRefresh();
    if (UIMessageView* two = _twoButtonView.Get())
        two->OnRefresh();
}

void UILayerMessagePopup::_OnClickOK()
{
    UIManager::instance().HideLayer(UILayerType::MESSAGE_POPUP);
    SoundManager::instance().PlaySound(SoundTable::ID::YES);
    // The action may reopen the popup and replace the stored one; run a copy.
    if (std::function<void()> action = _delegateOk)
        action();
}

void UILayerMessagePopup::_OnClickYes()
{
    UIManager::instance().HideLayer(UILayerType::MESSAGE_POPUP);
    SoundManager::instance().PlaySound(SoundTable::ID::YES);
    // Copied for the same reason as in _OnClickOK(); a null action gives an empty function, and
    // the click then only closes the popup.
    if (std::function<void()> action = _delegateYes)
        action();
}

void UILayerMessagePopup::_OnClickNo()
{
    UIManager::instance().HideLayer(UILayerType::MESSAGE_POPUP);
    SoundManager::instance().PlaySound(SoundTable::ID::NO);
    if (std::function<void()> action = _delegateNo)
        action();
}

} // namespace mf
