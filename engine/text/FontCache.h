#pragma once
// The game's one font face and UTF-8 text rendered with it into surfaces (alpha-blended, optionally
// wrapped). An open face of the CJK font holds about 2 MB of parsed tables, and a label that shrinks
// tries many sizes: so one face stays open and changes its size, which costs only its glyph cache.

#include "engine/platform/Renderer.h"

#include <set>
#include <string>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine
{

class FontCache
{
public:
    static constexpr int MAX_PIXEL_SIZE = 512;
    static constexpr size_t MAX_OPEN_FACES = 1;

    explicit FontCache(std::string fontPath_);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    const std::string& FontPath() const { return _fontPath; }
    // Null (logged once per size) when the font cannot be opened at that size. Valid until the next
    // call, which may set the one face to another size.
    TTF_Font* Get(int pixelSize_);
    size_t openFaceCount() const { return _face != nullptr ? 1 : 0; }
    // A new 32-bit surface with the text; lines break at '\n' and, when wrapWidth_ > 0, between words
    // to fit. Null (logged) on failure and for empty text. The caller frees it.
    SDL_Surface* Render(const std::string& utf8_, int pixelSize_, Color color_, int wrapWidth_);

private:
    std::string _fontPath;
    bool _ttfReady = false;
    TTF_Font* _face = nullptr;
    int _faceSize = 0;          // the size the face is set to; 0 after a failed change
    std::set<int> _failedSizes; // logged once each
};

} // namespace engine
