/*
 * Turns atlas sprites and plain textures into quads on the draw list. A sprite looks its frame up
 * when its atlas or name is set, and Fill works from that stored frame. Fill pairs parts of the
 * widget's local box with parts of the texture, and AddQuad drops empty parts and adds depth,
 * order and clip. Local y grows upwards while texture rows run downwards, so the vertical cases
 * flip one against the other.
 */
#include "toolkit/Sprite.h"

#include "engine/core/Log.h"
#include "toolkit/DrawList.h"

#include <algorithm>
#include <cmath>

namespace toolkit
{

namespace
{

// Scales only the alpha. The 127 rounds to nearest: alpha 128 with an AlphaByte of 129 gives
// 16512, and 16639 / 255 is 65, where plain division would give 64.
engine::Color Tinted(engine::Color color_, float alpha_)
{
    color_.a = static_cast<uint8_t>((color_.a * AlphaByte(alpha_) + 127) / 255);
    return color_;
}

void AddQuad(DrawContext& ctx_, const Widget& widget_, const Rect& local_, const engine::Texture* texture_,
             const engine::RectF* src_, engine::Color tint_)
{
    // Nine-slicing relies on this: a border of zero gives an empty row or column, which ends here.
    if (local_.w <= 0 || local_.h <= 0)
        return;
    DrawItem item;
    item.panelDepth = ctx_.panelDepth;
    item.widgetDepth = widget_.depth();
    item.order = ctx_.order;
    item.clip = ctx_.clip;
    item.texture = texture_;
    if (src_)
    {
        if (src_->w <= 0 || src_->h <= 0)
            return;
        item.src = *src_;
        item.hasSrc = true;
    }
    ctx_.Quad(local_, item.dst, item.angle);
    item.tint = tint_;
    ctx_.list.AddItem(item);
}

} // namespace

void Sprite::SetAtlas(std::shared_ptr<Atlas> atlas_)
{
    _atlas = std::move(atlas_);
    _Resolve();
}

void Sprite::SetSpriteName(const std::string& name_)
{
    // A repeated name is skipped only if it has its frame or is empty; one that was not found is
    // looked up again.
    if (name_ == _spriteName && (_frame || name_.empty()))
        return;
    _spriteName = name_;
    _Resolve();
}

void Sprite::_Resolve()
{
    // The frame comes from the current atlas, so it has to be looked up again whenever the atlas
    // or the name changes. Either may be set first: while one is missing the frame is null and
    // nothing is logged.
    _frame = _atlas && !_spriteName.empty() ? _atlas->Find(_spriteName) : nullptr;
    if (_atlas && !_spriteName.empty() && !_frame)
        engine::Log::Error("Sprite::SetSpriteName: no sprite '{}' in the atlas", _spriteName);
}

void Sprite::SetFillAmount(float amount_)
{
    // Clamping would let NaN through, so non-finite input, infinity included, becomes 0.
    _fillAmount = std::isfinite(amount_) ? std::clamp(amount_, 0.0f, 1.0f) : 0.0f;
}

void Sprite::MakePixelPerfect()
{
    if (_frame)
        SetSize(_frame->rect.w, _frame->rect.h);
}

void Sprite::Fill(DrawContext& ctx_)
{
    if (!_frame || !_atlas || !_atlas->texture())
        return;
    const engine::Texture* texture = _atlas->texture().get();
    const engine::Color tint = Tinted(color(), ctx_.alpha);
    const Rect box = LocalRect();
    const engine::RectF& src = _frame->rect;

    if (_type == SpriteType::FILLED)
    {
        const float a = _fillAmount;
        if (a <= 0)
            return;
        // Box and source are cut by the same fraction, so the picture is uncovered, not squeezed:
        // at 0.25 a box 200 wide with a 40 pixel source draws 50 units from 10 pixels.
        Rect part = box;
        engine::RectF srcPart = src;
        if (_fillDirection == FillDirection::HORIZONTAL)
        {
            part.w = box.w * a;
            srcPart.w = src.w * a;
            if (_invert)
            {
                // Both keep their right edge, so the gauge grows leftwards.
                part.x = box.xMax() - part.w;
                srcPart.x = src.x + src.w - srcPart.w;
            }
        }
        else
        {
            part.h = box.h * a;
            srcPart.h = src.h * a;
            if (_invert)
                part.y = box.yMax() - part.h; // the top part; the texture's top rows
            else
                srcPart.y = src.y + src.h - srcPart.h;
        }
        AddQuad(ctx_, *this, part, texture, &srcPart, tint);
        return;
    }
    if (_type == SpriteType::SIMPLE || (_frame->borderLeft == 0 && _frame->borderRight == 0 &&
                                        _frame->borderTop == 0 && _frame->borderBottom == 0))
    {
        AddQuad(ctx_, *this, box, texture, &src, tint);
        return;
    }

    // Nine slices: the corners keep their size; a box smaller than the borders squeezes them evenly.
    float l = _frame->borderLeft, r = _frame->borderRight, t = _frame->borderTop, b = _frame->borderBottom;
    if (l + r > box.w && l + r > 0)
    {
        const float k = box.w / (l + r);
        l *= k;
        r *= k;
    }
    if (t + b > box.h && t + b > 0)
    {
        const float k = box.h / (t + b);
        t *= k;
        b *= k;
    }
    const float xs[4] = {box.x, box.x + l, box.xMax() - r, box.xMax()};
    const float ys[4] = {box.yMax(), box.yMax() - t, box.y + b, box.y}; // top to bottom
    // The source is cut at the frame's full borders, not the squeezed ones, so a small box shows
    // whole corners scaled down.
    const float sx[4] = {src.x, src.x + _frame->borderLeft, src.x + src.w - _frame->borderRight,
                         src.x + src.w};
    const float sy[4] = {src.y, src.y + _frame->borderTop, src.y + src.h - _frame->borderBottom,
                         src.y + src.h};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            // ys falls from top to bottom, so the lower edge of a row is the next entry and the
            // height stays positive.
            const Rect part{xs[column], ys[row + 1], xs[column + 1] - xs[column], ys[row] - ys[row + 1]};
            const engine::RectF srcPart{sx[column], sy[row], sx[column + 1] - sx[column],
                                        sy[row + 1] - sy[row]};
            AddQuad(ctx_, *this, part, texture, &srcPart, tint);
        }
}

void TextureWidget::MakePixelPerfect()
{
    if (_texture)
        SetSize(_texture->Width() * _uv.w, _texture->Height() * _uv.h);
}

void TextureWidget::Fill(DrawContext& ctx_)
{
    const engine::Color tint = Tinted(color(), ctx_.alpha);
    if (!_texture)
    {
        AddQuad(ctx_, *this, LocalRect(), nullptr, nullptr, tint);
        return;
    }
    const float w = static_cast<float>(_texture->Width());
    const float h = static_cast<float>(_texture->Height());
    // Fractions to pixels: on a texture 256 wide, a uv x of 0.5 and width of 0.25 select 64 pixels
    // from 128.
    const engine::RectF src{_uv.x * w, _uv.y * h, _uv.w * w, _uv.h * h};
    AddQuad(ctx_, *this, LocalRect(), _texture.get(), &src, tint);
}

} // namespace toolkit
