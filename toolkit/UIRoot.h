#pragma once
// The top of a UI tree: it maps the 1280x720 landscape design onto the screen (origin at the
// screen's centre, y up), keeping the aspect, and runs the UI's per-frame work: the pointer input of
// this frame goes to the topmost widget under it, and the draw list is built for the renderer.
// Several roots may exist (a scene can stack a game UI and a top UI); higher sort orders draw on top
// and get touches first.

#include "engine/core/Component.h"
#include "engine/platform/Renderer.h"
#include "toolkit/DrawList.h"
#include "toolkit/Geometry.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine
{
class Engine;
}

namespace toolkit
{

enum class FitMode : uint8_t
{
    // The whole design stays visible; the longer screen side shows more than the design.
    FIT_INSIDE,
    FIT_HEIGHT,
    FIT_WIDTH,
};

class UIRoot : public engine::Component
{
public:
    static constexpr float DESIGN_WIDTH = 1280;
    static constexpr float DESIGN_HEIGHT = 720;

    ~UIRoot() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    FitMode fitMode() const { return _fitMode; }
    void SetFitMode(FitMode mode_);
    int sortOrder() const { return _sortOrder; }
    void SetSortOrder(int order_) { _sortOrder = order_; }

    // The screen in pixels: the renderer's size when there is one, else what was set here (default
    // 1280x720), so layout runs headless at any resolution.
    float screenWidth() const { return _screenWidth; }
    float screenHeight() const { return _screenHeight; }
    void SetScreenSize(int width_, int height_);
    // Pixels per design unit.
    float scale() const { return _scale; }
    // The design units the screen shows (at least the design size along the fitted side).
    Vector2 visibleSize() const { return {_screenWidth / _scale, _screenHeight / _scale}; }

    // Screen pixels (top-left origin, y down) to design units (centre origin, y up), and back.
    Vector2 ScreenToDesign(Vector2 screen_) const;
    Vector2 DesignToScreen(Vector2 design_) const;

    // Reads the renderer's size and applies the scale to this object's transform.
    void RefreshScale();

    // This root's quads, sorted; valid until the next build.
    const DrawList& BuildDrawList();
    const DrawList& drawList() const { return _drawList; }

    // Every live root, lowest sort order first (ties by creation).
    static std::vector<UIRoot*> Roots();
    // Builds and draws every root; the frame loop's draw callback.
    static void DrawAll(engine::Renderer& renderer_);
    // Makes DrawAll the engine's draw callback.
    static void InstallDrawCallback(engine::Engine& engine_);

private:
    FitMode _fitMode = FitMode::FIT_INSIDE;
    int _sortOrder = 0;
    uint64_t _serial = 0;
    float _screenWidth = DESIGN_WIDTH;
    float _screenHeight = DESIGN_HEIGHT;
    bool _screenFromRenderer = true;
    float _scale = 1;
    DrawList _drawList;
};

} // namespace toolkit
