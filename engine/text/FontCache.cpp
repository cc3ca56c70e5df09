#include "engine/text/FontCache.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>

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
    for (auto& [size, font] : _fonts)
    {
        if (font != nullptr)
            TTF_CloseFont(font);
    }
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
    const auto found = _fonts.find(pixelSize_);
    if (found != _fonts.end())
    {
        if (found->second != nullptr)
            _recent.splice(_recent.begin(), _recent, std::find(_recent.begin(), _recent.end(), pixelSize_));
        return found->second;
    }
    TTF_Font* font = TTF_OpenFont(_fontPath.c_str(), pixelSize_);
    if (font == nullptr)
    {
        Log::Error("FontCache: cannot open the font {} at size {}: {}", _fontPath, pixelSize_,
                   TTF_GetError());
        _fonts.emplace(pixelSize_, nullptr);
        return nullptr;
    }
    while (_recent.size() >= MAX_OPEN_FACES)
    {
        const int oldest = _recent.back();
        _recent.pop_back();
        TTF_CloseFont(_fonts[oldest]);
        _fonts.erase(oldest);
    }
    _fonts.emplace(pixelSize_, font);
    _recent.push_front(pixelSize_);
    return font;
}

SDL_Surface* FontCache::Render(const std::string& utf8_, int pixelSize_, Color color_, int wrapWidth_)
{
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
