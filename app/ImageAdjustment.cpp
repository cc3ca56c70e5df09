/*
 * Remembers a widget's size once and computes from it how large a picture may be drawn.
 */
#include "app/ImageAdjustment.h"

#include "app/LogManager.h"

namespace mf
{

// Later size changes of the widget do not alter the box until this is called again.
void ImageAdjustment::Initialize(toolkit::Widget* characterTexture_)
{
    _characterTexture = characterTexture_;
    _characterTextureOriginSize = characterTexture_ ? characterTexture_->size() : toolkit::Vector2();
}

void ImageAdjustment::UnInitialize()
{
    _characterTexture.Reset();
}

toolkit::Vector2 ImageAdjustment::GetResize(const engine::Texture* texture_) const
{
    if (!_characterTexture)
    {
        LogManager::LogError("CharacterImageAdjustment::Resize characterTexture is null.");
        return {};
    }
    if (!texture_ || texture_->Width() <= 0 || texture_->Height() <= 0)
        return {};
    const float pictureW = static_cast<float>(texture_->Width());
    const float pictureH = static_cast<float>(texture_->Height());
    const float boxW = _characterTextureOriginSize.x;
    const float boxH = _characterTextureOriginSize.y;
    // In a 300 x 400 box, a 200 x 100 picture would need width 800 at full height, so it becomes
    // 300 x 150; a 100 x 200 picture fits as 200 x 400.
    const float w = pictureW / pictureH * boxH;
    if (w > boxW)
        return {boxW, boxW * pictureH / pictureW};
    return {w, boxH};
}

} // namespace mf
