/*
 * Turns show, hide and refresh calls into object state, popup bookkeeping and subclass hooks. Only
 * a real change of the object's active flag adds or removes a popup in the UI manager, so repeated
 * calls don't register it twice.
 */
#include "ui/UILayerAbstract.h"

#include "engine/core/Object.h"
#include "ui/UIManager.h"
#include "ui/UIPanelExtension.h"

namespace mf
{

UIPanelExtension* UILayerAbstract::panel()
{
    // A separate flag marks the lookup as done, so a layer without a panel is searched once; a
    // panel added later is not picked up.
    if (!_panelLooked)
    {
        _panel = GetObject().GetComponent<UIPanelExtension>();
        _panelLooked = true;
    }
    return _panel;
}

void UILayerAbstract::OnActive()
{
    engine::Object& object = GetObject();
    if (!object.activeSelf())
    {
        object.SetActive(true);
        if (IsPopup())
            UIManager::instance().AddActivePopupLayer(this);
    }
    _OnActive();
}

void UILayerAbstract::OnDeactive()
{
    engine::Object& object = GetObject();
    if (object.activeSelf())
    {
        object.SetActive(false);
        if (IsPopup())
            UIManager::instance().RemovePopupLayer(this);
    }
    _OnDeactive();
}

void UILayerAbstract::OnRefresh()
{
    if (GetObject().activeSelf())
        _OnRefresh();
}

bool UILayerAbstract::IsActive() const
{
    return GetObject().activeSelf();
}

} // namespace mf
