#pragma once
// One frame of the UI as a flat list: the quads to draw and the widgets that can take a touch, both
// in screen pixels and both sorted by (panel depth, widget depth, tree order). Building it needs no
// renderer, so layout and hit tests run headless; Issue hands the quads to a renderer.

#include "engine/core/Math3D.h"
#include "engine/platform/Renderer.h"
#include "toolkit/Geometry.h"

#include <cstdint>
#include <vector>

namespace engine
{
class Object;
}

namespace toolkit
{

class Widget;
class UIRoot;

struct DrawItem
{
    int panelDepth = 0;
    int widgetDepth = 0;
    uint32_t order = 0;
    int32_t clip = -1;                        // index into the clip list, -1 for none
    const engine::Texture* texture = nullptr; // null: a filled rectangle
    engine::RectF src;
    bool hasSrc = false;
    engine::RectF dst;
    float angle = 0; // clockwise degrees about the centre of dst
    engine::Color tint;
};

struct HitItem
{
    int panelDepth = 0;
    int widgetDepth = 0;
    uint32_t order = 0;
    int32_t clip = -1;
    Widget* widget = nullptr;
    Vector2 corners[4]; // screen pixels: lower-left, lower-right, upper-right, upper-left of the widget
};

class DrawList
{
public:
    void Clear();
    // Walks the root's tree; draws_ collects the quads, hits_ the touchable widgets.
    void Build(UIRoot& root_, bool draws_, bool hits_);
    void Sort();

    // The topmost touchable widget at a screen point, skipping the subtree of ignore_ (a dragged item).
    Widget* HitTest(Vector2 screen_, const engine::Object* ignore_ = nullptr) const;
    void Issue(engine::Renderer& renderer_) const;
    // Whole-pixel edges of a screen rectangle.
    static engine::RectF SnapToPixels(const engine::RectF& rect_);

    const std::vector<DrawItem>& items() const { return _items; }
    const std::vector<HitItem>& hits() const { return _hits; }
    const std::vector<engine::RectF>& clips() const { return _clips; }

    // Used by widgets while the list is built.
    int32_t AddClip(const engine::RectF& clip_);
    // Items wholly outside their clip are dropped here: a long list draws only what shows.
    void AddItem(const DrawItem& item_);
    void AddHit(const HitItem& hit_) { _hits.push_back(hit_); }
    uint32_t NextOrder() { return _order++; }

private:
    std::vector<DrawItem> _items;
    std::vector<HitItem> _hits;
    std::vector<engine::RectF> _clips;
    uint32_t _order = 0;
};

// What a widget needs to turn its local rectangle into screen quads while the list is built.
struct DrawContext
{
    DrawList& list;
    engine::Affine3 world; // widget object -> screen pixels, centred, y up
    float alpha = 1;       // widget, parent widgets and panels combined
    int panelDepth = 0;
    int32_t clip = -1;
    float rootScale = 1;    // screen pixels per design unit
    float screenWidth = 0;  // pixels
    float screenHeight = 0; // pixels
    uint32_t order = 0;

    // Centred y-up pixels to the renderer's top-left y-down pixels.
    Vector2 ToScreen(const engine::Vector3& p_) const
    {
        return {screenWidth * 0.5f + p_.x, screenHeight * 0.5f - p_.y};
    }
    // A local rectangle as a renderer rectangle plus a rotation.
    void Quad(const Rect& local_, engine::RectF& dst_, float& angle_) const;
};

} // namespace toolkit
