#pragma once
// The overlays without behaviour of their own: the waiting layer shown while the game talks to its
// storage or the backend (a caller can hold it up across nested show/hide pairs with SetBlock), and
// the block layer that swallows every touch below it.

#include "ui/UILayerAbstract.h"

namespace mf
{

class UILayerWaiting : public UILayerAbstract
{
public:
    // Both do nothing while the layer is held by SetBlock(true).
    static void Show();
    static void Hide();
    // Whoever sets the hold clears it.
    static void SetBlock(bool value_) { _isBlock = value_; }
    static bool isBlock() { return _isBlock; }

    UILayerType GetLayerType() const override { return UILayerType::WAITING; }

private:
    static inline bool _isBlock = false;
};

class UILayerBlock : public UILayerAbstract
{
public:
    UILayerType GetLayerType() const override { return UILayerType::BLOCK; }
};

} // namespace mf
