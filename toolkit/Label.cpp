/*
 * Turns marked-up text into coloured pictures placed in the widget's box. Setters only mark the
 * layout dirty; EnsureLayout, called by Fill and by the getters of layout results, does the work
 * when something changed or the root's scale did. It splits the text into tokens, has _LayoutAt
 * wrap them into lines and pieces at one pixel size, repeats that at smaller sizes when shrinking,
 * and fetches the pictures. Layout works in screen pixels; dividing by _layoutScale brings results
 * back to design units, and _drawScale is the extra shrink applied when drawing.
 */
#include "toolkit/Label.h"

#include "toolkit/DrawList.h"
#include "toolkit/Markup.h"
#include "toolkit/TextRasterizer.h"
#include "toolkit/UIRoot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace toolkit
{

namespace
{

// Kana and kanji break between any two characters; Hangul, like Latin, breaks at spaces.
bool BreaksAnywhere(char32_t c_)
{
    // Hangul syllables (AC00 to D7A3) lie outside these ranges, and the last range ends just
    // before the halfwidth Hangul letters, which start at FFA0.
    return (c_ >= 0x2E80 && c_ <= 0x9FFF) || (c_ >= 0xF900 && c_ <= 0xFAFF) || (c_ >= 0xFF00 && c_ <= 0xFF9F);
}

} // namespace

void Label::SetText(const std::string& text_)
{
    if (text_ == _text)
        return;
    _text = text_;
    _MarkDirty();
}

void Label::SetFontSize(int size_)
{
    size_ = std::max(1, size_);
    if (size_ != _fontSize)
    {
        _fontSize = size_;
        _MarkDirty();
    }
}

void Label::SetAlignment(Alignment alignment_)
{
    _alignment = alignment_; // placement only: no new layout
}

void Label::SetOverflow(Overflow overflow_)
{
    if (overflow_ != _overflow)
    {
        _overflow = overflow_;
        _MarkDirty();
    }
}

void Label::SetMultiLine(bool on_)
{
    if (on_ != _multiLine)
    {
        _multiLine = on_;
        _MarkDirty();
    }
}

void Label::SetMaxLineCount(int lines_)
{
    lines_ = std::max(0, lines_);
    if (lines_ != _maxLines)
    {
        _maxLines = lines_;
        _MarkDirty();
    }
}

void Label::SetSpacingY(float spacing_)
{
    // NaN differs from everything, itself included, so without the finite check it would be stored
    // and spoil each height computed from it.
    if (std::isfinite(spacing_) && spacing_ != _spacingY)
    {
        _spacingY = spacing_;
        _MarkDirty();
    }
}

void Label::SetMarkup(bool on_)
{
    if (on_ != _markup)
    {
        _markup = on_;
        _MarkDirty();
    }
}

void Label::_OnResize()
{
    // A freely sized label does not depend on its box. _resizing is set while EnsureLayout applies
    // its own result; marking dirty then would make the next call lay out again for nothing.
    if (_resizing || _overflow == Overflow::RESIZE_FREELY)
        return;
    _MarkDirty();
}

Vector2 Label::printedSize()
{
    EnsureLayout();
    float widest = 0;
    for (float w : _lineWidths)
        widest = std::max(widest, w);
    // There is one gap fewer than there are lines. The sums are in pixels: a widest line of 300
    // with a draw scale of 0.5 and a layout scale of 2 is 75 design units wide.
    const float height = _lines > 0 ? _lines * _lineHeight + (_lines - 1) * _spacingY * _layoutScale : 0;
    return {widest * _drawScale / _layoutScale, height * _drawScale / _layoutScale};
}

int Label::renderedPixelSize()
{
    EnsureLayout();
    return _pixelSize;
}

float Label::drawScale()
{
    EnsureLayout();
    return _drawScale;
}

int Label::lineCount()
{
    EnsureLayout();
    return _lines;
}

bool Label::clipped()
{
    EnsureLayout();
    return _clipped;
}

bool Label::brokeWord()
{
    EnsureLayout();
    return _brokeWord;
}

std::vector<std::string> Label::Lines()
{
    EnsureLayout();
    // Sized by the line count, not by the pieces, so a blank line, which has no piece, still
    // yields an empty string.
    std::vector<std::string> lines(static_cast<size_t>(_lines));
    for (const Piece& piece : _pieces)
        lines[static_cast<size_t>(piece.line)] += piece.text;
    return lines;
}

// Cuts the text into the units that wrapping moves whole: words, runs of spaces, single CJK
// characters and newlines. A colour change also ends a token, but inside a word the next token
// gets breakBefore false: "ab" in red followed by "cd" in white gives two tokens that stay on one
// line.
std::vector<Label::Token> Label::_Tokenize() const
{
    std::vector<Token> tokens;
    bool previousBreakable = true; // a break is allowed after a space, a newline or a CJK character
    for (const TextRun& run : Markup::Parse(_text, _markup))
    {
        const std::string& s = run.text;
        for (size_t i = 0; i < s.size();)
        {
            const size_t start = i;
            char32_t c = DecodeUtf8(s, i);
            // Dropped so that "\r\n" makes one line break, by its "\n".
            if (c == '\r')
                continue;
            if (c == '\n')
            {
                tokens.push_back({"", run.color, false, true, true});
                previousBreakable = true;
                continue;
            }
            if (c == '\t')
                c = ' ';
            if (c == ' ')
            {
                if (!tokens.empty() && tokens.back().space && SameColor(tokens.back().color, run.color))
                    tokens.back().text += ' ';
                else
                    tokens.push_back({" ", run.color, true, false, true});
                previousBreakable = true;
                continue;
            }
            const std::string glyph = s.substr(start, i - start);
            if (BreaksAnywhere(c))
            {
                tokens.push_back({glyph, run.color, false, false, true});
                previousBreakable = true;
                continue;
            }
            // previousBreakable is false only after a character of a word, so a letter that
            // follows a space, a newline or a CJK character starts a new token.
            const bool extend = !tokens.empty() && !tokens.back().space && !tokens.back().newline &&
                                !previousBreakable && SameColor(tokens.back().color, run.color);
            if (extend)
                tokens.back().text += glyph;
            else
                tokens.push_back({glyph, run.color, false, false, previousBreakable});
            previousBreakable = false;
        }
    }
    return tokens;
}

// Measures by rendering, and remembers the width by text alone. The pixel size is not part of the
// key, so the list must be emptied before another size is measured; _LayoutAt does that first. A
// failed render counts as width 0.
float Label::_Measure(const std::string& text_, int pixelSize_)
{
    for (const auto& [text, width] : _measured)
        if (text == text_)
            return width;
    auto texture = TextRasterizer::Current().Render(text_, pixelSize_);
    const float width = texture ? static_cast<float>(texture->Width()) : 0.0f;
    _measured.emplace_back(text_, width);
    return width;
}

// Replaces the whole layout result, so after several tries the members describe the last one.
// Lines are filled by adding token widths; the final widths are measured again on the joined
// pieces, and those decide whether the text fits.
bool Label::_LayoutAt(const std::vector<Token>& source_, int pixelSize_, float scale_)
{
    _measured.clear();
    _pieces.clear();
    _lineWidths.clear();
    _pixelSize = pixelSize_;
    _clipped = false;
    _brokeWord = false;
    {
        auto probe = TextRasterizer::Current().Render("Ag", pixelSize_);
        _lineHeight = probe ? static_cast<float>(probe->Height()) : pixelSize_ * 1.45f;
    }
    const bool wrap = _multiLine && _overflow != Overflow::RESIZE_FREELY;
    const float boxWidth = width() * scale_;
    const float maxWidth = wrap && boxWidth > 0 ? boxWidth : std::numeric_limits<float>::infinity();

    std::vector<std::vector<Token>> lines(1);
    std::vector<float> widths(1, 0.0f);
    auto endLine = [&]()
    {
        // Trailing spaces would otherwise shift right-aligned and centred lines.
        while (!lines.back().empty() && lines.back().back().space)
        {
            widths.back() -= _Measure(lines.back().back().text, pixelSize_);
            lines.back().pop_back();
        }
        lines.emplace_back();
        widths.push_back(0.0f);
    };
    // A copy, because splitting a long word edits the list, while EnsureLayout passes the same
    // source for each size it tries.
    std::vector<Token> tokens = source_;
    for (size_t i = 0; i < tokens.size(); ++i)
    {
        const Token token = tokens[i];
        if (token.newline)
        {
            endLine();
            continue;
        }
        const bool lineEmpty = lines.back().empty();
        // This also drops spaces after an explicit newline; only the first line keeps its
        // indentation.
        if (token.space && lineEmpty && lines.size() > 1)
            continue; // a wrapped line does not start with a space
        const float tokenWidth = _Measure(token.text, pixelSize_);
        if (wrap && !lineEmpty && token.breakBefore && widths.back() + tokenWidth > maxWidth)
        {
            endLine();
            if (token.space)
                continue;
        }
        // The word is swapped for one token per character and the loop goes back to the first of
        // them; at i = 0 the unsigned index wraps around and ++i brings it back to 0. The count
        // check ends this: a single character wider than the line is placed as it is, or it would
        // be split forever.
        if (wrap && lines.back().empty() && tokenWidth > maxWidth && CodePointCount(token.text) > 1)
        {
            // A word longer than the line breaks between its characters.
            _brokeWord = true;
            std::vector<Token> glyphs;
            for (size_t k = 0; k < token.text.size();)
            {
                const size_t start = k;
                DecodeUtf8(token.text, k);
                glyphs.push_back({token.text.substr(start, k - start), token.color, false, false, true});
            }
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i));
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i), glyphs.begin(), glyphs.end());
            --i;
            continue;
        }
        lines.back().push_back(token);
        widths.back() += tokenWidth;
    }
    // The widths need no correction here, as they serve wrapping only and no token follows.
    while (!lines.back().empty() && lines.back().back().space)
        lines.back().pop_back();

    bool fits = true;
    const float spacing = _spacingY * scale_;
    size_t keep = lines.size();
    if (_maxLines > 0 && keep > static_cast<size_t>(_maxLines))
    {
        keep = static_cast<size_t>(_maxLines);
        fits = false;
    }
    if (_overflow == Overflow::CLAMP_CONTENT && _lineHeight > 0)
    {
        const float room = height() * scale_;
        // n lines need n * height + (n - 1) * spacing, hence the spacing added to the room. Room
        // 100, height 30 and spacing 5 give 105 / 35 = 3 lines, which take exactly 100. At least
        // one line stays, even in a box too low for it.
        const auto fitting =
            static_cast<size_t>(std::max(1.0f, std::floor((room + spacing) / (_lineHeight + spacing))));
        keep = std::min(keep, fitting);
    }
    _clipped = keep < lines.size();
    lines.resize(keep);

    // Pieces: consecutive tokens of one colour render as one picture.
    float widest = 0;
    for (size_t l = 0; l < lines.size(); ++l)
    {
        float x = 0;
        for (size_t t = 0; t < lines[l].size();)
        {
            Piece piece;
            piece.color = lines[l][t].color;
            piece.line = static_cast<int>(l);
            while (t < lines[l].size() && SameColor(lines[l][t].color, piece.color))
                piece.text += lines[l][t++].text;
            piece.x = x;
            piece.width = _Measure(piece.text, pixelSize_);
            x += piece.width;
            _pieces.push_back(std::move(piece));
        }
        _lineWidths.push_back(x);
        widest = std::max(widest, x);
    }
    _lines = static_cast<int>(lines.size());
    const float total = _lines * _lineHeight + std::max(0, _lines - 1) * spacing;
    // Half a pixel of tolerance, so that a fractional box size does not reject text that fills it.
    if (widest > boxWidth + 0.5f || total > height() * scale_ + 0.5f)
        fits = false;
    // Shrinking prefers smaller type to a word broken between its letters.
    if (_overflow == Overflow::SHRINK_CONTENT && _brokeWord)
        fits = false;
    return fits;
}

