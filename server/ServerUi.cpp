/*
 * Supplies the default hooks and forwards calls to whichever hooks are set. The shared instance is
 * built from the defaults on first use and handed out by non-const reference, so a replaced hook
 * affects later calls made through it. An unset hook makes its call do nothing, or return false
 * for the URL.
 */
#include "server/ServerUi.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UILayerWaiting.h"

namespace mf
{

ServerUi& ServerUi::instance()
{
    static ServerUi hooks = Defaults();
    return hooks;
}

ServerUi ServerUi::Defaults()
{
    ServerUi hooks;
    hooks.openOneButton = [](const std::string& text_, std::function<void()> onOK_)
    {
        UILayerMessagePopup::OpenOneButton(text_, std::move(onOK_));
    };
    hooks.showWaiting = []
    {
        UILayerWaiting::Show();
    };
    hooks.hideWaiting = []
    {
        UILayerWaiting::Hide();
    };
    hooks.openUrl = [](const std::string& url_)
    {
        static engine::Platform platform;
        return platform.OpenUrl(url_);
    };
    hooks.quit = []
    {
        // Current is asked for only when an engine exists; without one, quitting does nothing.
        if (engine::Engine::Exists())
            engine::Engine::Current().RequestQuit();
    };
    return hooks;
}

void ServerUi::OpenOneButton(const std::string& text_, std::function<void()> onOK_) const
{
    // Without the hook onOK_ is dropped unrun.
    if (openOneButton)
        openOneButton(text_, std::move(onOK_));
}

void ServerUi::ShowWaiting() const
{
    if (showWaiting)
        showWaiting();
}

void ServerUi::HideWaiting() const
{
    if (hideWaiting)
        hideWaiting();
}

bool ServerUi::OpenUrl(const std::string& url_) const
{
    return openUrl && openUrl(url_);
}

void ServerUi::Quit() const
{
    if (quit)
        quit();
}

} // namespace mf
