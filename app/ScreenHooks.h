#pragma once
// What the data and server layers ask of the screen and the device: the one-button message popup,
// the waiting overlay and its block, refreshing a layer that shows the player's data, the first-play
// tutorial, the store page and quitting. The composition connects them once at start-up (tests and
// tools put their own in); an unset hook is skipped.

#include <cstdint>
#include <functional>
#include <string>

namespace mf
{

enum class UserDataLayer : std::int32_t
{
    LOBBY_MAIN = 0,
    LOBBY_BATTLE = 1,
    LOBBY_RANKING_BATTLE = 2,
    MAIL = 3,
};

struct ScreenHooks
{
    std::function<void(const std::string& text_, std::function<void()> onOK_)> openOneButton;
    std::function<void()> showWaiting;
    std::function<void()> hideWaiting;
    // Freezes the overlay: while blocked, hiding it does nothing.
    std::function<void(bool isBlock_)> setWaitingBlock;
    // Refreshes the layer when it is active; does nothing otherwise.
    std::function<void(UserDataLayer layer_)> refreshLayerIfActive;
    // The end of the first-play grant: opens the tutorial popup of kind LOBBY and, when the player
    // closes it, switches the lobby to its OPTION menu.
    std::function<void()> openFirstPlayTutorial;
    // Opens a web page of the platform (the store page); false when it could not.
    std::function<bool(const std::string& url_)> openUrl;
    std::function<void()> quit;

    static ScreenHooks& instance();

    void OpenOneButton(const std::string& text_, std::function<void()> onOK_ = {}) const;
    void ShowWaiting() const;
    void HideWaiting() const;
    void SetWaitingBlock(bool isBlock_) const;
    void Refresh(UserDataLayer layer_) const;
    void OpenFirstPlayTutorial() const;
    bool OpenUrl(const std::string& url_) const;
    void Quit() const;
};

} // namespace mf
