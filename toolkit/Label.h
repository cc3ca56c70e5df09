#pragma once
// A text widget. The text (with colour markup) is laid out in its box, wrapped at word breaks (and
// between any two CJK characters), aligned, and either shrunk, clamped or allowed to resize the box.
// The text pictures are rendered once per change at the screen's pixel size and kept; drawing
// only tints them, so colour and alpha tweens cost nothing.

#include "engine/platform/Renderer.h"
#include "toolkit/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace toolkit
{

enum class Alignment : uint8_t
{
    AUTOMATIC, // by the pivot's column
    LEFT,
    CENTER,
    RIGHT,
};

enum class Overflow : uint8_t
{
    // Smaller type until the text fits the box; it never overflows.
    SHRINK_CONTENT,
    // Lines below the box are dropped.
    CLAMP_CONTENT,
    // The box takes the text's size; no wrapping.
    RESIZE_FREELY,
    // Wraps at the box's width; the height takes the text's.
    RESIZE_HEIGHT,
};

class Label : public Widget
{
public:
    // Type below this many pixels is unreadable; shrinking stops there and scales instead.
    static constexpr int MIN_PIXEL_SIZE = 6;

    const std::string& text() const { return _text; }
    // Nothing happens when the text is the same.
    void SetText(const std::string& text_);
    int fontSize() const { return _fontSize; }
    // In design units; at least 1.
    void SetFontSize(int size_);
    Alignment alignment() const { return _alignment; }
    void SetAlignment(Alignment alignment_);
    Overflow overflow() const { return _overflow; }
    void SetOverflow(Overflow overflow_);
    bool multiLine() const { return _multiLine; }
    void SetMultiLine(bool on_);
    int maxLineCount() const { return _maxLines; }
    void SetMaxLineCount(int lines_); // 0: no limit
    float spacingY() const { return _spacingY; }
    void SetSpacingY(float spacing_);
    bool markup() const { return _markup; }
    void SetMarkup(bool on_);

    // The text's size as drawn, in design units (after shrinking).
    Vector2 printedSize();
    // The pixel size the text was rendered at, and the scale applied on top when even the smallest
    // type did not fit.
    int renderedPixelSize();
    float drawScale();
    // How many lines were laid out (after clamping).
    int lineCount();
    // Lines were dropped to keep the text inside its box or its line limit.
    bool clipped();
    // A word wider than the box was broken between its letters.
    bool brokeWord();
    // The text as laid out, one string per line, without tags.
    std::vector<std::string> Lines();
    // Lays out now if anything changed since the last layout.
    void EnsureLayout();

    void Fill(DrawContext& ctx_) override;

protected:
    void _OnResize() override;

private:
    struct Piece
    {
        std::shared_ptr<engine::Texture> texture;
        std::string text;
        engine::Color color;
        int line = 0;
        float x = 0;                 // pixels from the line's start
        float width = 0, height = 0; // pixels
    };
    struct Token
    {
        std::string text;
        engine::Color color;
        bool space = false;
        bool newline = false;
        bool breakBefore = true;
    };

    void _MarkDirty() { _dirty = true; }
    std::vector<Token> _Tokenize() const;
    // Lays out at pixelSize_; false when the result overflows a box it must fit.
    bool _LayoutAt(const std::vector<Token>& tokens_, int pixelSize_, float scale_);
    float _Measure(const std::string& text_, int pixelSize_);

    std::string _text;
    int _fontSize = 24;
    Alignment _alignment = Alignment::AUTOMATIC;
    Overflow _overflow = Overflow::SHRINK_CONTENT;
    bool _multiLine = true;
    int _maxLines = 0;
    float _spacingY = 0;
    bool _markup = true;

    bool _dirty = true;
    bool _resizing = false;
    float _layoutScale = 0;
    int _pixelSize = 0;
    float _drawScale = 1;
    int _lines = 0;
    bool _clipped = false;
    bool _brokeWord = false;
    float _lineHeight = 0;          // pixels
    std::vector<float> _lineWidths; // pixels
    std::vector<Piece> _pieces;
    std::vector<std::pair<std::string, float>> _measured; // this layout's widths, by text
};

} // namespace toolkit
