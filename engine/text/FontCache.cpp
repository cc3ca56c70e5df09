/*
 * Opens the font with SDL_ttf on first use and renders text with it. Render asks Get for the face
 * at the wanted size, and Get opens, resizes or reuses the single face. A size that failed is
 * remembered and refused from then on without another attempt.
 */
#include "engine/text/FontCache.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine
{

FontCache::FontCache(std::string fontPath_) : _fontPath(std::move(fontPath_))
{
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady)
        Log::Error("FontCache: the font library did not start: {}", TTF_GetError());
}

FontCache::~FontCache()
{
    // The face must be closed before TTF_Quit shuts down the library it belongs to.
    if (_face != nullptr)
        TTF_CloseFont(_face);
    if (_ttfReady)
        TTF_Quit();
}

TTF_Font* FontCache::Get(int pixelSize_)
{
    if (!_ttfReady)
        return nullptr;
    if (pixelSize_ <= 0 || pixelSize_ > MAX_PIXEL_SIZE)
    {
        Log::Error("FontCache: text size {} outside 1..{}", pixelSize_, MAX_PIXEL_SIZE);
        return nullptr;
    }
    if (_failedSizes.count(pixelSize_) > 0)
        return nullptr;
    if (_face != nullptr && _faceSize == pixelSize_)
        return _face;
    if (_face == nullptr)
        _face = TTF_OpenFont(_fontPath.c_str(), pixelSize_);
    else if (TTF_SetFontSize(_face, pixelSize_) != 0)
    {
        // No valid request has size 0, so the next Get sets the size again instead of trusting the
        // face as it is.
        _faceSize = 0;
        Log::Error("FontCache: cannot set the font {} to size {}: {}", _fontPath, pixelSize_, TTF_GetError());
        _failedSizes.insert(pixelSize_);
        return nullptr;
    }
    if (_face == nullptr)
    {
        Log::Error("FontCache: cannot open the font {} at size {}: {}", _fontPath, pixelSize_,
                   TTF_GetError());
        // Only this size is barred; a request for another size tries the file again.
        _failedSizes.insert(pixelSize_);
        return nullptr;
    }
    _faceSize = pixelSize_;
    return _face;
}

SDL_Surface* FontCache::Render(const std::string& utf8_, int pixelSize_, Color color_, int wrapWidth_)
{
    // SDL_ttf treats text of zero width as an error, so empty text is answered before it could be
    // logged as a failure.
    if (utf8_.empty())
        return nullptr;
    TTF_Font* font = Get(pixelSize_);
    if (font == nullptr)
        return nullptr;
    const SDL_Color color{color_.r, color_.g, color_.b, color_.a};
    // The wrapped variant also breaks at '\n'; with a wrap of 0 it breaks only there.
    const bool multiline = wrapWidth_ > 0 || utf8_.find('\n') != std::string::npos;
    SDL_Surface* surface = multiline ? TTF_RenderUTF8_Blended_Wrapped(font, utf8_.c_str(), color,
                                                                      wrapWidth_ > 0 ? wrapWidth_ : 0)
                                     : TTF_RenderUTF8_Blended(font, utf8_.c_str(), color);
    if (surface == nullptr)
        Log::Error("FontCache: cannot render text \"{}\": {}", utf8_.substr(0, 40), TTF_GetError());
    return surface;
}

} // namespace engine
