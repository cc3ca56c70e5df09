/*
 * Draws textures, filled rectangles and clips through an SDL_Renderer, and makes the textures it
 * can draw from surfaces or picture files. SdlRenderer holds the SDL handle in a shared pointer,
 * and each SdlTexture keeps a weak one to it. That link tells a texture whether its SDL handle
 * still exists and lets DrawTexture refuse one made by another renderer.
 */
#include "engine/platform/SdlRenderer.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>

namespace engine
{

SdlTexture::SdlTexture(std::weak_ptr<SDL_Renderer> owner_, SDL_Texture* texture_, int width_, int height_)
    : _owner(std::move(owner_)), _texture(texture_), _width(width_), _height(height_)
{
}

SdlTexture::~SdlTexture()
{
    // Destroying the renderer destroyed its textures already.
    if (!_owner.expired())
        SDL_DestroyTexture(_texture);
}

// Locking the weak pointer matters: a bare address could match a new renderer placed where a dead
// one had been.
bool SdlTexture::BelongsTo(const SDL_Renderer* renderer_) const
{
    const auto owner = _owner.lock();
    return owner != nullptr && owner.get() == renderer_;
}

// The handle is shared so that textures can watch it weakly; they do not keep it alive.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer_, int width_, int height_)
    : _renderer(renderer_, SDL_DestroyRenderer), _width(width_), _height(height_)
{
    // SDL's default for filled shapes is no blending, which would make FillRect ignore alpha.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::Clear(Color color_)
{
    SDL_SetRenderDrawColor(_renderer.get(), color_.r, color_.g, color_.b, color_.a);
    SDL_RenderClear(_renderer.get());
}

void SdlRenderer::DrawTexture(const Texture& texture_, const RectF* src_, const RectF& dst_, Color tint_,
                              float angleDegrees_)
{
    // Must come before Handle() is used, since the handle of a dead renderer's texture dangles.
    const auto* texture = dynamic_cast<const SdlTexture*>(&texture_);
    if (texture == nullptr || !texture->BelongsTo(_renderer.get()))
    {
        if (!_reportedForeignTexture)
            Log::Error("SdlRenderer: a texture of another back end or renderer was drawn; ignored");
        // Reported once per renderer, or a texture drawn every frame would flood the log.
        _reportedForeignTexture = true;
        return;
    }
    if (tint_.a == 0 || dst_.w <= 0 || dst_.h <= 0)
        return;
    SDL_Texture* handle = texture->Handle();
    // The tint stays on the SDL texture after the draw, so it is set each time, white included. A
    // tint of 128 turns a channel value of 200 into about 100.
    SDL_SetTextureColorMod(handle, tint_.r, tint_.g, tint_.b);
    SDL_SetTextureAlphaMod(handle, tint_.a);
    SDL_Rect src{};
    if (src_ != nullptr)
    {
        // SDL takes source rectangles in whole pixels. A width of 10.5 rounds to 11, while 0.4
        // rounds to 0 and draws nothing.
        src = SDL_Rect{static_cast<int>(std::lround(src_->x)), static_cast<int>(std::lround(src_->y)),
                       static_cast<int>(std::lround(src_->w)), static_cast<int>(std::lround(src_->h))};
        if (src.w <= 0 || src.h <= 0)
            return;
    }
    const SDL_FRect dst{dst_.x, dst_.y, dst_.w, dst_.h};
    // A null centre in the rotated call means the middle of dst.
    if (angleDegrees_ == 0.0f)
        SDL_RenderCopyF(_renderer.get(), handle, src_ != nullptr ? &src : nullptr, &dst);
    else
        SDL_RenderCopyExF(_renderer.get(), handle, src_ != nullptr ? &src : nullptr, &dst, angleDegrees_,
                          nullptr, SDL_FLIP_NONE);
}

void SdlRenderer::FillRect(const RectF& rect_, Color color_)
{
    if (color_.a == 0 || rect_.w <= 0 || rect_.h <= 0)
        return;
    SDL_SetRenderDrawColor(_renderer.get(), color_.r, color_.g, color_.b, color_.a);
    const SDL_FRect rect{rect_.x, rect_.y, rect_.w, rect_.h};
    SDL_RenderFillRectF(_renderer.get(), &rect);
}

void SdlRenderer::SetClip(const RectF* clip_)
{
    if (clip_ == nullptr)
    {
        SDL_RenderSetClipRect(_renderer.get(), nullptr);
        return;
    }
    // Whole pixels that the clip touches; an empty clip keeps everything out.
    const int left = static_cast<int>(std::floor(clip_->x));
    const int top = static_cast<int>(std::floor(clip_->y));
    // A negative size counts as 0. With x 10.6 and w 5, left is 10 and right is 16, so the clip is
    // 6 pixels wide.
    const int right = static_cast<int>(std::ceil(clip_->x + std::fmax(clip_->w, 0.0f)));
    const int bottom = static_cast<int>(std::ceil(clip_->y + std::fmax(clip_->h, 0.0f)));
    SDL_Rect rect{left, top, right - left, bottom - top};
    // This one-pixel rectangle lies outside the target, so nothing drawn can show.
    if (rect.w <= 0 || rect.h <= 0)
        rect = SDL_Rect{-2, -2, 1, 1}; // SDL reads an empty rectangle as "no clip"
    SDL_RenderSetClipRect(_renderer.get(), &rect);
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(SDL_Surface* surface_)
{
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer.get(), surface_);
    if (texture == nullptr)
    {
        Log::Error("SdlRenderer: cannot make a texture of {}x{}: {}", surface_->w, surface_->h,
                   SDL_GetError());
        return nullptr;
    }
    // Set explicitly, as SDL otherwise carries over the blend mode of the surface.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Pictures drawn larger than made (the design scaled up to a big screen) stay smooth; the atlas
    // leaves transparent padding between sprites, so nothing bleeds in from a neighbour.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(_renderer, texture, surface_->w, surface_->h);
}

std::shared_ptr<Texture> SdlRenderer::LoadTexture(const std::string& filePath_)
{
    SDL_Surface* surface = IMG_Load(filePath_.c_str());
    if (surface == nullptr)
    {
        Log::Error("SdlRenderer: cannot read picture {}: {}", filePath_, IMG_GetError());
        return nullptr;
    }
    auto texture = CreateTexture(surface);
    // The texture has its own copy of the pixels, so the surface goes whether or not CreateTexture
    // succeeded.
    SDL_FreeSurface(surface);
    return texture;
}

} // namespace engine
