#pragma once
// Fits a picture into a widget's box keeping its aspect ratio: the box's height first, its width
// when the picture is too wide for that.

#include "engine/core/Handle.h"
#include "engine/platform/Renderer.h"
#include "toolkit/Geometry.h"
#include "toolkit/Widget.h"

namespace mf
{

class ImageAdjustment
{
public:
    // Binds the widget; its current size is the box.
    void Initialize(toolkit::Widget* characterTexture_);
    void UnInitialize();

    // The size to draw texture_ at inside the box; (0, 0) without a widget or a picture.
    toolkit::Vector2 GetResize(const engine::Texture* texture_) const;
    toolkit::Vector2 boxSize() const { return _characterTextureOriginSize; }

private:
    engine::Handle<toolkit::Widget> _characterTexture;
    toolkit::Vector2 _characterTextureOriginSize;
};

} // namespace mf
