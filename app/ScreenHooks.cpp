/*
 * Forwards each request to the std::function member that belongs to it. The test before each call
 * matters because calling an empty std::function throws, so a program that connects only some
 * hooks can still use every method.
 */
#include "app/ScreenHooks.h"

namespace mf
{

ScreenHooks& ScreenHooks::instance()
{
    static ScreenHooks hooks;
    return hooks;
}

void ScreenHooks::OpenOneButton(const std::string& text_, std::function<void()> onOK_) const
{
    // Without a hook onOK_ is dropped and does not run.
    if (openOneButton)
        openOneButton(text_, std::move(onOK_));
}

void ScreenHooks::ShowWaiting() const
{
    if (showWaiting)
        showWaiting();
}

void ScreenHooks::HideWaiting() const
{
    if (hideWaiting)
        hideWaiting();
}

void ScreenHooks::SetWaitingBlock(bool isBlock_) const
{
    if (setWaitingBlock)
        setWaitingBlock(isBlock_);
}

void ScreenHooks::Refresh(UserDataLayer layer_) const
{
    if (refreshLayerIfActive)
        refreshLayerIfActive(layer_);
}

void ScreenHooks::OpenFirstPlayTutorial() const
{
    if (openFirstPlayTutorial)
        openFirstPlayTutorial();
}

bool ScreenHooks::OpenUrl(const std::string& url_) const
{
    // An unset hook gives false, the same answer as a page that could not be opened.
    return openUrl && openUrl(url_);
}

void ScreenHooks::Quit() const
{
    if (quit)
        quit();
}

} // namespace mf
