#pragma once
// The game's one font face, opened once per pixel size, and UTF-8 text rendered with it into
// surfaces (alpha-blended, optionally wrapped). An open face of the CJK font costs more than half a
// megabyte and a label that shrinks tries many sizes, so only the most recently used few stay open.

#include "engine/platform/Renderer.h"

#include <list>
#include <map>
#include <string>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine
{

class FontCache
{
public:
    static constexpr int MAX_PIXEL_SIZE = 512;
    static constexpr size_t MAX_OPEN_FACES = 8;

    explicit FontCache(std::string fontPath_);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    const std::string& FontPath() const { return _fontPath; }
    // Null (logged once per size) when the font cannot be opened at that size. Valid until the next
    // call: the face may be closed to open another.
    TTF_Font* Get(int pixelSize_);
    size_t openFaceCount() const { return _recent.size(); }
    // A new 32-bit surface with the text; lines break at '\n' and, when wrapWidth_ > 0, between words
    // to fit. Null (logged) on failure and for empty text. The caller frees it.
    SDL_Surface* Render(const std::string& utf8_, int pixelSize_, Color color_, int wrapWidth_);

private:
    std::string _fontPath;
    bool _ttfReady = false;
    std::map<int, TTF_Font*> _fonts; // null entries remember sizes that failed
    std::list<int> _recent;          // the sizes with an open face, most recently used first
};

} // namespace engine
