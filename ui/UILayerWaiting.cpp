/*
 * Show and Hide pass to the manager's registered waiting layer, but a call made while the shared
 * hold is set is dropped, not remembered for later.
 */
#include "ui/UILayerWaiting.h"

#include "ui/UIManager.h"

namespace mf
{

void UILayerWaiting::Show()
{
    if (!_isBlock)
        UIManager::instance().ShowLayer(UILayerType::WAITING);
}

void UILayerWaiting::Hide()
{
    if (!_isBlock)
        UIManager::instance().HideLayer(UILayerType::WAITING);
}

} // namespace mf
