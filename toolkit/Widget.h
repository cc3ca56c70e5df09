#pragma once
// The base of everything visible in the UI: a rectangle of a size around a pivot, a colour and an
// alpha that children inherit, and a depth that orders it inside its panel. A plain widget draws
// nothing; it groups, fades and takes touches for its children.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "toolkit/Geometry.h"

#include <cstdint>

namespace toolkit
{

struct DrawContext;
class UIRoot;
class Panel;

class Widget : public engine::Component
{
public:
    float width() const { return _width; }
    float height() const { return _height; }
    Vector2 size() const { return {_width, _height}; }
    // Negative or non-finite sizes become 0.
    void SetSize(float width_, float height_);
    void SetWidth(float width_) { SetSize(width_, _height); }
    void SetHeight(float height_) { SetSize(_width, height_); }

    Pivot pivot() const { return _pivot; }
    void SetPivot(Pivot pivot_);
    // The widget's rectangle in its object's local space.
    Rect LocalRect() const;

    engine::Color color() const { return _color; }
    void SetColor(engine::Color color_) { _color = color_; }
    // 0..1; multiplies with the colour's own alpha, parent widgets' alphas and the panels'.
    float alpha() const { return _alpha; }
    void SetAlpha(float alpha_);

    int depth() const { return _depth; }
    void SetDepth(int depth_) { _depth = depth_; }

    // Whether touches stop at this widget. Interactive components turn it on.
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on_) { _raycastTarget = on_; }

    // The UI root above this widget, or null.
    UIRoot* root() const;
    // The nearest panel at or above this widget's object, or null.
    Panel* panel() const;

    // Adds this widget's quads; ctx_.alpha already holds the inherited alpha.
    virtual void Fill(DrawContext& ctx_) { (void)ctx_; }

protected:
    // Size or pivot changed.
    virtual void _OnResize() {}

private:
    float _width = 100;
    float _height = 100;
    Pivot _pivot = Pivot::CENTER;
    engine::Color _color = WHITE;
    float _alpha = 1;
    int _depth = 0;
    bool _raycastTarget = false;
    mutable engine::Handle<engine::Component> _root; // a UIRoot
};

// Sets the raycast flag of the widget on the same object, for components that take touches.
void MakeTouchable(engine::Component& component_);

} // namespace toolkit
