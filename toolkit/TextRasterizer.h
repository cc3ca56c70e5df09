#pragma once
// Where labels get their text pictures: white text at a pixel size, tinted when drawn, so a colour
// change or a fade never renders again. The default goes through the engine's back end (which
// measures with the game's font even headless); without a back end an estimate of the font's
// advances keeps layout working. Tests may install their own.

#include "engine/platform/Renderer.h"

#include <memory>
#include <string>

namespace toolkit
{

class TextRasterizer
{
public:
    virtual ~TextRasterizer() = default;
    // One line of white UTF-8 text; null for empty text or on failure.
    virtual std::shared_ptr<engine::Texture> Render(const std::string& utf8_, int pixelSize_) = 0;

    // The installed rasterizer, or the back-end one.
    static TextRasterizer& Current();
    // Not owned; null restores the default.
    static void Install(TextRasterizer* rasterizer_);
};

// A texture that only knows its size.
class SizedTexture final : public engine::Texture
{
public:
    SizedTexture(int width_, int height_) : _width(width_), _height(height_) {}
    int Width() const override { return _width; }
    int Height() const override { return _height; }

private:
    int _width;
    int _height;
};

// Sizes from typical advances of the game's face: narrow Latin, full-width Hangul, kana and kanji.
class EstimatedTextRasterizer : public TextRasterizer
{
public:
    std::shared_ptr<engine::Texture> Render(const std::string& utf8_, int pixelSize_) override;
    // The advance of one code point at a pixel size.
    static float Advance(char32_t codePoint_, int pixelSize_);
};

// Decodes one code point at i_ and advances it; malformed bytes decode as U+FFFD one byte at a time.
char32_t DecodeUtf8(const std::string& s_, size_t& i_);
void AppendUtf8(std::string& out_, char32_t codePoint_);
size_t CodePointCount(const std::string& s_);
// Drops malformed sequences, so text from outside is safe to render and to cut.
std::string SanitizeUtf8(const std::string& s_);

} // namespace toolkit
