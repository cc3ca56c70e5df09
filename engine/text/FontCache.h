#pragma once
// The game's one font face, opened once per pixel size, and UTF-8 text rendered with it into
// surfaces (alpha-blended, optionally wrapped).

#include "engine/platform/Renderer.h"

#include <map>
#include <string>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine
{

class FontCache
{
public:
    static constexpr int kMaxPixelSize = 512;

    explicit FontCache(std::string fontPath_);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    const std::string& FontPath() const { return _fontPath; }
    // Null (logged once per size) when the font cannot be opened at that size.
    TTF_Font* Get(int pixelSize_);
    // A new 32-bit surface with the text; lines break at '\n' and, when wrapWidth_ > 0, between words
    // to fit. Null (logged) on failure and for empty text. The caller frees it.
    SDL_Surface* Render(const std::string& utf8_, int pixelSize_, Color color_, int wrapWidth_);

private:
    std::string _fontPath;
    bool _ttfReady = false;
    std::map<int, TTF_Font*> _fonts; // null entries remember sizes that failed
};

} // namespace engine
