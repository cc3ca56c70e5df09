/*
 * Answers the back end's requests with sizes in place of pixels. LoadTexture asks ImageFile for a
 * picture's size on each call, while RenderText really renders the text, keeps the width and
 * height and frees the surface. Text results are kept in _texts, so the same text, size, colour
 * and wrap width are not rendered twice.
 */
#include "engine/platform/HeadlessBackend.h"

#include "engine/core/Log.h"
#include "engine/platform/ImageFile.h"

#include <SDL.h>

namespace engine
{

HeadlessBackend::HeadlessBackend(const BackendSettings& settings_) : _fonts(settings_.FontPath()) {}

bool HeadlessBackend::PumpEvents(InputState& input_)
{
    (void)input_;
    // Quit is never reported here, so the caller has to end the loop itself.
    return true;
}

bool HeadlessBackend::SaveScreenshot(const std::string& path_)
{
    Log::Error("HeadlessBackend: nothing is drawn, so there is no screenshot {}", path_);
    return false;
}

std::shared_ptr<Texture> HeadlessBackend::LoadTexture(const std::string& filePath_)
{
    int width = 0;
    int height = 0;
    std::string error;
    if (!ImageFile::ReadSize(filePath_, width, height, error))
    {
        Log::Error("HeadlessBackend: cannot read picture {}: {}", filePath_, error);
        return nullptr;
    }
    return std::make_shared<HeadlessTexture>(width, height);
}

std::shared_ptr<Texture> HeadlessBackend::RenderText(const std::string& utf8_, int pixelSize_, Color color_,
                                                     int wrapWidth_)
{
    // Rendered and dropped: the size is exactly what the drawing back ends would make.
    TextKey key = TextKey::Make(utf8_, pixelSize_, color_, wrapWidth_);
    if (auto cached = _texts.Find(key))
        return cached;
    SDL_Surface* surface = _fonts.Render(utf8_, pixelSize_, color_, wrapWidth_);
    if (surface == nullptr)
        return nullptr;
    auto texture = std::make_shared<HeadlessTexture>(surface->w, surface->h);
    SDL_FreeSurface(surface);
    // Only successes are cached; a failed render returned above and is tried again on the next
    // call.
    _texts.Insert(std::move(key), texture);
    return texture;
}

} // namespace engine
