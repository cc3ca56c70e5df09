#pragma once
// Where the player data reaches the screens: the waiting overlay, refreshing a layer that shows the
// data, and the lobby's tutorial popup. The UI manager connects these; an unset hook is skipped.

#include <cstdint>
#include <functional>

namespace mf
{

enum class UserDataLayer : std::int32_t
{
    LOBBY_MAIN = 0,
    LOBBY_BATTLE = 1,
    LOBBY_RANKING_BATTLE = 2,
    MAIL = 3,
};

struct UserDataHooks
{
    std::function<void()> showWaiting;
    std::function<void()> hideWaiting;
    // Freezes the overlay: while blocked, hiding it does nothing.
    std::function<void(bool isBlock_)> setWaitingBlock;
    // Refreshes the layer when it is active; does nothing otherwise.
    std::function<void(UserDataLayer layer_)> refreshLayerIfActive;
    // The end of the first-play grant: opens the tutorial popup of kind LOBBY and, when the player
    // closes it, switches the lobby to its OPTION menu.
    std::function<void()> openFirstPlayTutorial;

    static UserDataHooks& instance()
    {
        static UserDataHooks hooks;
        return hooks;
    }

    void ShowWaiting() const
    {
        if (showWaiting)
            showWaiting();
    }
    void HideWaiting() const
    {
        if (hideWaiting)
            hideWaiting();
    }
    void SetWaitingBlock(bool isBlock_) const
    {
        if (setWaitingBlock)
            setWaitingBlock(isBlock_);
    }
    void Refresh(UserDataLayer layer_) const
    {
        if (refreshLayerIfActive)
            refreshLayerIfActive(layer_);
    }
};

} // namespace mf
