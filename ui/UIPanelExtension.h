#pragma once
// The game's clipping panel: a depth relative to its parent panel, and optionally a clip region
// that follows the screen's aspect ratio (the full design width, as tall as the screen shows).

#include "toolkit/Panel.h"

namespace mf
{

class UIPanelExtension : public toolkit::Panel
{
public:
    void Update() override;

    // The depth becomes the parent's plus the offset.
    void RefreshDepth(int parentPanelDepth_) { SetDepth(parentPanelDepth_ + _depthOffsetFromParentPanel); }
    void SetDepthOffset(int offset_) { _depthOffsetFromParentPanel = offset_; }
    int depthOffset() const { return _depthOffsetFromParentPanel; }

    bool enableClipAndFixedScreenResolutionSize() const { return _enableClipAndFixedScreenResolutionSize; }
    void SetEnableClipAndFixedScreenResolutionSize(bool on_)
    {
        _enableClipAndFixedScreenResolutionSize = on_;
    }
    bool forceSimpleMoveCheckOfWidget() const { return _forceSimpleMoveCheckOfWidget; }
    void SetForceSimpleMoveCheckOfWidget(bool on_) { _forceSimpleMoveCheckOfWidget = on_; }

    // The per-frame clip step, for a given screen size.
    void RefreshClip(int screenWidth_, int screenHeight_);

private:
    int _depthOffsetFromParentPanel = 1;
    bool _enableClipAndFixedScreenResolutionSize = false;
    bool _forceSimpleMoveCheckOfWidget = false;
    int _lastScreenWidth = 0;
    int _lastScreenHeight = 0;
};

} // namespace mf