void Label::EnsureLayout()
{
    const UIRoot* r = root();
    const float scale = r ? r->scale() : 1.0f;
    if (!_dirty && scale == _layoutScale)
        return;
    // Both must be set before the end of this method: printedSize below calls EnsureLayout again,
    // and only a clean flag with a matching scale makes that inner call return at once.
    _dirty = false;
    _layoutScale = scale;
    _drawScale = 1;

    const std::vector<Token> tokens = _Tokenize();
    const int full = std::max(1, static_cast<int>(std::lround(_fontSize * scale)));
    const bool fits = _LayoutAt(tokens, full, scale);
    if (!fits && _overflow == Overflow::SHRINK_CONTENT && !_text.empty())
    {
        if (_multiLine)
        {
            // The largest type that fits; wrapping changes with the size, so each try lays out again.
            int lo = std::min(MIN_PIXEL_SIZE, full);
            int hi = full - 1;
            int best = lo;
            // Binary search that takes each size below a fitting one to fit too. With full = 36 it
            // tries 20 first; if that fits, 28 is next, otherwise 12. If nothing fits, best stays
            // at the smallest size and the scaling below does the rest.
            while (lo <= hi)
            {
                const int mid = (lo + hi) / 2;
                if (_LayoutAt(tokens, mid, scale))
                {
                    best = mid;
                    lo = mid + 1;
                }
                else
                    hi = mid - 1;
            }
            // The last size tried may be one that failed, so the best one is laid out again.
            _LayoutAt(tokens, best, scale);
        }
        float widest = 0;
        for (float w : _lineWidths)
            widest = std::max(widest, w);
        const float total = _lines * _lineHeight + std::max(0, _lines - 1) * _spacingY * scale;
        const float boxW = width() * scale;
        const float boxH = height() * scale;
        // Single-line text skips the search and relies on this alone: 400 pixels in a box of 300
        // draw at 0.75. The smaller of the two ratios serves both directions, so letters keep
        // their proportions.
        if (widest > boxW && widest > 0)
            _drawScale = std::min(_drawScale, boxW / widest);
        if (total > boxH && total > 0)
            _drawScale = std::min(_drawScale, boxH / total);
    }

    // Final pictures at the chosen size (the back end keeps what was measured, so this is a lookup).
    for (Piece& piece : _pieces)
    {
        piece.texture = TextRasterizer::Current().Render(piece.text, _pixelSize);
        piece.height = piece.texture ? static_cast<float>(piece.texture->Height()) : _lineHeight;
    }
    _measured.clear();

    if (_overflow == Overflow::RESIZE_FREELY || _overflow == Overflow::RESIZE_HEIGHT)
    {
        const Vector2 printed = printedSize();
        _resizing = true;
        if (_overflow == Overflow::RESIZE_FREELY)
            SetSize(printed.x, printed.y);
        else
            SetHeight(printed.y);
        _resizing = false;
    }
}

