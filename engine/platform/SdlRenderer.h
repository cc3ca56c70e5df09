#pragma once
// The Renderer over an SDL_Renderer (a window's, or the software one of an offscreen surface), and
// its textures. A texture may outlive its renderer: it then owns nothing and draws nothing.

#include "engine/platform/Renderer.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine
{

class SdlTexture final : public Texture
{
public:
    SdlTexture(std::weak_ptr<SDL_Renderer> owner_, SDL_Texture* texture_, int width_, int height_);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    SDL_Texture* Handle() const { return _texture; }
    bool BelongsTo(const SDL_Renderer* renderer_) const;

private:
    std::weak_ptr<SDL_Renderer> _owner;
    SDL_Texture* _texture;
    int _width;
    int _height;
};

class SdlRenderer final : public Renderer
{
public:
    // Takes ownership of renderer_, which draws width_ x height_ pixels.
    SdlRenderer(SDL_Renderer* renderer_, int width_, int height_);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    void Clear(Color color_) override;
    void DrawTexture(const Texture& texture_, const RectF* src_, const RectF& dst_, Color tint_,
                     float angleDegrees_ = 0.0f) override;
    void FillRect(const RectF& rect_, Color color_) override;
    void SetClip(const RectF* clip_) override;

    SDL_Renderer* Handle() const { return _renderer.get(); }
    // A texture with the surface's pixels; null (logged) on failure. The surface stays the caller's.
    std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface_);
    std::shared_ptr<Texture> LoadTexture(const std::string& filePath_);

private:
    std::shared_ptr<SDL_Renderer> _renderer;
    int _width;
    int _height;
    bool _reportedForeignTexture = false;
};

} // namespace engine
