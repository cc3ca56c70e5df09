#pragma once
// Pictures: a sprite from an atlas by name (simple, nine-sliced so borders keep their size, or
// filled for gauges), and a whole texture (a plain colour when it has none).

#include "toolkit/Atlas.h"
#include "toolkit/Widget.h"

#include <memory>
#include <string>

namespace toolkit
{

enum class SpriteType : uint8_t
{
    SIMPLE,
    SLICED,
    FILLED,
};

enum class FillDirection : uint8_t
{
    HORIZONTAL, // from the left (from the right when inverted)
    VERTICAL,   // from the bottom (from the top when inverted)
};

class Sprite : public Widget
{
public:
    const std::shared_ptr<Atlas>& atlas() const { return _atlas; }
    void SetAtlas(std::shared_ptr<Atlas> atlas_);
    const std::string& spriteName() const { return _spriteName; }
    // An empty name shows nothing; a name the atlas lacks is logged once and shows nothing.
    void SetSpriteName(const std::string& name_);
    // The frame being shown, or null.
    const SpriteFrame* frame() const { return _frame; }

    SpriteType type() const { return _type; }
    void SetType(SpriteType type_) { _type = type_; }
    FillDirection fillDirection() const { return _fillDirection; }
    void SetFillDirection(FillDirection direction_) { _fillDirection = direction_; }
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount_);
    bool invert() const { return _invert; }
    void SetInvert(bool invert_) { _invert = invert_; }

    // The frame's own size.
    void MakePixelPerfect();

    void Fill(DrawContext& ctx_) override;

private:
    void _Resolve();

    std::shared_ptr<Atlas> _atlas;
    std::string _spriteName;
    const SpriteFrame* _frame = nullptr;
    SpriteType _type = SpriteType::SIMPLE;
    FillDirection _fillDirection = FillDirection::HORIZONTAL;
    float _fillAmount = 1;
    bool _invert = false;
};

class TextureWidget : public Widget
{
public:
    const std::shared_ptr<engine::Texture>& texture() const { return _texture; }
    void SetTexture(std::shared_ptr<engine::Texture> texture_) { _texture = std::move(texture_); }
    // The part of the texture shown, as fractions of its size (top-left origin).
    const Rect& uvRect() const { return _uv; }
    void SetUvRect(const Rect& uv_) { _uv = uv_; }
    // The texture's own size.
    void MakePixelPerfect();

    void Fill(DrawContext& ctx_) override;

private:
    std::shared_ptr<engine::Texture> _texture;
    Rect _uv{0, 0, 1, 1};
};

} // namespace toolkit
