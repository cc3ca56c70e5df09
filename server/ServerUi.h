#pragma once
// What the backend commands need of the screen and the device: the one-button message popup, the
// waiting overlay, the store page and quitting. By default they go to the UI layers and the engine;
// tests and tools put their own in.

#include <functional>
#include <string>

namespace mf
{

struct ServerUi
{
    std::function<void(const std::string& text_, std::function<void()> onOK_)> openOneButton;
    std::function<void()> showWaiting;
    std::function<void()> hideWaiting;
    // Opens a web page of the platform (the store page); false when it could not.
    std::function<bool(const std::string& url_)> openUrl;
    std::function<void()> quit;

    // The hooks in use; starts with the defaults.
    static ServerUi& instance();
    // The UI layers' popup and overlay, the platform's browser, the engine's quit.
    static ServerUi Defaults();

    void OpenOneButton(const std::string& text_, std::function<void()> onOK_ = {}) const;
    void ShowWaiting() const;
    void HideWaiting() const;
    bool OpenUrl(const std::string& url_) const;
    void Quit() const;
};

} // namespace mf
