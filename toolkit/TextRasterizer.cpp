/*
 * Picks who turns a line of text into a texture, and supplies the UTF-8 handling around it.
 * Current returns the installed rasterizer or a built-in one, which asks the engine's back end
 * and, if there is none, estimates a size from character advances. The estimate, the counting and
 * the sanitizing walk strings with DecodeUtf8, which moves on by at least one byte per call, so
 * their loops end.
 */
#include "toolkit/TextRasterizer.h"

#include "engine/Engine.h"

#include <cmath>

namespace toolkit
{

namespace
{

class BackendTextRasterizer final : public TextRasterizer
{
public:
    std::shared_ptr<engine::Texture> Render(const std::string& utf8_, int pixelSize_) override
    {
        if (utf8_.empty())
            return nullptr;
        // Looked up on each call, so a back end that appears later is used from then on. If it
        // returns null, that null is passed on and the estimate does not step in.
        if (engine::Engine::Exists())
            if (engine::Backend* backend = engine::Engine::Current().GetBackend())
                return backend->RenderText(utf8_, pixelSize_, engine::Color{255, 255, 255, 255}, 0);
        return _estimate.Render(utf8_, pixelSize_);
    }

private:
    EstimatedTextRasterizer _estimate;
};

TextRasterizer* g_installed = nullptr;

// Half-width katakana, from 0xFF61, are left out on purpose of width; code points above 0xFFFF
// also count as narrow.
bool IsWide(char32_t c_)
{
    return (c_ >= 0x1100 && c_ <= 0x115F) || (c_ >= 0x2E80 && c_ <= 0xA4CF) ||
           (c_ >= 0xAC00 && c_ <= 0xD7A3) || (c_ >= 0xF900 && c_ <= 0xFAFF) ||
           (c_ >= 0xFF00 && c_ <= 0xFF60) || (c_ >= 0xFFE0 && c_ <= 0xFFE6);
}

} // namespace

TextRasterizer& TextRasterizer::Current()
{
    static BackendTextRasterizer fallback;
    return g_installed ? *g_installed : fallback;
}

void TextRasterizer::Install(TextRasterizer* rasterizer_)
{
    // Only the pointer is kept: install null or another rasterizer before destroying this one, or
    // Current returns a dangling reference.
    g_installed = rasterizer_;
}

float EstimatedTextRasterizer::Advance(char32_t codePoint_, int pixelSize_)
{
    if (codePoint_ == ' ')
        return pixelSize_ * 0.25f;
    return pixelSize_ * (IsWide(codePoint_) ? 1.0f : 0.55f);
}

std::shared_ptr<engine::Texture> EstimatedTextRasterizer::Render(const std::string& utf8_, int pixelSize_)
{
    if (utf8_.empty() || pixelSize_ <= 0)
        return nullptr;
    float width = 0;
    for (size_t i = 0; i < utf8_.size();)
        width += Advance(DecodeUtf8(utf8_, i), pixelSize_);
    // Rounded up to whole pixels: "a b" at size 16 is 8.8 + 4 + 8.8 = 21.6, so 22 wide, and 23.2
    // gives 24 high.
    return std::make_shared<SizedTexture>(static_cast<int>(std::ceil(width)),
                                          static_cast<int>(std::ceil(pixelSize_ * 1.45f)));
}

char32_t DecodeUtf8(const std::string& s_, size_t& i_)
{
    const auto byte = [&](size_t k_)
    {
        return static_cast<unsigned char>(s_[k_]);
    };
    // The caller keeps i_ below the string's size; this is not checked.
    const unsigned char lead = byte(i_);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80)
    {
        ++i_;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        cp = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        cp = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        cp = lead & 0x07;
    }
    else
    {
        ++i_;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the string must be caught before the loop reads its bytes.
    if (i_ + length > s_.size())
    {
        ++i_;
        return 0xFFFD;
    }
    for (int k = 1; k < length; ++k)
    {
        // Only the lead byte is skipped, so a good character right after it survives: C3 41 gives
        // U+FFFD, then 'A'.
        if ((byte(i_ + k) & 0xC0) != 0x80)
        {
            ++i_;
            return 0xFFFD;
        }
        // Six bits per following byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (byte(i_ + k) & 0x3F);
    }
    static constexpr char32_t MIN_OF_LENGTH[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses surrogates, values past Unicode's end and overlong forms: C0 AF would give 0x2F,
    // which fits in one byte.
    if (cp < MIN_OF_LENGTH[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    {
        ++i_;
        return 0xFFFD;
    }
    i_ += length;
    return cp;
}

// Expects a valid code point; surrogates and values above 0x10FFFF are not filtered.
void AppendUtf8(std::string& out_, char32_t c_)
{
    if (c_ < 0x80)
        out_ += static_cast<char>(c_);
    else if (c_ < 0x800)
    {
        out_ += static_cast<char>(0xC0 | (c_ >> 6));
        out_ += static_cast<char>(0x80 | (c_ & 0x3F));
    }
    else if (c_ < 0x10000)
    {
        out_ += static_cast<char>(0xE0 | (c_ >> 12));
        out_ += static_cast<char>(0x80 | ((c_ >> 6) & 0x3F));
        out_ += static_cast<char>(0x80 | (c_ & 0x3F));
    }
    else
    {
        out_ += static_cast<char>(0xF0 | (c_ >> 18));
        out_ += static_cast<char>(0x80 | ((c_ >> 12) & 0x3F));
        out_ += static_cast<char>(0x80 | ((c_ >> 6) & 0x3F));
        out_ += static_cast<char>(0x80 | (c_ & 0x3F));
    }
}

// A malformed byte counts as one code point.
size_t CodePointCount(const std::string& s_)
{
    size_t count = 0;
    for (size_t i = 0; i < s_.size();)
    {
        DecodeUtf8(s_, i);
        ++count;
    }
    return count;
}

std::string SanitizeUtf8(const std::string& s_)
{
    std::string out;
    out.reserve(s_.size());
    for (size_t i = 0; i < s_.size();)
    {
        const size_t start = i;
        const char32_t c = DecodeUtf8(s_, i);
        // A malformed byte and a real U+FFFD in the text decode alike, but only the real one takes
        // three bytes, so it is kept.
        if (c == 0xFFFD && !(i - start == 3 && s_.compare(start, 3, "\xEF\xBF\xBD") == 0))
            continue;
        out.append(s_, start, i - start);
    }
    return out;
}

} // namespace toolkit
