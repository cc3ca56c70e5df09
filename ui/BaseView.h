#pragma once
// The base of the fixed parts of screens. Its lifecycle mirrors a layer's: initialise once, show,
// refresh while shown, hide, uninitialise. The owner calls the public operations; subclasses fill
// in the hooks.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "toolkit/Button.h"
#include "toolkit/Widget.h"

namespace engine
{
class Object;
}
namespace mf
{

class BaseView : public engine::Component
{
public:
    engine::Object& cachedGameObject() const { return GetObject(); }
    engine::Object& cachedTransform() const { return GetObject(); }
    // The toolkit button on the view's object, or null.
    toolkit::Button* button();
    toolkit::Widget* mainWidget() const { return _mainWidget.Get(); }

    int index = 0;

    void Initialize();
    void UnInitialize();
    void OnActive();
    void OnDeactive();
    void OnRefresh();
    bool IsActive() const;

    // The main widget's size; 0 without one.
    virtual float GetWidth() const;
    virtual float GetHeight() const;

protected:
    virtual void _OnActive() {}
    virtual void _OnDeactive() {}
    virtual void _OnRefresh() {}
    virtual void _Initialize() {}
    virtual void _UnInitialize() {}

private:
    engine::Handle<toolkit::Widget> _mainWidget;
    engine::Handle<toolkit::Button> _button;
    bool _buttonFetched = false;
};

} // namespace mf