void Label::Fill(DrawContext& ctx_)
{
    EnsureLayout();
    if (_pieces.empty())
        return;
    const Rect box = LocalRect();
    const float k = _drawScale / _layoutScale; // pixels of the layout to design units
    const Vector2 printed = printedSize();
    const Vector2 anchor = PivotOffset(pivot());
    // y grows upwards, so this is the upper edge of the text block. Centred text 40 high in a box
    // from 0 to 100 starts at (100 + 40) / 2 = 70 and ends at 30.
    float top = box.yMax();
    if (anchor.y == 0.5f)
        top = box.y + (box.h + printed.y) * 0.5f;
    else if (anchor.y == 0.0f)
        top = box.y + printed.y;

    Alignment align = _alignment;
    if (align == Alignment::AUTOMATIC)
        align = anchor.x == 0.0f ? Alignment::LEFT : anchor.x == 1.0f ? Alignment::RIGHT : Alignment::CENTER;

    const engine::Color base = color();
    const uint8_t alpha = AlphaByte(ctx_.alpha);
    const float lineStep = (_lineHeight + _spacingY * _layoutScale) * k;
    for (const Piece& piece : _pieces)
    {
        if (!piece.texture)
            continue;
        const float lineWidth = _lineWidths[static_cast<size_t>(piece.line)] * k;
        float x0 = box.x;
        if (align == Alignment::RIGHT)
            x0 = box.xMax() - lineWidth;
        else if (align == Alignment::CENTER)
            x0 = box.x + (box.w - lineWidth) * 0.5f;
        const float lineTop = top - piece.line * lineStep;
        const Rect r{x0 + piece.x * k, lineTop - piece.height * k, piece.width * k, piece.height * k};
        DrawItem item;
        item.panelDepth = ctx_.panelDepth;
        item.widgetDepth = depth();
        item.order = ctx_.order;
        item.clip = ctx_.clip;
        // A plain pointer: the label's own hold on the picture is in _pieces, which the next
        // layout clears.
        item.texture = piece.texture.get();
        ctx_.Quad(r, item.dst, item.angle);
        engine::Color tint = Multiply(piece.color, base);
        // Adding 127 rounds to nearest instead of down: 200 * 100 gives 20127 / 255 = 78, and full
        // alpha leaves the tint unchanged.
        tint.a = static_cast<uint8_t>((tint.a * alpha + 127) / 255);
        item.tint = tint;
        ctx_.list.AddItem(item);
    }
}

} // namespace toolkit
