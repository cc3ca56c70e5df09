/*
 * Carries a view through its lifecycle: each public operation does the shared work on the object
 * first and then calls the subclass's hook, so a hook finds the object already switched on or off.
 * OnRefresh reaches its hook only while the object is active.
 */
#include "ui/BaseView.h"

#include "engine/core/Object.h"
#include "toolkit/Button.h"
#include "toolkit/Widget.h"

namespace mf
{

toolkit::Button* BaseView::button()
{
    // The flag, not the handle, marks the lookup as done, so an object without a button is
    // searched only once until UnInitialize.
    if (!_buttonFetched)
    {
        _button = GetObject().GetComponent<toolkit::Button>();
        _buttonFetched = true;
    }
    return _button.Get();
}

void BaseView::Initialize()
{
    _mainWidget = GetObject().GetComponent<toolkit::Widget>();
    _Initialize();
}

void BaseView::UnInitialize()
{
    GetObject().SetActive(false);
    if (_buttonFetched)
    {
        if (toolkit::Button* fetched = _button.Get())
            fetched->onClick().Clear();
        _button.Reset();
        _buttonFetched = false;
    }
    _UnInitialize();
}

void BaseView::OnActive()
{
    if (!GetObject().activeSelf())
        GetObject().SetActive(true);
    _OnActive();
}

void BaseView::OnDeactive()
{
    if (GetObject().activeSelf())
        GetObject().SetActive(false);
    _OnDeactive();
}

void BaseView::OnRefresh()
{
    if (GetObject().activeSelf())
        _OnRefresh();
}

bool BaseView::IsActive() const
{
    return GetObject().activeSelf();
}

float BaseView::GetWidth() const
{
    const toolkit::Widget* widget = _mainWidget.Get();
    return widget ? widget->width() : 0.0f;
}

float BaseView::GetHeight() const
{
    const toolkit::Widget* widget = _mainWidget.Get();
    return widget ? widget->height() : 0.0f;
}

} // namespace mf
