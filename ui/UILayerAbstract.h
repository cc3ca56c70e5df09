#pragma once
// The base of every UI layer: a component on the layer's object, next to the layer's panel. The
// UI manager and the layers' own static functions call the public entry points; subclasses fill
// in the hooks.

#include "engine/core/Component.h"
#include "ui/UILayerType.h"

namespace engine
{
class Object;
}

namespace mf
{

class UIPanelExtension;

class UILayerAbstract : public engine::Component
{
public:
    virtual UILayerType GetLayerType() const = 0;
    virtual bool IsPopup() const { return false; }

    engine::Object& cachedGameObject() const { return GetObject(); }
    engine::Object& cachedTransform() const { return GetObject(); }
    // The panel on the layer's own object, or null.
    UIPanelExtension* panel();

    void Initialize() { _Initialize(); }
    void UnInitialize() { _UnInitialize(); }
    // Shows the object (a popup joins the popup stack then) and always runs the hook.
    void OnActive();
    // Hides the object (a popup leaves the popup stack then) and always runs the hook.
    void OnDeactive();
    // Only while shown.
    void OnRefresh();
    bool IsActive() const;
    void OnBack() { _OnBack(); }

protected:
    virtual void _OnActive() {}
    virtual void _OnDeactive() {}
    virtual void _OnRefresh() {}
    virtual void _Initialize() {}
    virtual void _UnInitialize() {}
    virtual void _OnBack() {}

private:
    UIPanelExtension* _panel = nullptr;
    bool _panelLooked = false;
};

} // namespace mf
