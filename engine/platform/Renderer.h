#pragma once
// 2D drawing in screen pixels; the UI root maps design units onto it.

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{

struct Color
{
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct RectF
{
    float x = 0, y = 0, w = 0, h = 0;
};

// A picture the renderer can draw; headless textures only know their size.
class Texture
{
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

class Renderer
{
public:
    virtual ~Renderer() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Clear(Color color_) = 0;
    // src_ null draws the whole texture; the tint's alpha is the draw alpha; rotation about the centre.
    // Positive angles turn clockwise on screen (y grows downward).
    virtual void DrawTexture(const Texture& texture_, const RectF* src_, const RectF& dst_, Color tint_,
                             float angleDegrees_ = 0.0f) = 0;
    virtual void FillRect(const RectF& rect_, Color color_) = 0;
    // Null clears the clip.
    virtual void SetClip(const RectF* clip_) = 0;
};

} // namespace engine
